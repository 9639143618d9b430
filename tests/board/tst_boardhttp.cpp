/*
 * Tests the board's HTTP service from end to end over real loopback sockets. Each test builds a
 * Board fixture, made of a demo database, a BoardSnapshot reader, a BoardServer and a
 * GuardedTcpServer front, and talks to it through Client, which reads raw answers with parse. The
 * server and the clients share the test thread, so every wait goes through QTest::qWaitFor or a
 * QSignalSpy to let the event loop serve. SwitchableBackend wraps the embedded database so that
 * atomics owned by the fixture can make every statement fail or run late, and a statement counter
 * shows when the snapshot really reads. The last test checks that the colours in board.css stay
 * apart in CIELAB under simulated colour blindness.
 */
#include "tst_boardhttp.h"

#include "board/BoardServer.h"
#include "board/BoardSnapshot.h"
#include "board/GuardedTcpServer.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/EmbeddedDatabase.h"
#include "support/TestDatabase.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QThread>
#include <QTest>

#include <array>
#include <atomic>
#include <cmath>

using namespace hk;
using namespace std::chrono_literals;
using test::TestDatabase;

namespace {

// One HTTP answer as a test sees it. complete is set only once the head and the whole body
// declared by Content-Length have arrived, and closed records whether the socket had dropped by
// then.
struct Answer
{
    int status = 0;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    bool complete = false;
    bool closed = false;
};

// Reads one answer off the bytes received so far; `head` answers carry no body.
bool parse(const QByteArray &data, bool head, Answer *answer)
{
    // Nothing is parsed until the blank line that ends the header block has arrived; the caller
    // keeps reading and calls again.
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    // Splitting on '\n' leaves a '\r' at the end of each line, which the header loop trims. The
    // code is the second space-separated word of the status line, so "HTTP/1.1 200 OK" gives 200
    // and a malformed line gives 0.
    const QList<QByteArray> lines = data.left(end).split('\n');
    answer->status = lines.first().split(' ').value(1).toInt();
    answer->headers.clear();
    // Starts at 1 to skip the status line. Lines without a colon, or with the colon first, are
    // dropped, and for a repeated name QHash::insert keeps the last value.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            answer->headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    // A missing or unparsable Content-Length counts as 0, which makes the answer complete with an
    // empty body. For HEAD the declared length is ignored, since no body follows.
    const qsizetype length = head ? 0 : answer->headers.value("content-length").toLongLong();
    // The 4 skips the blank line. For example, with headers ending at offset 100 and a length of
    // 10, at least 114 bytes must be buffered before the answer is complete.
    if (data.size() - end - 4 < length)
        return false;
    // Bytes past the declared length, such as a following pipelined answer, are not put into body.
    answer->body = data.mid(end + 4, length);
    answer->complete = true;
    return true;
}

// A client on a socket of its own; waiting lets the server, on this same thread, run.
class Client
{
public:
    // `from` is the client's own address: any of 127.0.0.0/8 stands for another client.
    explicit Client(quint16 port, const QHostAddress &from = {})
    {
        // Binding to a chosen 127.x address before connecting lets tests of per-address limits act
        // as different clients; a null address leaves the choice to the system.
        if (!from.isNull())
            m_socket.bind(from);
        // The connect is asynchronous and the five-second wait's result is ignored, so a failed
        // connection shows up later as an answer that never completes.
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        (void)QTest::qWaitFor([this] { return m_socket.state() == QAbstractSocket::ConnectedState; }, 5000);
    }

    void send(const QByteArray &bytes)
    {
        // flush pushes the bytes to the socket now instead of at the next turn of the event loop.
        m_socket.write(bytes);
        m_socket.flush();
    }

    // Polls until a whole answer parses or the peer closes, for at most timeoutMs. After a
    // timeout, complete stays false, although status may already be set if the head had parsed.
    Answer answer(bool head = false, int timeoutMs = 5000)
    {
        Answer a;
        (void)QTest::qWaitFor(
            [&] {
                // Bytes build up across polls, because one answer may arrive in several reads.
                m_data += m_socket.readAll();
                return parse(m_data, head, &a) || m_socket.state() == QAbstractSocket::UnconnectedState;
            },
            timeoutMs);
        // Clearing drops anything received past this answer, so callers send one request and read
        // its answer before sending the next.
        m_data.clear();
        a.closed = m_socket.state() == QAbstractSocket::UnconnectedState;
        return a;
    }

    // Drains incoming bytes while waiting so the socket notices the peer's close. It returns false
    // if the socket is still connected after ms.
    bool closedWithin(int ms)
    {
        return QTest::qWaitFor([this] { m_socket.readAll(); return m_socket.state() == QAbstractSocket::UnconnectedState; }, ms);
    }

    QTcpSocket &socket() { return m_socket; }

private:
    QTcpSocket m_socket;
    // Bytes received but not yet taken by a completed answer.
    QByteArray m_data;
};

QByteArray request(const QByteArray &method, const QByteArray &target, const QByteArray &extraHeaders = {})
{
    return method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders + "\r\n";
}

// The embedded database, failing every statement while `refuse` is set, as a server that went
// down would.
class SwitchableBackend : public db::Backend
{
public:
    // Keeps references to atomics that the Board owns and that must outlive this backend. They are
    // read again on every call, so a test's change takes effect at the very next statement.
    SwitchableBackend(const QString &folder, const std::atomic<bool> &refuse, const std::atomic<int> &delayMs)
        : m_inner(folder), m_refuse(refuse), m_delayMs(delayMs)
    {
    }
    db::ResultData run(const db::Sql &sql, qint64 *rowsChanged) override
    {
        // While refuse is set, every statement throws before reaching the database, so nothing is
        // run or changed.
        if (m_refuse)
            throw db::DbError(QStringLiteral("Planted failure: the server is down."), sql.text());
        // The delay comes before the statement runs, which stretches each statement by delayMs
        // milliseconds; 0 adds none.
        QThread::msleep(ulong(m_delayMs.load()));
        return m_inner.run(sql, rowsChanged);
    }
    // The data-version query fails too while refused, so a change check cannot succeed where
    // statements would fail.
    std::optional<qint64> dataVersion() override
    {
        if (m_refuse)
            throw db::DbError(QStringLiteral("Planted failure: the server is down."));
        return m_inner.dataVersion();
    }
    // Transaction calls pass straight through and never look at refuse.
    void begin() override { m_inner.begin(); }
    void commit() override { m_inner.commit(); }
    void rollback() override { m_inner.rollback(); }

private:
    // Opens the same folder as the fixture's TestDatabase, so writes made on the test's own
    // connection are visible to the reader.
    db::EmbeddedDatabase m_inner;
    const std::atomic<bool> &m_refuse;
    const std::atomic<int> &m_delayMs;
};

// hk-board's parts on a fresh demo hospital, its reader on a connection of its own that counts
// the statements it sends.
struct Board
{
    // Members are built in the order they are declared: the database, then the snapshot, whose
    // factory reads refuse, refusals, delayMs and statements through this, then the server over
    // the snapshot. The snapshot calls the factory whenever it needs a connection. The 120 shows
    // in the JSON as waitingTargetMinutes.
    explicit Board(const QByteArray &token = {}, std::chrono::milliseconds interval = 60s,
                   board::GuardedTcpServer::Limits limits = {})
        : database(TestDatabase::Seed::Demo),
          snapshot(
              [this]() -> std::unique_ptr<db::Connection> {
                  // While refused, the factory counts the attempt and throws instead of opening a
                  // connection, so a reconnect fails the way the statements do.
                  if (refuse) {
                      ++refusals;
                      throw db::DbError(QStringLiteral("Planted failure: the server is down."));
                  }
                  auto c = std::make_unique<db::Connection>(std::make_unique<SwitchableBackend>(database.folder(), refuse, delayMs));
                  // DirectConnection runs the counter on whichever thread sends the statement,
                  // with no queued event on this thread, which is why statements is atomic.
                  QObject::connect(c.get(), &db::Connection::statementSent, c.get(), [this] { ++statements; },
                                   Qt::DirectConnection);
                  return c;
              },
              interval, 120),
          server(snapshot, token)
    {
        // Port 0 lets the system choose a free port, which is read back into port for the clients.
        front = std::make_unique<board::GuardedTcpServer>(limits);
        front->listen(QHostAddress::LocalHost, 0);
        port = front->serverPort();
        server.bind(front.get());
        // The spy exists before start, so the first refreshed signal cannot be missed. ready is
        // false if no read finished within ten seconds, and every test checks it first.
        QSignalSpy read(&snapshot, &board::BoardSnapshot::refreshed);
        snapshot.start();
        ready = read.wait(10000);
    }

