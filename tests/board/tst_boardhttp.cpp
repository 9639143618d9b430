#include "tst_boardhttp.h"

#include "board/BoardServer.h"
#include "board/BoardSnapshot.h"
#include "board/GuardedTcpServer.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/EmbeddedDatabase.h"
#include "support/TestDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <atomic>

using namespace hk;
using namespace std::chrono_literals;
using test::TestDatabase;

namespace {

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
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    const QList<QByteArray> lines = data.left(end).split('\n');
    answer->status = lines.first().split(' ').value(1).toInt();
    answer->headers.clear();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            answer->headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    const qsizetype length = head ? 0 : answer->headers.value("content-length").toLongLong();
    if (data.size() - end - 4 < length)
        return false;
    answer->body = data.mid(end + 4, length);
    answer->complete = true;
    return true;
}

// A client on a socket of its own; waiting lets the server, on this same thread, run.
class Client
{
public:
    explicit Client(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        (void)QTest::qWaitFor([this] { return m_socket.state() == QAbstractSocket::ConnectedState; }, 5000);
    }

    void send(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        m_socket.flush();
    }

    Answer answer(bool head = false, int timeoutMs = 5000)
    {
        Answer a;
        (void)QTest::qWaitFor(
            [&] {
                m_data += m_socket.readAll();
                return parse(m_data, head, &a) || m_socket.state() == QAbstractSocket::UnconnectedState;
            },
            timeoutMs);
        m_data.clear();
        a.closed = m_socket.state() == QAbstractSocket::UnconnectedState;
        return a;
    }

    bool closedWithin(int ms)
    {
        return QTest::qWaitFor([this] { m_socket.readAll(); return m_socket.state() == QAbstractSocket::UnconnectedState; }, ms);
    }

    QTcpSocket &socket() { return m_socket; }

private:
    QTcpSocket m_socket;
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
    SwitchableBackend(const QString &folder, const std::atomic<bool> &refuse) : m_inner(folder), m_refuse(refuse) {}
    db::ResultData run(const db::Sql &sql, qint64 *rowsChanged) override
    {
        if (m_refuse)
            throw db::DbError(QStringLiteral("Planted failure: the server is down."), sql.text());
        return m_inner.run(sql, rowsChanged);
    }
    void begin() override { m_inner.begin(); }
    void commit() override { m_inner.commit(); }
    void rollback() override { m_inner.rollback(); }

private:
    db::EmbeddedDatabase m_inner;
    const std::atomic<bool> &m_refuse;
};

// hk-board's parts on a fresh demo hospital, its reader on a connection of its own that counts
// the statements it sends.
struct Board
{
    explicit Board(const QByteArray &token = {}, std::chrono::milliseconds interval = 60s,
                   board::GuardedTcpServer::Limits limits = {})
        : database(TestDatabase::Seed::Demo),
          snapshot(
              [this]() -> std::unique_ptr<db::Connection> {
                  if (refuse)
                      throw db::DbError(QStringLiteral("Planted failure: the server is down."));
                  auto c = std::make_unique<db::Connection>(std::make_unique<SwitchableBackend>(database.folder(), refuse));
                  QObject::connect(c.get(), &db::Connection::statementSent, c.get(), [this] { ++statements; },
                                   Qt::DirectConnection);
                  return c;
              },
              interval, 120),
          server(snapshot, token)
    {
        auto *front = new board::GuardedTcpServer(limits);
        front->listen(QHostAddress::LocalHost, 0);
        port = front->serverPort();
        server.bind(front);
        QSignalSpy read(&snapshot, &board::BoardSnapshot::refreshed);
        snapshot.start();
        ready = read.wait(10000);
    }

    Answer get(const QByteArray &target, const QByteArray &headers = {})
    {
        Client client(port);
        client.send(request("GET", target, headers));
        return client.answer();
    }

