// The ward board under load: starts hk-board on a new demo hospital on a free loopback port,
// then sends a fixed number of requests for the board from 1 client and from 200 clients at
// once (each client asks again as soon as it has its answer) and prints, for each, the median
// and 99th-percentile latency, the errors, and the statements hk-board sent to the database
// per minute (counted in its statement trace). Loopback only; every phase ends by itself.
//
//   cmake --build build --target hk_board_scale && build/bench/hk_board_scale [requests]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Written into the board's configuration as RefreshSeconds and used in the closing line, where 60
// / 0.5 gives the 120 statements a minute that one read per refresh would cost.
constexpr double refreshSeconds = 0.5;

// Setup and results of one load run: all its clients together send `requests` requests. Each
// complete answer adds a latency, each failure or bad answer adds an error, and statements is the
// growth of the trace file over the phase.
struct Phase
{
    int clients;
    int requests;
    std::vector<double> latencies; // milliseconds
    int errors = 0;
    double seconds = 0;
    qint64 statements = 0;
};

// One client: asks for the board, reads the whole answer, asks again.
class Client : public QObject
{
public:
    // All clients of a phase share the same Phase and the same countdown `left`, so together they
    // send exactly phase.requests requests. The first request goes out once the connection is
    // made, and a socket error counts one error and then checks whether the phase is over.
    Client(quint16 port, Phase &phase, int &left, std::function<void()> done) : m_phase(phase), m_left(left), m_done(std::move(done))
    {
        connect(&m_socket, &QTcpSocket::connected, this, &Client::ask);
        connect(&m_socket, &QTcpSocket::readyRead, this, &Client::read);
        connect(&m_socket, &QTcpSocket::errorOccurred, this, [this] {
            ++m_phase.errors;
            finishOne();
        });
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    }

private:
    void ask()
    {
        if (m_left <= 0) {
            m_socket.disconnectFromHost();
            return;
        }
        // Taken before the request is written, so no two clients can claim the last request; the
        // buffer and the clock restart for each answer.
        --m_left;
        m_data.clear();
        m_clock.start();
        m_socket.write("GET /api/board HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    }

    void read()
    {
        // An answer may arrive in pieces and counts only once the header's blank line and then
        // Content-Length bytes of body are in: with the header ending at index 100 and a length of
        // 500, that is at 604 bytes.
        m_data += m_socket.readAll();
        const qsizetype end = m_data.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        static const QRegularExpression length(QStringLiteral("Content-Length: (\\d+)"), QRegularExpression::CaseInsensitiveOption);
        const auto m = length.match(QString::fromLatin1(m_data.left(end)));
        if (!m.hasMatch() || m_data.size() < end + 4 + m.captured(1).toLongLong())
            return;
        // Every complete answer adds a latency, and one that is not a 200 or lacks the rooms array
        // also adds an error; the next request then goes out on the same connection.
        m_phase.latencies.push_back(double(m_clock.nsecsElapsed()) / 1e6);
        if (!m_data.startsWith("HTTP/1.1 200") || !m_data.contains("\"rooms\":[")) {
            ++m_phase.errors;
        }
        finishOne();
        ask();
    }

    void finishOne()
    {
        // Each client calls this, so the callback may run more than once; it only sets a flag that
        // the main loop reads.
        if (int(m_phase.latencies.size()) + m_phase.errors >= m_phase.requests)
            m_done();
    }

    QTcpSocket m_socket;
    Phase &m_phase;
    int &m_left;
    std::function<void()> m_done;
    QByteArray m_data;
    QElapsedTimer m_clock;
};

// Counts the trace file's lines as statements; a file that cannot be opened counts as 0, and each
// call reads the whole file.
qint64 traced(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().count('\n');
}

// Nearest rank: sorts its own copy, then takes index round(p × (n − 1)), clamped to the last. With
// 100 latencies, p = 0.99 gives 98.51, so index 98, and p = 0.5 gives index 50. An empty list
// gives 0.
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.at(std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5)));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int requests = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const QString program = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(HK_BOARD_PROGRAM);
    if (requests < 1) {
        out << "usage: hk_board_scale [requests] [hk-board]\n";
        return 2;
    }

    QTemporaryDir dir;
    const QString trace = dir.filePath(QStringLiteral("trace.txt"));
    {
        QFile config(dir.filePath(QStringLiteral("board.conf")));
        if (!config.open(QIODevice::WriteOnly))
            return 1;
        // The data folder lies inside the new temporary folder, so hk-board starts on an empty
        // one. Port 0 lets the system pick a free loopback port, which is then read from the URL
        // hk-board logs on standard error.
        config.write(QStringLiteral("[Database]\nBackend=embedded\nDataFolder=%1\nTraceFile=%2\n[Board]\nListen=127.0.0.1:0\nRefreshSeconds=%3\n")
                         .arg(dir.filePath(QStringLiteral("data")), trace)
                         .arg(refreshSeconds)
                         .toUtf8());
    }
    QProcess board;
    board.setProcessChannelMode(QProcess::SeparateChannels);
    board.setReadChannel(QProcess::StandardError);
    board.start(program, {QStringLiteral("--config"), dir.filePath(QStringLiteral("board.conf"))});
    quint16 port = 0;
    QElapsedTimer started;
    started.start();
    QByteArray log;
    static const QRegularExpression where(QStringLiteral("http://127\\.0\\.0\\.1:(\\d+)/"));
    // Reads standard error until the URL appears, for at most 10 s; without a port the run stops.
    while (port == 0 && started.elapsed() < 10000 && board.waitForReadyRead(10000)) {
        log += board.readAllStandardError();
        const auto m = where.match(QString::fromUtf8(log));
        if (m.hasMatch())
            port = quint16(m.captured(1).toUInt());
    }
    if (port == 0) {
        out << "hk-board did not start: " << log << "\n";
        return 1;
    }
    out << "hk-board listening after " << started.elapsed() << " ms; the board is read every " << refreshSeconds << " s\n";
    // The demo hospital made on this new folder, and the first read, come before the phases.
    const auto healthy = [port] {
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.0.1"), port);
        if (!probe.waitForConnected(1000))
            return false;
        probe.write("GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        QByteArray answer;
        while (probe.waitForReadyRead(1000))
            answer += probe.readAll();
        return answer.startsWith("HTTP/1.1 200");
    };
    // Polls /healthz every 50 ms, and each probe reads until the server closes or stays quiet for
    // 1 s and passes only on a 200. Once 20 s have passed since the start, the phases begin even
    // without a healthy answer.
    while (!healthy() && started.elapsed() < 20000)
        QThread::msleep(50);

    // The same number of requests from 1 client, then from 200; the second phase starts only after
    // the first has ended.
    std::vector<Phase> phases{{1, requests, {}}, {200, requests, {}}};
    for (Phase &phase : phases) {
        phase.latencies.reserve(size_t(requests));
        int left = phase.requests;
        bool done = false;
        std::vector<std::unique_ptr<Client>> clients;
        const qint64 before = traced(trace);
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < phase.clients; ++i)
            clients.push_back(std::make_unique<Client>(port, phase, left, [&done] { done = true; }));
        // Runs the event loop in slices of up to 50 ms until the last request is counted, for at
        // most 300 s per phase.
        while (!done && clock.elapsed() < 300000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        phase.seconds = double(clock.nsecsElapsed()) / 1e9;
        phase.statements = traced(trace) - before;
        // A request neither answered nor failed by the end counts as an error too.
        phase.errors += std::max(0, phase.requests - int(phase.latencies.size()) - phase.errors);
        // Destroying the clients closes their sockets before the next phase starts; their
        // callbacks refer to this phase's locals.
        clients.clear();
    }
    board.terminate();
    board.waitForFinished(5000);

    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
               .arg(QStringLiteral("clients"), 8)
               .arg(QStringLiteral("requests"), 9)
               .arg(QStringLiteral("seconds"), 8)
               .arg(QStringLiteral("median ms"), 10)
               .arg(QStringLiteral("p99 ms"), 8)
               .arg(QStringLiteral("errors"), 7)
               .arg(QStringLiteral("statements/min"), 15);
    // Statements per minute is the trace growth over the phase's wall time: 600 statements in 300
    // s gives 120 a minute. The column widths match the header above.
    for (const Phase &p : phases)
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
                   .arg(p.clients, 8)
                   .arg(p.requests, 9)
                   .arg(p.seconds, 8, 'f', 1)
                   .arg(percentile(p.latencies, 0.5), 10, 'f', 2)
                   .arg(percentile(p.latencies, 0.99), 8, 'f', 2)
                   .arg(p.errors, 7)
                   .arg(double(p.statements) / p.seconds * 60.0, 15, 'f', 0);
    out << "(one read per " << refreshSeconds << " s is " << 60.0 / refreshSeconds << " statements a minute)\n";
    return 0;
}