    // Each call opens and drops a fresh connection, so no per-connection state carries from one
    // call to the next.
    Answer get(const QByteArray &target, const QByteArray &headers = {})
    {
        Client client(port);
        client.send(request("GET", target, headers));
        return client.answer();
    }

    TestDatabase database;
    // Counts only statements sent on the snapshot's connections, not those sent on the test's own
    // database connection.
    std::atomic<int> statements = 0;
    std::atomic<bool> refuse = false;
    std::atomic<int> refusals = 0; // connections refused while `refuse` was set
    std::atomic<int> delayMs = 0;
    board::BoardSnapshot snapshot;
    board::BoardServer server;
    // Last, so that it goes first: its handler calls into the server.
    std::unique_ptr<board::GuardedTcpServer> front;
    quint16 port = 0;
    bool ready = false;
};

// One room of a board's JSON.
QJsonObject roomIn(const QByteArray &json, const QString &room)
{
    // A body that lacks its final brace gets one appended before parsing. A missing room, or JSON
    // that cannot be parsed, gives an empty object.
    for (const QJsonValue &v : QJsonDocument::fromJson(json.endsWith('}') ? json : json + '}').object().value("rooms").toArray())
        if (v.toObject().value("room").toString() == room)
            return v.toObject();
    return {};
}

// Routes that answer 200 when no token is set; several tests loop over them.
const QList<QByteArray> allRoutes{"/", "/board.css", "/board.js", "/api/board", "/healthz"};

} // namespace

// Each row gives a target, the status, the exact Content-Type and a piece the body must hold. The
// last rows try paths aimed at files, parent folders and resource paths, and each must get the
// plain 404.
void TestBoardHttp::routes_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("contains");
    QTest::newRow("page") << QByteArray("/") << 200 << QByteArray("text/html; charset=utf-8") << QByteArray("<script src=\"board.js\"");
    QTest::newRow("style") << QByteArray("/board.css") << 200 << QByteArray("text/css; charset=utf-8") << QByteArray(".tile");
    QTest::newRow("script") << QByteArray("/board.js") << 200 << QByteArray("text/javascript; charset=utf-8") << QByteArray("api/board");
    QTest::newRow("board") << QByteArray("/api/board") << 200 << QByteArray("application/json") << QByteArray("\"rooms\":[");
    // The query string plays no part in routing.
    QTest::newRow("board, a query ignored") << QByteArray("/api/board?x=1") << 200 << QByteArray("application/json") << QByteArray("\"rooms\":[");
    QTest::newRow("health") << QByteArray("/healthz") << 200 << QByteArray("text/plain; charset=utf-8") << QByteArray("ok");
    QTest::newRow("unknown") << QByteArray("/nothing") << 404 << QByteArray("text/plain; charset=utf-8") << QByteArray("Not found.");
    QTest::newRow("no listing") << QByteArray("/api/") << 404 << QByteArray("text/plain; charset=utf-8") << QByteArray("Not found.");
    QTest::newRow("a file of the resources") << QByteArray("/board/index.html") << 404 << QByteArray("text/plain; charset=utf-8") << QByteArray("Not found.");
    QTest::newRow("up the tree") << QByteArray("/../../etc/passwd") << 404 << QByteArray("text/plain; charset=utf-8") << QByteArray("Not found.");
    QTest::newRow("up the tree, encoded") << QByteArray("/%2e%2e/%2e%2e/etc/passwd") << 404 << QByteArray("text/plain; charset=utf-8") << QByteArray("Not found.");
    QTest::newRow("a resource path") << QByteArray("/:/board/board.js") << 404 << QByteArray("text/plain; charset=utf-8") << QByteArray("Not found.");
}

void TestBoardHttp::routes()
{
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, contains);
    Board b;
    QVERIFY(b.ready);
    const Answer a = b.get(target);
    QVERIFY(a.complete);
    QCOMPARE(a.status, status);
    QCOMPARE(a.headers.value("content-type"), type);
    // On failure the first 200 bytes of the body are printed.
    QVERIFY2(a.body.contains(contains), a.body.left(200).constData());
}

void TestBoardHttp::otherMethodsAreRefused_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    // Six methods times three targets make eighteen rows. method is a copy made from the literal,
    // so its constData stays valid for addRow.
    for (const QByteArray method : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS", "TRACE"})
        for (const QByteArray &target : {QByteArray("/"), QByteArray("/api/board"), QByteArray("/nothing")})
            QTest::addRow("%s %s", method.constData(), target.constData()) << method << target;
}

void TestBoardHttp::otherMethodsAreRefused()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    Board b;
    Client client(b.port);
    // The request carries a 5-byte body declared by Content-Length, and every method other than
    // GET and HEAD, on any path, must get 405.
    client.send(method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 5\r\n\r\nhello");
    const Answer a = client.answer();
    QCOMPARE(a.status, 405);
    QCOMPARE(a.headers.value("allow"), QByteArray("GET, HEAD"));
    QVERIFY(!a.body.contains("rooms"));
}