    TestDatabase database;
    std::atomic<int> statements = 0;
    std::atomic<bool> refuse = false;
    board::BoardSnapshot snapshot;
    board::BoardServer server;
    quint16 port = 0;
    bool ready = false;
};

const QList<QByteArray> allRoutes{"/", "/board.css", "/board.js", "/api/board", "/healthz"};

} // namespace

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
    QVERIFY2(a.body.contains(contains), a.body.left(200).constData());
}

void TestBoardHttp::otherMethodsAreRefused_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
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
        const Answer head = client.answer(true);
        // The next answer on the same connection starts right after the headers.
        client.send(request("GET", target));
        const Answer get = client.answer();
        QCOMPARE(head.status, 200);
        QCOMPARE(get.status, 200);
        QCOMPARE(head.headers.value("content-type"), get.headers.value("content-type"));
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
    QVERIFY(client.closedWithin(2000));
}

void TestBoardHttp::everyAnswerCarriesTheSecurityHeaders()
{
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
    QVERIFY(!QRegularExpression(QStringLiteral(R"(\son\w+=)")).match(QString::fromUtf8(page)).hasMatch());
}

void TestBoardHttp::token_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<int>("status");
    QTest::newRow("none") << QByteArray("/api/board") << QByteArray() << 401;
    QTest::newRow("none, the page") << QByteArray("/") << QByteArray() << 401;
    QTest::newRow("none, health") << QByteArray("/healthz") << QByteArray() << 401;
    QTest::newRow("none, unknown path") << QByteArray("/nothing") << QByteArray() << 401;
    QTest::newRow("bearer") << QByteArray("/api/board") << QByteArray("Authorization: Bearer s3cret\r\n") << 200;
    QTest::newRow("wrong bearer") << QByteArray("/api/board") << QByteArray("Authorization: Bearer s3creT\r\n") << 401;
    QTest::newRow("longer bearer") << QByteArray("/api/board") << QByteArray("Authorization: Bearer s3cret2\r\n") << 401;
    QTest::newRow("basic") << QByteArray("/api/board") << QByteArray("Authorization: Basic czNjcmV0\r\n") << 401;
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
        QCOMPARE(a.headers.value("www-authenticate"), QByteArray("Bearer"));
        QVERIFY(!a.body.contains("rooms"));
    }
}

void TestBoardHttp::tokenInTheAddressSetsACookie()
{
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
    QVERIFY(!cookie.contains("s3"));
    const QByteArray pair = cookie.split(';').first();
    QVERIFY(pair.startsWith("hk_board="));
    QCOMPARE(b.get("/api/board", "Cookie: theme=dark; " + pair + "\r\n").status, 200);
    QCOMPARE(b.get("/", "Cookie: " + pair + "\r\n").status, 200);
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
    QCOMPARE(board.value("fresh").toBool(), true);
    QCOMPARE(board.value("waitingTargetMinutes").toInt(), 120);
    const QJsonArray rooms = board.value("rooms").toArray();
    QCOMPARE(rooms.size(), b.database.scalar("SELECT count(*) FROM Build_File.tbCoRoom").toInt());
    QSet<QString> seen;
    for (const QJsonValue &v : rooms) {
        const QJsonObject room = v.toObject();
        QCOMPARE(room.keys(), QStringList({"room", "since", "state", "station"}));
        seen.insert(room.value("room").toString());
        QVERIFY(QDateTime::fromString(room.value("since").toString(), Qt::ISODate).isValid());
    }
    QCOMPARE(seen.size(), rooms.size());
    const auto roomOf = [&](const QString &number) {
        for (const QJsonValue &v : rooms)
            if (v.toObject().value("room").toString() == number)
                return v.toObject();
        return QJsonObject();
    };
    QCOMPARE(roomOf("108").value("state").toString(), QStringLiteral("defective"));
    QCOMPARE(roomOf("108").value("station").toString(), QStringLiteral("Intensive Care Unit"));
    QCOMPARE(roomOf("232").value("state").toString(), QStringLiteral("onhold"));
    QCOMPARE(roomOf("228").value("state").toString(), QStringLiteral("closed"));
    QCOMPARE(roomOf("218").value("state").toString(), QStringLiteral("inactive"));
}

