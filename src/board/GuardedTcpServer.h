#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>

#include <chrono>
#include <functional>
#include <list>

namespace hk::board {

class HttpConnection;

// One request as the front read it: the request line taken apart and the header fields with
// their names in lower case.
struct HttpRequest
{
    QByteArray method;
    QByteArray target;
    QByteArray version;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QHostAddress peer;

    bool isHead() const { return method == "HEAD"; }
    // The field's value; several fields of one name joined as the protocol allows.
    QByteArray header(QByteArrayView name) const;
};

// One answer, before it is written. Every answer carries the security headers, the front's own
// refusals included.
struct HttpReply
{
    int status = 200;
    QByteArray type = QByteArrayLiteral("text/plain; charset=utf-8");
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;
    // The request proved the board's token: the connection is never made room for another.
    bool trusted = false;
};

// The listening socket of hk-board and its HTTP/1.1, strict and small, since Qt's HTTP server of
// this Debian release has no limits of its own. A request may send at most `requestBytes` (414
// for a longer request line, 431 for larger headers, 413 for a larger body), counted per request
// when they come pipelined, and must be whole within `requestTime` (408); an idle connection is
// closed after `idleTime`; a malformed request, an HTTP/1.1 request without Host and a request
// with two lengths get 400. Each refusal closes its connection. At most `connections` are open
// at once and `perAddress` from one client address; when either is full, the oldest connection
// that has not proved the token makes room, and only when there is none is the newcomer told
// that the server is busy (503 with Retry-After). HTTP/1.0 is answered and closed.
class GuardedTcpServer : public QTcpServer
{
    Q_OBJECT
public:
    struct Limits
    {
        qint64 requestBytes = qint64{16} * 1024;
        std::chrono::milliseconds requestTime{10'000};
        std::chrono::milliseconds idleTime{60'000};
        int connections = 512;
        int perAddress = 256;
    };

    using Handler = std::function<HttpReply(const HttpRequest &)>;

    explicit GuardedTcpServer(Limits limits, QObject *parent = nullptr);
    ~GuardedTcpServer() override;

    // Answers every whole request; without one, every request gets 404.
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    // The reason phrase of a status this server sends.
    static QByteArray reasonOf(int status);
    // The bytes of an answer: status line, headers (the security headers always) and body.
    static QByteArray serialize(const HttpReply &reply, bool head, bool close);

private:
    friend class HttpConnection;
    void incomingConnection(qintptr handle) override;
    HttpReply handle(const HttpRequest &request) const;
    void closed(HttpConnection *connection);
    // Closes the oldest connection, of `address` when given, that did not prove the token.
    bool makeRoom(const QString &address);

    Limits m_limits;
    Handler m_handler;
    std::list<HttpConnection *> m_open; // oldest first
    QHash<QString, int> m_perAddress;
};

} // namespace hk::board