void TestBoardHttp::headIsGetWithoutBody()
{
    Board b;
    QVERIFY(b.ready);
    for (const QByteArray &target : allRoutes) {
        Client client(b.port);
        client.send(request("HEAD", target));
        // answer(true) ignores Content-Length, since a HEAD answer declares the length but sends
        // no body.
        const Answer head = client.answer(true);
        // The next answer on the same connection starts right after the headers.
        client.send(request("GET", target));
        const Answer get = client.answer();
        QCOMPARE(head.status, 200);
        QCOMPARE(get.status, 200);
        QCOMPARE(head.headers.value("content-type"), get.headers.value("content-type"));
        // The length declared in the HEAD answer must equal the number of bytes the GET actually
        // returns.
        QCOMPARE(head.headers.value("content-length").toLongLong(), get.body.size());
    }
}

void TestBoardHttp::connectionCloseIsHonoured()
{
    Board b;
    QVERIFY(b.ready);
    Client client(b.port);
    client.send(request("GET", "/api/board", "Connection: close\r\n"));
    const Answer a = client.answer();
    QCOMPARE(a.status, 200);
    QCOMPARE(a.headers.value("connection"), QByteArray("close"));
    // After the answer marked close, the server must drop the connection within two seconds.
    QVERIFY(client.closedWithin(2000));
}

void TestBoardHttp::everyAnswerCarriesTheSecurityHeaders()
{
    // With a token set, the answers gathered are ones served with the bearer, refused without it,
    // redirected from a token in the address, and a refused POST; all of them must carry the same
    // headers.
    Board b("s3cret");
    QVERIFY(b.ready);
    QList<Answer> answers;
    for (const QByteArray &target : allRoutes)
        answers << b.get(target, "Authorization: Bearer s3cret\r\nOrigin: http://elsewhere.example\r\n");
    answers << b.get("/nothing", "Authorization: Bearer s3cret\r\n") << b.get("/api/board")
            << b.get("/?token=s3cret");
    Client client(b.port);
    client.send(request("POST", "/api/board", "Origin: http://elsewhere.example\r\n"));
    answers << client.answer();
    for (const Answer &a : answers) {
        QVERIFY(a.complete);
        QCOMPARE(a.headers.value("content-security-policy"), QByteArray("default-src 'self'"));
        QCOMPARE(a.headers.value("x-content-type-options"), QByteArray("nosniff"));
        QCOMPARE(a.headers.value("referrer-policy"), QByteArray("no-referrer"));
        for (auto it = a.headers.cbegin(); it != a.headers.cend(); ++it)
            QVERIFY2(!it.key().startsWith("access-control-"), it.key().constData());
    }
    // The page loads its script and style as files: nothing inline that the policy would block.
    const QByteArray page = b.get("/", "Authorization: Bearer s3cret\r\n").body;
    QVERIFY(!page.contains("<script>"));
    QVERIFY(!page.contains("<style"));
    QVERIFY(!page.contains("style=\""));
    // Matches inline event-handler attributes such as " onclick=", which the default-src 'self'
    // policy would block.
    QVERIFY(!QRegularExpression(QStringLiteral(R"(\son\w+=)")).match(QString::fromUtf8(page)).hasMatch());
}

void TestBoardHttp::token_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<int>("status");
    // Every route, including health and unknown paths, is refused without the token.
    QTest::newRow("none") << QByteArray("/api/board") << QByteArray() << 401;
    QTest::newRow("none, the page") << QByteArray("/") << QByteArray() << 401;
    QTest::newRow("none, health") << QByteArray("/healthz") << QByteArray() << 401;
    QTest::newRow("none, unknown path") << QByteArray("/nothing") << QByteArray() << 401;
    QTest::newRow("bearer") << QByteArray("/api/board") << QByteArray("Authorization: Bearer s3cret\r\n") << 200;
    // The scheme name matches in any case and with extra spaces, but the token itself must match
    // exactly, in case and length.
    QTest::newRow("bearer, lower case") << QByteArray("/api/board") << QByteArray("authorization: bearer s3cret\r\n") << 200;
    QTest::newRow("bearer, upper case") << QByteArray("/api/board") << QByteArray("Authorization: BEARER  s3cret\r\n") << 200;
    QTest::newRow("wrong bearer") << QByteArray("/api/board") << QByteArray("Authorization: Bearer s3creT\r\n") << 401;
    QTest::newRow("longer bearer") << QByteArray("/api/board") << QByteArray("Authorization: Bearer s3cret2\r\n") << 401;
    // A Basic credential is refused whatever it carries.
    QTest::newRow("basic") << QByteArray("/api/board") << QByteArray("Authorization: Basic czNjcmV0\r\n") << 401;
    // The raw token does not work as a cookie value; only the value the server hands out in
    // Set-Cookie is accepted.
    QTest::newRow("token as cookie") << QByteArray("/api/board") << QByteArray("Cookie: hk_board=s3cret\r\n") << 401;
    QTest::newRow("wrong token in the address") << QByteArray("/?token=wrong") << QByteArray() << 401;
    QTest::newRow("token in the address") << QByteArray("/?token=s3cret") << QByteArray() << 303;
}

void TestBoardHttp::token()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, headers);
    QFETCH(int, status);
    Board b("s3cret");
    QVERIFY(b.ready);
    const Answer a = b.get(target, headers);
    QCOMPARE(a.status, status);
    if (status == 401) {
        // A refusal names the Bearer scheme and leaks no board data.
        QCOMPARE(a.headers.value("www-authenticate"), QByteArray("Bearer"));
        QVERIFY(!a.body.contains("rooms"));
    }
}

void TestBoardHttp::tokenInTheAddressSetsACookie()
{
    // The token holds a space and an ampersand; the address sends them as %20 and %26, which are
    // decoded before the token is compared.
    Board b("s3 cret&x");
    QVERIFY(b.ready);
    const Answer a = b.get("/api/board?token=s3%20cret%26x");
    QCOMPARE(a.status, 303);
    // Sent on to the same address without the token.
    QCOMPARE(a.headers.value("location"), QByteArray("/api/board"));
    const QByteArray cookie = a.headers.value("set-cookie");
    QVERIFY(cookie.contains("; HttpOnly"));
    QVERIFY(cookie.contains("; SameSite=Strict"));
    QVERIFY(cookie.contains("; Path=/"));
    // A wall display that restarts keeps it for a year.
    QVERIFY(cookie.contains("; Max-Age=31536000"));
    // The cookie value is not the token; not even its first two characters appear in the header.
    QVERIFY(!cookie.contains("s3"));
    const QByteArray pair = cookie.split(';').first();
    QVERIFY(pair.startsWith("hk_board="));
    // The cookie is still found when it shares one Cookie header with others.
    QCOMPARE(b.get("/api/board", "Cookie: theme=dark; " + pair + "\r\n").status, 200);
    QCOMPARE(b.get("/", "Cookie: " + pair + "\r\n").status, 200);
    // One extra character makes it fail, so the value is compared whole.
    QCOMPARE(b.get("/", "Cookie: " + pair + "0\r\n").status, 401);
}