void TestBoardHttp::noAnswerNamesAPatientOrPerson()
{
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
    for (const QByteArray &target : allRoutes + QList<QByteArray>{"/nothing"})
        everything += QString::fromUtf8(b.get(target).body);
    QVERIFY(everything.contains(QStringLiteral("\"room\":\"103\",\"since\":\"2026-01-02T03:04:05")));

    // Every name of a patient, housekeeper, user or doctor and every hospital and admission
    // number of the hospital, as a whole word.
    QStringList words;
    const auto collect = [&](const QString &query) {
        const QVariant list = b.database.scalar(query);
        for (const QString &w : list.toString().split(QLatin1Char('|'), Qt::SkipEmptyParts))
            if (w.trimmed().size() >= 3)
                words << w.trimmed();
    };
    collect("SELECT group_concat(LastName || '|' || FirstName || '|' || ifnull(MiddleName, '') || '|' || HospNum, '|') FROM PATIENT_DATA.tbMaster");
    collect("SELECT group_concat(IDNum, '|') FROM PATIENT_DATA.tbPatient");
    collect("SELECT group_concat(LastName || '|' || FirstName || '|' || MiddleName, '|') FROM Housekeeping.tbhousekeepers");
    collect("SELECT group_concat(LastName || '|' || FirstName || '|' || MiddleName || '|' || EmployeeID, '|') FROM Password.tbPasswordMain");
    collect("SELECT group_concat(LastName || '|' || FirstName, '|') FROM Build_File.tbCoDoctor");
    QVERIFY(words.contains("QUIRINOVSKY"));
    QVERIFY(words.contains("0987654"));
    QVERIFY(words.size() > 500);
    for (const QString &word : std::as_const(words)) {
        const QRegularExpression whole(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word)),
                                       QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(!whole.match(everything).hasMatch(), qPrintable(word));
    }
}

void TestBoardHttp::oneReadPerIntervalForAnyNumberOfClients()
{
    Board b;
    QVERIFY(b.ready);
    const int afterFirstRead = b.statements;
    QCOMPARE(afterFirstRead, 1);
    // Two hundred clients at once, each asking twice on its connection.
    std::vector<std::unique_ptr<Client>> clients;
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
    QCOMPARE(int(b.statements), afterFirstRead);
}

void TestBoardHttp::changeShowsInTheNextSnapshot()
{
    Board b({}, 300ms);
    QVERIFY(b.ready);
    // Every read from the first on: each sends one statement as it begins, and hands its board on
    // in turn.
    QSignalSpy read(&b.snapshot, &board::BoardSnapshot::refreshed);
    QVERIFY(b.get("/api/board").body.contains("{\"room\":\"103\",\"since\":"));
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
    // A read that began before the write may still come in: the board is fresh once the first
    // read begun after the write has handed its board on.
    const int fresh = b.statements + 1;
    QVERIFY(QTest::qWaitFor([&] { return 1 + read.size() >= fresh; }, 10000));
    QCOMPARE(stateOf("103"), QStringLiteral("defective"));
}