void TestBoardHttp::boardIsEveryRoomAsJson()
{
    Board b;
    QVERIFY(b.ready);
    const Answer a = b.get("/api/board");
    QCOMPARE(a.status, 200);
    QJsonParseError error;
    const QJsonObject board = QJsonDocument::fromJson(a.body, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(QDateTime::fromString(board.value("generated").toString(), Qt::ISODate).isValid());
    // fresh is true right after the first read.
    QCOMPARE(board.value("fresh").toBool(), true);
    QCOMPARE(board.value("waitingTargetMinutes").toInt(), 120);
    const QJsonArray rooms = board.value("rooms").toArray();
    // One JSON room for each row of tbCoRoom.
    QCOMPARE(rooms.size(), b.database.scalar("SELECT count(*) FROM Build_File.tbCoRoom").toInt());
    QSet<QString> seen;
    for (const QJsonValue &v : rooms) {
        const QJsonObject room = v.toObject();
        // QJsonObject::keys() is sorted, so this fixes the exact set of five fields, no more and
        // no fewer.
        QCOMPARE(room.keys(), QStringList({"room", "seconds", "since", "state", "station"}));
        seen.insert(room.value("room").toString());
        QVERIFY(QDateTime::fromString(room.value("since").toString(), Qt::ISODate).isValid());
    }
    // No room number occurs twice.
    QCOMPARE(seen.size(), rooms.size());
    const auto roomOf = [&](const QString &number) {
        for (const QJsonValue &v : rooms)
            if (v.toObject().value("room").toString() == number)
                return v.toObject();
        return QJsonObject();
    };
    // These states come from the demo seed.
    QCOMPARE(roomOf("108").value("state").toString(), QStringLiteral("defective"));
    QCOMPARE(roomOf("108").value("station").toString(), QStringLiteral("Intensive Care Unit"));
    QCOMPARE(roomOf("232").value("state").toString(), QStringLiteral("onhold"));
    QCOMPARE(roomOf("228").value("state").toString(), QStringLiteral("closed"));
    QCOMPARE(roomOf("218").value("state").toString(), QStringLiteral("inactive"));
}

void TestBoardHttp::noAnswerNamesAPatientOrPerson()
{
    // A 300 ms interval lets the seeded admission show up in a later read.
    Board b({}, 300ms);
    QVERIFY(b.ready);
    // A patient of a name and numbers found nowhere else, admitted to a room of the board.
    b.database.seed({"INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) "
                     "VALUES ('7654321', 'QUIRINOVSKY', 'ZEFERINA', 'ULPIANA')",
                     "INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, RoomID) "
                     "VALUES ('0987654', '7654321', '2026-01-02 03:04:05', '103')"});
    QSignalSpy read(&b.snapshot, &board::BoardSnapshot::refreshed);
    QVERIFY(read.wait(5000));

    QString everything;
    // The bodies of every route plus the 404 page are joined into one text to search.
    for (const QByteArray &target : allRoutes + QList<QByteArray>{"/nothing"})
        everything += QString::fromUtf8(b.get(target).body);
    // The seeded admission does reach the board as room 103 with its admission time, so the name
    // check below runs on data that includes this patient.
    QVERIFY(everything.contains(QStringLiteral("\"room\":\"103\",\"seconds\":")));
    QVERIFY(everything.contains(QStringLiteral("\"since\":\"2026-01-02T03:04:05\"")));

    // Every name of a patient, housekeeper, user or doctor and every hospital and admission
    // number of the hospital, as a whole word.
    QStringList words;
    const auto collect = [&](const QString &query) {
        const QVariant list = b.database.scalar(query);
        // Values are joined with '|' and split again. Pieces shorter than three characters after
        // trimming are left out.
        for (const QString &w : list.toString().split(QLatin1Char('|'), Qt::SkipEmptyParts))
            if (w.trimmed().size() >= 3)
                words << w.trimmed();
    };
    // Only MiddleName here is wrapped in ifnull. In the other queries, a null part makes SQLite's
    // || yield null, and group_concat then skips that whole row.
    collect("SELECT group_concat(LastName || '|' || FirstName || '|' || ifnull(MiddleName, '') || '|' || HospNum, '|') FROM PATIENT_DATA.tbMaster");
    collect("SELECT group_concat(IDNum, '|') FROM PATIENT_DATA.tbPatient");
    collect("SELECT group_concat(LastName || '|' || FirstName || '|' || MiddleName, '|') FROM Housekeeping.tbhousekeepers");
    collect("SELECT group_concat(LastName || '|' || FirstName || '|' || MiddleName || '|' || EmployeeID, '|') FROM Password.tbPasswordMain");
    collect("SELECT group_concat(LastName || '|' || FirstName, '|') FROM Build_File.tbCoDoctor");
    QVERIFY(words.contains("QUIRINOVSKY"));
    QVERIFY(words.contains("0987654"));
    // More than 500 words shows that the queries really gathered names.
    QVERIFY(words.size() > 500);
    for (const QString &word : std::as_const(words)) {
        // Each word is escaped so it matches literally, and \b makes it match only as a whole
        // word, in any case.
        const QRegularExpression whole(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word)),
                                       QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(!whole.match(everything).hasMatch(), qPrintable(word));
    }
}

void TestBoardHttp::oneReadPerIntervalForAnyNumberOfClients()
{
    Board b;
    QVERIFY(b.ready);
    // The constructor's first read sent exactly one statement.
    const int afterFirstRead = b.statements;
    QCOMPARE(afterFirstRead, 1);
    // Two hundred clients at once, each asking twice on its connection.
    std::vector<std::unique_ptr<Client>> clients;
    // Two hundred connections asking twice each make the 400 answers expected below.
    for (int i = 0; i < 200; ++i)
        clients.push_back(std::make_unique<Client>(b.port));
    int answered = 0;
    for (int round = 0; round < 2; ++round) {
        for (auto &client : clients)
            client->send(request("GET", "/api/board"));
        for (auto &client : clients) {
            const Answer a = client->answer();
            answered += a.status == 200 && a.body.contains("\"rooms\"") ? 1 : 0;
        }
    }
    QCOMPARE(answered, 400);
    // No statement went out while answering: every answer came from the snapshot in memory, and
    // the 60 s interval keeps the reader from running again.
    QCOMPARE(int(b.statements), afterFirstRead);
}

void TestBoardHttp::changeShowsInTheNextSnapshot()
{
    Board b({}, 300ms);
    QVERIFY(b.ready);
    // The room object starts with its number and then its seconds, in that order.
    QVERIFY(b.get("/api/board").body.contains("{\"room\":\"103\",\"seconds\":"));
    const auto stateOf = [&](const QString &room) {
        const QJsonArray rooms = QJsonDocument::fromJson(b.get("/api/board").body).object().value("rooms").toArray();
        for (const QJsonValue &v : rooms)
            if (v.toObject().value("room").toString() == room)
                return v.toObject().value("state").toString();
        return QString();
    };
    QCOMPARE(stateOf("103"), QStringLiteral("ready"));
    // Out of order, as the room status screen saves it, on the test's own connection.
    b.database.connection().execute(db::Sql("Housekeeping..sp_House_SaveDefectiveRoom {},{},{},{}", {"1", "103", "Broken bed", "HK001"}));
    b.database.connection().execute(db::Sql("Housekeeping..sp_House_SaveDefectiveRoomStatus {},{},{}", {"103", "2", "HK001"}));
    // A read that began before the write may still come in with the old state: the board is
    // waited on until a read begun after the write shows the change.
    QTRY_COMPARE_WITH_TIMEOUT(stateOf("103"), QStringLiteral("defective"), 10000);
}

void TestBoardHttp::unansweredDatabase()
{
    // A 200 ms interval gets three refused reconnects within a few seconds.
    Board b({}, 200ms);
    QVERIFY(b.ready);
    QSignalSpy failed(&b.snapshot, &board::BoardSnapshot::failed);
    QSignalSpy read(&b.snapshot, &board::BoardSnapshot::refreshed);
    QSignalSpy recovered(&b.snapshot, &board::BoardSnapshot::recovered);
    // The reader drops its connection on the first failure; the next rounds cannot open one.
    b.refuse = true;
    // refusals counts only calls to the factory, so three means the reader has tried to reopen a
    // connection at least three times.
    QTRY_VERIFY_WITH_TIMEOUT(b.refusals >= 3, 20000);
    // Told once, however many rounds failed.
    QCOMPARE(failed.size(), 1);
    QVERIFY(failed.first().first().toString().contains("the server is down"));
    // The last board is served, marked as no longer fresh; the health check fails.
    const Answer board = b.get("/api/board");
    QCOMPARE(board.status, 200);
    // fresh is the last field, so the body ends with it.
    QVERIFY(board.body.endsWith(",\"fresh\":false}"));
    QCOMPARE(b.get("/healthz").status, 503);
    // Back again on the next round, with a connection opened afresh.
    b.refuse = false;
    // The next successful read emits refreshed within about one interval.
    QVERIFY(read.wait(2000));
    QVERIFY(b.get("/api/board").body.endsWith(",\"fresh\":true}"));
    QCOMPARE(b.get("/healthz").status, 200);
    // Told once that it answers again.
    QCOMPARE(recovered.size(), 1);
}

void TestBoardHttp::neverAnsweredDatabase()
{
    // Built without a Board: the factory throws on every call, so no snapshot is ever read. The
    // empty token means no token is asked for.
    board::BoardSnapshot snapshot(
        []() -> std::unique_ptr<db::Connection> { throw db::DbError(QStringLiteral("Login failed.")); }, 200ms, 120);
    board::BoardServer server(snapshot, {});
    board::GuardedTcpServer front({});
    QVERIFY(front.listen(QHostAddress::LocalHost, 0));
    server.bind(&front);
    QSignalSpy failed(&snapshot, &board::BoardSnapshot::failed);
    snapshot.start();
    // Waits until the first failed attempt has been reported before asking.
    QVERIFY(failed.wait(5000));
    Client client(front.serverPort());
    // No board yet, and no health; the page still loads, to say so.
    for (const auto &[target, status] : {std::pair{"/api/board", 503}, std::pair{"/healthz", 503}, std::pair{"/", 200}}) {
        // All three requests go over one connection, each read before the next is sent.
        client.send(request("GET", target));
        QCOMPARE(client.answer().status, status);
    }
}

void TestBoardHttp::oversizedRequestIsRefused()
{
    Board b;
    QVERIFY(b.ready);
    Client big(b.port);
    // A 40000-byte header field gives 431, and the connection is then closed.
    big.send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Filler: " + QByteArray(40000, 'a') + "\r\n\r\n");
    const Answer a = big.answer();
    QCOMPARE(a.status, 431);
    QVERIFY(big.closedWithin(2000));
    // A body is a request's size too.
    Client body(b.port);
    // A 100000-byte body gives 413, and afterwards the server still serves others.
    body.send("POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100000\r\n\r\n" + QByteArray(100000, 'b'));
    QCOMPARE(body.answer().status, 413);
    QCOMPARE(b.get("/healthz").status, 200);
}

void TestBoardHttp::slowRequestIsCutOffWhileOthersAreServed()
{
    board::GuardedTcpServer::Limits limits;
    // requestTime bounds how long one request may take to arrive whole, and idleTime bounds the
    // wait between requests.
    limits.requestTime = 800ms;
    limits.idleTime = 1500ms;
    Board b({}, 60s, limits);
    QVERIFY(b.ready);
    Client slow(b.port);
    // Half a request line starts a request without finishing it.
    slow.send("GET / HTTP/1.1\r\nHo");
    // This connection never sends anything.
    Client silent(b.port);
    // Meanwhile everyone else is served.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(b.get("/healthz").status, 200);
    slow.send("st: 127.0.0.1\r\n");
    // The wait is 3 s, so a 408 that was sent when the 800 ms ran out is still read, even if it
    // came before the rest of the request.
    const Answer cut = slow.answer(false, 3000);
    QCOMPARE(cut.status, 408);
    QVERIFY(slow.closedWithin(2000));
    // The connection that never spoke is closed within the same span.
    QVERIFY(silent.closedWithin(2000));

    // An idle connection between requests is closed after its own time.
    Client idle(b.port);
    idle.send(request("GET", "/healthz"));
    QCOMPARE(idle.answer().status, 200);
    // Still open after 1 s but closed within the next 2 s, which fits the 1.5 s idle limit.
    QVERIFY(!idle.closedWithin(1000));
    QVERIFY(idle.closedWithin(2000));
}

void TestBoardHttp::connectionsAreCapped()
{
    board::GuardedTcpServer::Limits limits;
    limits.connections = 3;
    // Nineteen characters, which clears the sixteen-character minimum.
    const QByteArray token = "a-token-of-sixteen+";
    Board b(token, 60s, limits);
    QVERIFY(b.ready);
    const QByteArray bearer = "Authorization: Bearer " + token + "\r\n";
    // Three displays that proved the token keep their slots: a newcomer is told the server is busy.
    std::vector<std::unique_ptr<Client>> displays;
    // Each display proves the token, so all three slots are held by proven connections.
    for (int i = 0; i < 3; ++i) {
        displays.push_back(std::make_unique<Client>(b.port));
        displays.back()->send(request("GET", "/healthz", bearer));
        QCOMPARE(displays.back()->answer().status, 200);
    }
    Client over(b.port);
    over.send(request("GET", "/healthz", bearer));
    const Answer busy = over.answer();
    // The busy refusal carries Retry-After 5 and the same security headers as other answers.
    QCOMPARE(busy.status, 503);
    QVERIFY(busy.body.contains("busy"));
    QCOMPARE(busy.headers.value("retry-after"), QByteArray("5"));
    QCOMPARE(busy.headers.value("content-security-policy"), QByteArray("default-src 'self'"));
    for (auto &display : displays) {
        display->send(request("GET", "/healthz", bearer));
        QCOMPARE(display->answer().status, 200);
    }
    // Destroying the clients closes their sockets, and the 200 ms wait lets the server see the
    // closes before the next part.
    displays.clear();
    QTest::qWait(200);

    // Connections that never proved the token make room for a newcomer, the oldest first.
    std::vector<std::unique_ptr<Client>> idle;
    // Three connections that send nothing fill every slot.
    for (int i = 0; i < 3; ++i)
        idle.push_back(std::make_unique<Client>(b.port));
    QTest::qWait(100);
    // A newcomer with the bearer gets in: only the oldest unproven connection is closed, and the
    // newest stays open.
    QCOMPARE(b.get("/healthz", bearer).status, 200);
    QVERIFY(idle.front()->closedWithin(2000));
    QVERIFY(!idle.back()->closedWithin(300));
}