void TestBoardHttp::unansweredDatabase()
{
    Board b({}, 200ms);
    QVERIFY(b.ready);
    QSignalSpy failed(&b.snapshot, &board::BoardSnapshot::failed);
    QSignalSpy read(&b.snapshot, &board::BoardSnapshot::refreshed);
    // The reader drops its connection on the first failure; the next rounds cannot open one.
    b.refuse = true;
    QTest::qWait(1000);
    // Told once, however many rounds failed.
    QCOMPARE(failed.size(), 1);
    QVERIFY(failed.first().first().toString().contains("the server is down"));
    // The last board is served, marked as no longer fresh; the health check fails.
    const Answer board = b.get("/api/board");
    QCOMPARE(board.status, 200);
    QVERIFY(board.body.endsWith(",\"fresh\":false}"));
    QCOMPARE(b.get("/healthz").status, 503);
    // Back again on the next round, with a connection opened afresh.
    b.refuse = false;
    QVERIFY(read.wait(2000));
    QVERIFY(b.get("/api/board").body.endsWith(",\"fresh\":true}"));
    QCOMPARE(b.get("/healthz").status, 200);
}

void TestBoardHttp::neverAnsweredDatabase()
{
    board::BoardSnapshot snapshot(
        []() -> std::unique_ptr<db::Connection> { throw db::DbError(QStringLiteral("Login failed.")); }, 200ms, 120);
    board::BoardServer server(snapshot, {});
    auto *front = new board::GuardedTcpServer({});
    QVERIFY(front->listen(QHostAddress::LocalHost, 0));
    server.bind(front);
    QSignalSpy failed(&snapshot, &board::BoardSnapshot::failed);
    snapshot.start();
    QVERIFY(failed.wait(5000));
    Client client(front->serverPort());
    // No board yet, and no health; the page still loads, to say so.
    for (const auto &[target, status] : {std::pair{"/api/board", 503}, std::pair{"/healthz", 503}, std::pair{"/", 200}}) {
        client.send(request("GET", target));
        QCOMPARE(client.answer().status, status);
    }
}

void TestBoardHttp::oversizedRequestIsRefused()
{
    Board b;
    QVERIFY(b.ready);
    Client big(b.port);
    big.send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Filler: " + QByteArray(40000, 'a') + "\r\n\r\n");
    const Answer a = big.answer();
    QCOMPARE(a.status, 431);
    QVERIFY(big.closedWithin(2000));
    // A body is a request's size too.
    Client body(b.port);
    body.send("POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100000\r\n\r\n" + QByteArray(100000, 'b'));
    QCOMPARE(body.answer().status, 431);
    QCOMPARE(b.get("/healthz").status, 200);
}

void TestBoardHttp::slowRequestIsCutOffWhileOthersAreServed()
{
    board::GuardedTcpServer::Limits limits;
    limits.requestTime = 800ms;
    limits.idleTime = 1500ms;
    Board b({}, 60s, limits);
    QVERIFY(b.ready);
    Client slow(b.port);
    slow.send("GET / HTTP/1.1\r\nHo");
    Client silent(b.port);
    // Meanwhile everyone else is served.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(b.get("/healthz").status, 200);
    slow.send("st: 127.0.0.1\r\n");
    const Answer cut = slow.answer(false, 3000);
    QCOMPARE(cut.status, 408);
    QVERIFY(slow.closedWithin(2000));
    QVERIFY(silent.closedWithin(2000));

    // An idle connection between requests is closed after its own time.
    Client idle(b.port);
    idle.send(request("GET", "/healthz"));
    QCOMPARE(idle.answer().status, 200);
    QVERIFY(!idle.closedWithin(1000));
    QVERIFY(idle.closedWithin(2000));
}

void TestBoardHttp::connectionsAreCapped()
{
    board::GuardedTcpServer::Limits limits;
    limits.connections = 3;
    Board b({}, 60s, limits);
    QVERIFY(b.ready);
    std::vector<std::unique_ptr<Client>> open;
    for (int i = 0; i < 3; ++i)
        open.push_back(std::make_unique<Client>(b.port));
    Client over(b.port);
    over.send(request("GET", "/healthz"));
    QCOMPARE(over.answer().status, 503);
    // Once the server has seen the three go, a new client is served again.
    open.clear();
    QTRY_COMPARE_WITH_TIMEOUT(b.get("/healthz").status, 200, 10000);
}