void TestBoardHttp::oneAddressCannotTakeEverySlot()
{
    board::GuardedTcpServer::Limits limits;
    limits.connections = 8;
    // No more than 3 of the 8 slots may belong to one address.
    limits.perAddress = 3;
    const QByteArray token = "a-token-of-sixteen+";
    Board b(token, 60s, limits);
    QVERIFY(b.ready);
    const QByteArray bearer = "Authorization: Bearer " + token + "\r\n";
    // A display that proved its token, then a client that opens idle connections without end.
    Client display(b.port, QHostAddress("127.0.0.3"));
    display.send(request("GET", "/api/board", bearer));
    QCOMPARE(display.answer().status, 200);
    std::vector<std::unique_ptr<Client>> flood;
    for (int i = 0; i < 40; ++i)
        flood.push_back(std::make_unique<Client>(b.port, QHostAddress("127.0.0.2")));
    QTest::qWait(300);
    int open = 0;
    for (auto &c : flood) {
        // Reading lets each socket notice a close by the server.
        c->socket().readAll();
        open += c->socket().state() == QAbstractSocket::ConnectedState ? 1 : 0;
    }
    // At most three of the flood's connections may still be open.
    QVERIFY2(open <= limits.perAddress, qPrintable(QString::number(open)));
    // Everyone else is served, the display on its own connection included.
    for (int i = 0; i < 5; ++i) {
        // Each of these comes from a third address, 127.0.0.4.
        Client other(b.port, QHostAddress("127.0.0.4"));
        other.send(request("GET", "/api/board", bearer));
        QCOMPARE(other.answer().status, 200);
    }
    display.send(request("GET", "/api/board", bearer));
    QCOMPARE(display.answer().status, 200);
}

void TestBoardHttp::httpDetails_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("closed");
    // get lacks the blank line that ends the head; the rows add it or add more fields first.
    const QByteArray get = "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    QTest::newRow("a whole request") << QByteArray(get + "\r\n") << 200 << false;
    // A 20480-byte body is over the limit and gets 413.
    QTest::newRow("a body over the limit") << QByteArray("POST /api/board HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 20480\r\n\r\n" + QByteArray(20480, 'b')) << 413 << true;
    // A 100 KB path gives 414.
    QTest::newRow("a request line over the limit") << QByteArray("GET /" + QByteArray(100 * 1024, 'a') + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n") << 414 << true;
    // A 20000-byte header field gives 431.
    QTest::newRow("header fields over the limit") << QByteArray(get + "X-Filler: " + QByteArray(20000, 'a') + "\r\n\r\n") << 431 << true;
    // HTTP/1.1 needs a Host header, while the HTTP/1.0 row below is served without one but closed
    // after its answer.
    QTest::newRow("HTTP/1.1 without Host") << QByteArray("GET /healthz HTTP/1.1\r\n\r\n") << 400 << true;
    QTest::newRow("two Hosts") << QByteArray(get + "Host: elsewhere.example\r\n\r\n") << 400 << true;
    QTest::newRow("two lengths") << QByteArray(get + "Content-Length: 0\r\nContent-Length: 5\r\n\r\nhello") << 400 << true;
    // A negative Content-Length is refused like one that is not a number.
    QTest::newRow("a length that is no number") << QByteArray(get + "Content-Length: -1\r\n\r\n") << 400 << true;
    // Bytes that form no request line get 400.
    QTest::newRow("garbage") << QByteArray("\x16\x03\x01 hello there\r\n\r\n") << 400 << true;
    QTest::newRow("a field without a name") << QByteArray(get + ": nothing\r\n\r\n") << 400 << true;
    QTest::newRow("HTTP/1.0, closed after its answer") << QByteArray("GET /healthz HTTP/1.0\r\n\r\n") << 200 << true;
    // Any version other than 1.0 and 1.1 gets 505.
    QTest::newRow("HTTP/2.0") << QByteArray("GET /healthz HTTP/2.0\r\nHost: 127.0.0.1\r\n\r\n") << 505 << true;
}

void TestBoardHttp::httpDetails()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(bool, closed);
    Board b;
    QVERIFY(b.ready);
    Client client(b.port);
    client.send(bytes);
    const Answer a = client.answer();
    QCOMPARE(a.status, status);
    // The front's own refusals carry the headers of every other answer.
    QCOMPARE(a.headers.value("content-security-policy"), QByteArray("default-src 'self'"));
    QCOMPARE(a.headers.value("referrer-policy"), QByteArray("no-referrer"));
    QCOMPARE(a.headers.value("cache-control"), QByteArray("no-store"));
    QCOMPARE(a.headers.value("x-content-type-options"), QByteArray("nosniff"));
    // When the connection should stay open, the test watches for 300 ms to see that it does; when
    // it should close, it allows 2 s.
    QCOMPARE(client.closedWithin(closed ? 2000 : 300), closed);
    // The server still serves others after the refusal.
    QCOMPARE(b.get("/healthz").status, 200);
}

void TestBoardHttp::pipelinedRequestsCountEachOnItsOwn()
{
    Board b;
    QVERIFY(b.ready);
    Client client(b.port);
    // Three requests of 7 KB in one go: each is within the limit, together they are not.
    const QByteArray one = "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Filler: " + QByteArray(7000, 'a') + "\r\n\r\n";
    client.send(one + one + one);
    QByteArray data;
    // Stops once three status lines have come in or the socket is no longer connected.
    QVERIFY(QTest::qWaitFor([&] {
        data += client.socket().readAll();
        return data.count("HTTP/1.1 ") >= 3 || client.socket().state() != QAbstractSocket::ConnectedState;
    }, 5000));
    // All three must be 200. A single 20000-byte field is refused in httpDetails, while the three
    // requests together exceed that.
    QCOMPARE(data.count("HTTP/1.1 200 OK"), 3);
}

void TestBoardHttp::wrongTokensSlowDown()
{
    const QByteArray token = "a-token-of-sixteen+";
    Board b(token);
    QVERIFY(b.ready);
    const QByteArray cookie = b.get("/?token=" + token).headers.value("set-cookie").split(';').first();
    Client guesser(b.port, QHostAddress("127.0.0.2"));
    QList<int> statuses;
    // The first FreeTries wrong guesses get 401, and the three after them get 429 with a
    // Retry-After of at least one second.
    for (int i = 0; i < board::BoardServer::FreeTries + 3; ++i) {
        guesser.send(request("GET", "/api/board", "Authorization: Bearer guess" + QByteArray::number(i) + "\r\n"));
        const Answer a = guesser.answer();
        statuses << a.status;
        if (a.status == 429)
            QVERIFY(a.headers.value("retry-after").toInt() >= 1);
    }
    QCOMPARE(statuses.count(401), board::BoardServer::FreeTries);
    QCOMPARE(statuses.count(429), 3);
    // While it waits, even the right token is not compared from that address ...
    guesser.send(request("GET", "/api/board", "Authorization: Bearer " + token + "\r\n"));
    QCOMPARE(guesser.answer().status, 429);
    // ... but a display there with its cookie, and every other address, are served.
    Client display(b.port, QHostAddress("127.0.0.2"));
    display.send(request("GET", "/api/board", "Cookie: " + cookie + "\r\n"));
    QCOMPARE(display.answer().status, 200);
    QCOMPARE(b.get("/api/board", "Authorization: Bearer " + token + "\r\n").status, 200);
}

void TestBoardHttp::shortTokensAreRefused_data()
{
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<bool>("usable");
    QTest::newRow("one character") << QByteArray("x") << false;
    // The limit is 16: fifteen characters are refused, sixteen accepted.
    QTest::newRow("fifteen") << QByteArray("123456789012345") << false;
    QTest::newRow("sixteen") << QByteArray("1234567890123456") << true;
    QTest::newRow("a long one") << QByteArray(48, 'k') << true;
}

void TestBoardHttp::shortTokensAreRefused()
{
    QFETCH(QByteArray, token);
    QFETCH(bool, usable);
    // An empty result means the token can be used; otherwise it holds the reason.
    const QString problem = board::BoardServer::tokenProblem(token);
    QCOMPARE(problem.isEmpty(), usable);
    if (!usable)
        QVERIFY2(problem.contains("at least 16 characters"), qPrintable(problem));
}

void TestBoardHttp::redirectsStayOnThisServer_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("location");
    QTest::newRow("the page") << QByteArray("/?token=T") << QByteArray("/");
    // Other query items are kept in their order, and only the token item is removed.
    QTest::newRow("other items kept") << QByteArray("/?station=Intensive%20Care%20Unit&token=T&station=B")
                                      << QByteArray("/?station=Intensive%20Care%20Unit&station=B");
    QTest::newRow("two encoded slashes") << QByteArray("/%2F%2Fevil.example?token=T") << QByteArray("/");
    QTest::newRow("two slashes") << QByteArray("//evil.example?token=T") << QByteArray("/");
    QTest::newRow("a slash and a backslash") << QByteArray("/%5Cevil.example?token=T") << QByteArray("/");
    QTest::newRow("an encoded slash, then one") << QByteArray("/%2F/evil.example/?token=T") << QByteArray("/");
}

void TestBoardHttp::redirectsStayOnThisServer()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, location);
    // Eighteen characters, so the token is accepted.
    const QByteArray token = "T-is-sixteen-chars";
    Board b(token);
    QVERIFY(b.ready);
    // Every row holds "token=T", which is replaced here by the real token.
    const Answer a = b.get(target.replace("token=T", "token=" + token));
    QCOMPARE(a.status, 303);
    QCOMPARE(a.headers.value("location"), location);
}

void TestBoardHttp::freshWhateverAReadTakes()
{
    // Every read takes longer than two intervals, as on a very large hospital.
    Board b({}, 200ms);
    QVERIFY(b.ready);
    // Each statement now takes 500 ms with a 200 ms interval.
    b.delayMs = 500;
    QSignalSpy read(&b.snapshot, &board::BoardSnapshot::refreshed);
    QVERIFY(read.wait(3000));
    int unhealthy = 0;
    // Thirty rounds of about 100 ms each: health must stay 200 and the board fresh throughout,
    // although every read takes longer than two intervals.
    for (int i = 0; i < 30; ++i) {
        unhealthy += b.get("/healthz").status == 200 ? 0 : 1;
        unhealthy += b.get("/api/board").body.endsWith(",\"fresh\":true}") ? 0 : 1;
        QTest::qWait(100);
    }
    QCOMPARE(unhealthy, 0);
    // A database that stops answering altogether is told all the same.
    b.delayMs = 0;
    b.refuse = true;
    // After 1.5 s with every statement failing, health reports 503.
    QTest::qWait(1500);
    QCOMPARE(b.get("/healthz").status, 503);
}

void TestBoardHttp::readsOnlyWhenTheDataChanged()
{
    Board b({}, 200ms);
    QVERIFY(b.ready);
    const auto secondsOf = [&](const QString &room) {
        const QJsonArray rooms = QJsonDocument::fromJson(b.get("/api/board").body).object().value("rooms").toArray();
        for (const QJsonValue &v : rooms)
            if (v.toObject().value("room").toString() == room)
                return v.toObject().value("seconds").toDouble();
        return -1.0;
    };
    const double before = secondsOf("103");
    QVERIFY(before >= 0);
    // 1.6 s is eight intervals of 200 ms.
    QTest::qWait(1600);
    // No write, no read; the time in each state goes on all the same, and the board is fresh.
    QCOMPARE(int(b.statements), 1);
    // seconds grew by at least 1 with no new read, so it is worked out when the board is served,
    // not fixed at the read.
    QVERIFY2(secondsOf("103") >= before + 1, qPrintable(QString::number(secondsOf("103"))));
    QVERIFY(b.get("/api/board").body.endsWith(",\"fresh\":true}"));
    // A write of another connection is read at the next round.
    b.database.connection().execute(db::Sql("Housekeeping..sp_House_SaveDefectiveRoom {},{},{},{}", {"1", "103", "Broken bed", "HK001"}));
    b.database.connection().execute(db::Sql("Housekeeping..sp_House_SaveDefectiveRoomStatus {},{},{}", {"103", "2", "HK001"}));
    QVERIFY(QTest::qWaitFor([&] { return roomIn(b.get("/api/board").body, "103").value("state").toString() == "defective"; }, 3000));
    // The change cost exactly one more statement.
    QCOMPARE(int(b.statements), 2);
}

void TestBoardHttp::timeInAStateIsCountedOnTheDatabasesClock()
{
    Board b({}, 200ms);
    QVERIFY(b.ready);
    // Waiting for three hours by the database's clock, whatever the zone of this host.
    b.database.seed({"UPDATE Housekeeping.tbHousekeeping SET ForCleaning = 0, "
                     "DcrDate = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-3 hours') WHERE RoomID = '103'",
                     "INSERT INTO Housekeeping.tbHousekeeping (RoomID, ForCleaning, DcrDate) SELECT '103', 0, "
                     "strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-3 hours') "
                     "WHERE NOT EXISTS (SELECT 1 FROM Housekeeping.tbHousekeeping WHERE RoomID = '103')"});
    QSignalSpy read(&b.snapshot, &board::BoardSnapshot::refreshed);
    QVERIFY(read.wait(3000));
    QJsonObject room;
    for (const QJsonValue &v : QJsonDocument::fromJson(b.get("/api/board").body).object().value("rooms").toArray())
        if (v.toObject().value("room").toString() == "103")
            room = v.toObject();
    // ForCleaning 0 with that date puts the room in the waiting state.
    QCOMPARE(room.value("state").toString(), QStringLiteral("waiting"));
    // Within 5 s of 10800 seconds, which is three hours.
    QVERIFY2(qAbs(room.value("seconds").toDouble() - 3 * 3600) <= 5, qPrintable(QString::number(room.value("seconds").toDouble())));
    // The database keeps no zone, and the board adds none.
    QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$").match(room.value("since").toString()).hasMatch());
}

void TestBoardHttp::replacedDataFolderIsReadAfresh()
{
    TestDatabase database(TestDatabase::Seed::Demo);
    const QString folder = database.folder();
    // Counts the connections the reader opens.
    std::atomic<int> opened = 0;
    board::BoardSnapshot snapshot(
        [&]() {
            ++opened;
            return std::make_unique<db::Connection>(std::make_unique<db::EmbeddedDatabase>(folder));
        },
        200ms, 120);
    snapshot.watchDataFolder(folder);
    QSignalSpy read(&snapshot, &board::BoardSnapshot::refreshed);
    QSignalSpy failed(&snapshot, &board::BoardSnapshot::failed);
    snapshot.start();
    QVERIFY(read.wait(10000));
    QCOMPARE(int(opened), 1);
    // A TRUNCATE checkpoint moves the write-ahead log into the main database file before the
    // folder is copied.
    database.connection().execute(db::Sql("PRAGMA Housekeeping.wal_checkpoint(TRUNCATE)"));

    // Moved away and copied back, then a room goes out of order in the copy.
    const QString away = folder + ".away";
    // The original folder is moved aside and an empty one is made in its place.
    QVERIFY(QDir().rename(folder, away));
    QVERIFY(QDir().mkpath(folder));
    // SQLite's shared-memory -shm files are not copied.
    for (const QString &file : QDir(away).entryList(QDir::Files))
        if (!file.endsWith("-shm"))
            QVERIFY(QFile::copy(away + '/' + file, folder + '/' + file));
    {
        // The scope closes the copy's connection before the test waits on the reader.
        db::Connection copy(std::make_unique<db::EmbeddedDatabase>(folder));
        copy.execute(db::Sql("Housekeeping..sp_House_SaveDefectiveRoom {},{},{},{}", {"1", "103", "Broken bed", "HK001"}));
        copy.execute(db::Sql("Housekeeping..sp_House_SaveDefectiveRoomStatus {},{},{}", {"103", "2", "HK001"}));
    }
    // Reads the snapshot's JSON directly, without HTTP.
    QVERIFY(QTest::qWaitFor([&] { return roomIn(snapshot.json(), "103").value("state").toString() == "defective"; }, 5000));
    QVERIFY(snapshot.json().endsWith(",\"fresh\":true}"));
    // A second connection was opened: the reader reopened on the replaced folder.
    QCOMPARE(int(opened), 2);
    // The swap caused no failure report.
    QVERIFY(failed.isEmpty());

    // Gone altogether: the board says so and makes no new hospital in its place.
    QVERIFY(QDir(folder).removeRecursively());
    // Removing the folder must be reported within 3 s.
    QVERIFY(failed.wait(3000));
    QVERIFY(failed.first().first().toString().contains("no longer holds"));
    // The folder stays absent, so the reader did not create a new database there.
    QVERIFY(!QDir(folder).exists());
    QDir(away).removeRecursively();
}

namespace {

// An sRGB colour as seen through a simulated colour vision, in CIELAB. The simulations are
// Machado, Oliveira and Fernandes (2009) at full severity, applied to linear RGB.
std::array<double, 3> seenAs(const QColor &colour, const std::array<double, 9> *deficiency)
{
    // The sRGB transfer function, which turns each 0..1 channel into linear light.
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    std::array<double, 3> rgb{linear(colour.redF()), linear(colour.greenF()), linear(colour.blueF())};
    // nullptr means normal vision. Otherwise row i of the 3×3 matrix gives output channel i from
    // the linear input, clamped to 0..1.
    if (deficiency) {
        const auto &m = *deficiency;
        const std::array<double, 3> in = rgb;
        for (int i = 0; i < 3; ++i)
            rgb[size_t(i)] = std::clamp(m[size_t(3 * i)] * in[0] + m[size_t(3 * i + 1)] * in[1] + m[size_t(3 * i + 2)] * in[2], 0.0, 1.0);
    }
    // Linear RGB to CIE XYZ with the D65 white, where x and z are divided by the white point's
    // values. For white, (1,1,1), x, y and z all come out near 1.
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    // The CIELAB companding function, with its linear part below 0.008856.
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    // White gives L = 100 with a and b near 0.
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

} // namespace

void TestBoardHttp::paletteStaysDistinctToColourBlindEyes()
{
    // The stylesheet is read from the compiled-in resources.
    QFile file(":/board/board.css");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString css = QString::fromUtf8(file.readAll());
    // The fill of every state and of the overdue mark, and the panel they stand on.
    QMap<QString, QColor> palette;
    // Each name must appear as a CSS custom property holding a six-digit hex colour.
    for (const QString name : {"waiting", "overdue", "ready", "occupied", "defective", "onhold", "closed", "panel"}) {
        const auto m = QRegularExpression(QStringLiteral("--%1:\\s*(#[0-9a-fA-F]{6})\\s*;").arg(name)).match(css);
        QVERIFY2(m.hasMatch(), qPrintable(name));
        palette.insert(name, QColor(m.captured(1)));
    }
    // Row-major 3×3 matrices applied in seenAs.
    static const std::array<double, 9> protan{0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216, -0.003882, -0.048116, 1.051998};
    static const std::array<double, 9> deutan{0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413, -0.011820, 0.042940, 0.968881};
    static const std::array<double, 9> tritan{1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602, 0.004733, 0.691367, 0.303900};
    const QList<std::pair<const char *, const std::array<double, 9> *>> visions{
        {"normal", nullptr}, {"protanopia", &protan}, {"deuteranopia", &deutan}, {"tritanopia", &tritan}};
    // A difference of 20 (CIE 1976) is plain at a glance; red and green of the old palette were 4 apart to deuteranopes.
    for (const auto &[vision, matrix] : visions)
        for (auto a = palette.cbegin(); a != palette.cend(); ++a)
            for (auto b = std::next(a); b != palette.cend(); ++b) {
                const auto la = seenAs(a.value(), matrix);
                const auto lb = seenAs(b.value(), matrix);
                // The CIE 1976 difference is the Euclidean distance in L, a and b.
                const double distance = std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
                QVERIFY2(distance >= 20, qPrintable(QStringLiteral("%1 and %2 under %3: %4").arg(a.key(), b.key(), vision).arg(distance)));
            }
}
