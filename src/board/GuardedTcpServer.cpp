/*
 * Accepts TCP connections for the board, reads HTTP/1.x requests under fixed byte and time limits,
 * and writes back the replies of one handler. incomingConnection admits a socket only while the
 * per-address and total counts allow, making room by evicting the oldest connection that has not
 * proved the token, then wraps the socket in an HttpConnection. Each HttpConnection buffers the
 * bytes it receives, cuts whole requests off the front, hands each to the server's handler and
 * serializes the reply. The server keeps the open list and the per-address counts. A connection
 * leaves them through closed(), either from its destructor or at once when evicted, and detach()
 * then keeps it from reaching the server again.
 */
#include "GuardedTcpServer.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace hk::board {

// Field names are stored in lower case, so `name` must be given in lower case to match; with no
// such field the result is empty.
QByteArray HttpRequest::header(QByteArrayView name) const
{
    QByteArray value;
    for (const auto &[field, text] : headers)
        if (field == name) {
            // Only Cookie may come twice among the fields read here; its parts join with "; ".
            if (!value.isEmpty())
                value += name == "cookie" ? "; " : ", ";
            value += text;
        }
    return value;
}

// Any status not listed here gets "Unknown" as its phrase.
QByteArray GuardedTcpServer::reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 303: return "See Other";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 414: return "URI Too Long";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Unknown";
    }
}

QByteArray GuardedTcpServer::serialize(const HttpReply &reply, bool head, bool close)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonOf(reply.status) + "\r\n";
    const auto add = [&out](QByteArrayView name, QByteArrayView value) {
        out.append(name).append(": ").append(value).append("\r\n");
    };
    add("Content-Type", reply.type);
    // Content-Length is the body's size even for HEAD, which then leaves the body out, so HEAD
    // reports what GET would send.
    add("Content-Length", QByteArray::number(reply.body.size()));
    add("Cache-Control", "no-store");
    add("Content-Security-Policy", "default-src 'self'");
    add("X-Content-Type-Options", "nosniff");
    add("Referrer-Policy", "no-referrer");
    // The reply's own headers follow the fixed ones; a name given in both is sent twice.
    for (const auto &[name, value] : reply.headers)
        add(name, value);
    if (close)
        add("Connection", "close");
    out += "\r\n";
    if (!head)
        out += reply.body;
    return out;
}

namespace {

// A plain-text refusal of the default type, with a newline added to the text.
HttpReply refusal(int status, const QByteArray &text)
{
    HttpReply r;
    r.status = status;
    r.body = text + '\n';
    return r;
}

// True for a non-empty run of the characters an HTTP token allows; the method and every field name
// must pass it.
bool isToken(QByteArrayView text)
{
    static constexpr QByteArrayView extra("!#$%&'*+-.^_`|~");
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || extra.contains(c);
    });
}

// Where a client's connections are counted: an IPv4 client over an IPv6 socket counts as itself.
QString addressKey(const QHostAddress &address)
{
    bool v4 = false;
    // `v4` is set only for an IPv4 address or an IPv4-mapped IPv6 one, which then becomes its
    // dotted IPv4 text; any other IPv6 address keeps its own text.
    const quint32 ip4 = address.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip4).toString() : address.toString();
}

} // namespace

// One client connection: reads its requests one after the other, each within the limits, and
// writes each answer in turn.
class HttpConnection : public QObject
{
public:
    // The connection is a child of its socket, so it dies with the socket once disconnected
    // triggers deleteLater. m_inRequest starts true, so the first request must arrive whole within
    // requestTime of the accept.
    HttpConnection(GuardedTcpServer *server, QTcpSocket *socket)
        : QObject(socket), m_server(server), m_socket(socket), m_limits(server->m_limits),
          m_address(addressKey(socket->peerAddress()))
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &HttpConnection::expired);
        connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::received);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        m_timer.start(m_limits.requestTime);
    }

    ~HttpConnection() override
    {
        if (m_server)
            m_server->closed(this);
    }

    // After detach the destructor no longer calls closed(), so a connection already counted out is
    // not counted twice, and any request it still reads gets 404.
    void detach() { m_server = nullptr; }
    const QString &address() const { return m_address; }
    bool trusted() const { return m_trusted; }

    // Made room for another: an idle connection simply ends, one in a request is told why.
    void evict()
    {
        if (m_buffer.isEmpty() && !m_inRequest)
            m_socket->disconnectFromHost();
        else
            refuse(503, "The board server is busy: try again shortly.");
    }

    // The connection is marked done and stops reading before it writes, so nothing after the
    // refusal is parsed; disconnectFromHost lets the pending bytes go out before the socket
    // closes.
    void refuse(int status, const QByteArray &text)
    {
        m_done = true;
        m_timer.stop();
        HttpReply r = refusal(status, text);
        if (status == 503)
            r.headers.emplace_back("Retry-After", "5");
        disconnect(m_socket, &QTcpSocket::readyRead, this, nullptr);
        m_buffer.clear();
        m_socket->write(GuardedTcpServer::serialize(r, false, true));
        m_socket->disconnectFromHost();
    }

private:
    void received()
    {
        if (m_done)
            return;
        m_buffer += m_socket->readAll();
        // The request timer starts only when a request begins, so bytes that trickle in do not
        // push its deadline back.
        if (!m_inRequest && !m_buffer.isEmpty()) {
            m_inRequest = true;
            m_timer.start(m_limits.requestTime);
        }
        // Pipelined requests in one read are answered in turn; the loop stops at an incomplete
        // request, a refusal or a close.
        while (!m_done && !m_buffer.isEmpty() && takeRequest()) {
        }
        if (m_done)
            return;
        // When the buffer is empty, the connection waits up to idleTime for the next request. A
        // partial next request that is left over gets a fresh requestTime from now, because
        // takeRequest cleared m_inRequest after answering.
        if (m_buffer.isEmpty()) {
            m_inRequest = false;
            m_timer.start(m_limits.idleTime);
        } else if (!m_inRequest) {
            m_inRequest = true;
            m_timer.start(m_limits.requestTime);
        }
    }

    // Answers the first request of the buffer when it is whole; false while it is not.
    bool takeRequest()
    {
        // Empty lines before a request line are allowed.
        qsizetype start = 0;
        // `start` moves past the empty lines, and the line and head sizes below are measured from
        // it.
        while (start + 1 < m_buffer.size() && m_buffer.at(start) == '\r' && m_buffer.at(start + 1) == '\n')
            start += 2;
        const qsizetype lineEnd = m_buffer.indexOf("\r\n", start);
        if (lineEnd < 0) {
            // With no line end yet, more than requestBytes buffered means the line can no longer
            // fit.
            if (m_buffer.size() > m_limits.requestBytes)
                refuse(414, "The request line is too long.");
            return false;
        }
        if (lineEnd - start > m_limits.requestBytes) {
            refuse(414, "The request line is too long.");
            return false;
        }
        const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n", lineEnd);
        // Without header fields, the empty line follows the request line at once, and headEnd then
        // lands on the same place as lineEnd.
        const bool noFields = m_buffer.mid(lineEnd, 4) == "\r\n\r\n";
        if (headEnd < 0 && !noFields) {
            if (m_buffer.size() > m_limits.requestBytes)
                refuse(431, "The request's header fields are too large.");
            return false;
        }
        // For "GET / HTTP/1.0\r\n\r\n", lineEnd is 14 and bodyStart is 18.
        const qsizetype bodyStart = (noFields ? lineEnd : headEnd) + 4;
        if (bodyStart - start > m_limits.requestBytes) {
            refuse(431, "The request's header fields are too large.");
            return false;
        }

        HttpRequest request;
        request.peer = m_socket->peerAddress();
        // The request line must be exactly three parts separated by single spaces; a double space
        // or a space inside the target gives more parts and 400.
        const QList<QByteArray> parts = m_buffer.mid(start, lineEnd - start).split(' ');
        if (parts.size() != 3 || !isToken(parts.at(0)) || !parts.at(1).startsWith('/') || !parts.at(2).startsWith("HTTP/")) {
            refuse(400, "The request is not understood.");
            return false;
        }
        request.method = parts.at(0);
        request.target = parts.at(1);
        request.version = parts.at(2);
        if (request.version != "HTTP/1.1" && request.version != "HTTP/1.0") {
            // An eight-character version such as "HTTP/2.0" gets 505; any other shape, for example
            // "HTTP/1.10", gets 400.
            refuse(request.version.size() == 8 ? 505 : 400, "Only HTTP/1.1 and HTTP/1.0 are answered here.");
            return false;
        }
        if (!noFields) {
            // Lines are split on LF and a trailing CR is dropped; names are lower-cased and values
            // trimmed, so "Host" and "host" match.
            for (const QByteArray &line : m_buffer.mid(lineEnd + 2, headEnd - lineEnd - 2).split('\n')) {
                const QByteArray field = line.endsWith('\r') ? line.chopped(1) : line;
                const qsizetype colon = field.indexOf(':');
                // A line with no colon, an empty name or a non-token character before the colon is
                // refused; a folded continuation line starts with a space, so it is refused too.
                if (colon <= 0 || !isToken(QByteArrayView(field).first(colon))) {
                    refuse(400, "The request is not understood.");
                    return false;
                }
                request.headers.emplace_back(field.left(colon).toLower(), field.mid(colon + 1).trimmed());
            }
        }

        int hosts = 0;
        int lengths = 0;
        qint64 length = 0;
        for (const auto &[name, value] : request.headers) {
            if (name == "host")
                ++hosts;
            else if (name == "content-length") {
                ++lengths;
                // Only plain digits pass: "+5", "-1" and "5,5" are refused, and toLongLong clears
                // ok on overflow, which is refused as well.
                bool ok = !value.isEmpty() && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
                length = ok ? value.toLongLong(&ok) : 0;
                if (!ok) {
                    refuse(400, "The request's length is not understood.");
                    return false;
                }
            } else if (name == "transfer-encoding") {
                // Any Transfer-Encoding is refused, so a body is framed only by Content-Length.
                refuse(501, "A request here carries no coded body.");
                return false;
            }
        }
        // HTTP/1.0 may leave out Host; neither version may send it twice.
        if (hosts > 1 || (hosts == 0 && request.version == "HTTP/1.1")) {
            refuse(400, "An HTTP/1.1 request names its one Host.");
            return false;
        }
        if (lengths > 1) {
            refuse(400, "The request gives its length more than once.");
            return false;
        }
        // The head and the body share one budget: with requestBytes 16384 and a 400-byte head, the
        // body may be at most 15984 bytes.
        if (length > m_limits.requestBytes - (bodyStart - start)) {
            refuse(413, "The request's body is too large.");
            return false;
        }
        // The body is never put into the HttpRequest; it is removed along with the head so the
        // next pipelined request starts right after it.
        if (m_buffer.size() < bodyStart + length)
            return false;
        m_buffer.remove(0, bodyStart + length);

        const HttpReply reply = m_server ? m_server->handle(request) : refusal(404, "Not found.");
        // Once any reply marks the connection trusted, it stays trusted for the rest of its life.
        m_trusted = m_trusted || reply.trusted;
        bool close = request.version == "HTTP/1.0";
        // "keep-alive, Close" is lower-cased and split into options, one of which is "close", so
        // the connection ends after this reply.
        for (const QByteArray &option : request.header("connection").toLower().split(','))
            close = close || option.trimmed() == "close";
        m_socket->write(GuardedTcpServer::serialize(reply, request.isHead(), close));
        if (close) {
            m_done = true;
            m_timer.stop();
            m_socket->disconnectFromHost();
            return false;
        }
        m_inRequest = false;
        return true;
    }

    // A timeout in the middle of a request gets 408, while a timeout on an idle connection just
    // closes it.
    void expired()
    {
        if (m_inRequest || !m_buffer.isEmpty())
            refuse(408, "The request took too long.");
        else
            m_socket->disconnectFromHost();
    }

    GuardedTcpServer *m_server;
    QTcpSocket *m_socket;
    GuardedTcpServer::Limits m_limits;
    QString m_address;
    QTimer m_timer;
    QByteArray m_buffer;
    bool m_inRequest = true;
    bool m_done = false;
    bool m_trusted = false;
};

GuardedTcpServer::GuardedTcpServer(Limits limits, QObject *parent) : QTcpServer(parent), m_limits(limits) {}

// Sockets are children of this server and are destroyed after this body runs; detaching first
// keeps their connections from calling closed() on a server that is going away.
GuardedTcpServer::~GuardedTcpServer()
{
    for (HttpConnection *c : m_open)
        c->detach();
    m_open.clear();
}

HttpReply GuardedTcpServer::handle(const HttpRequest &request) const
{
    return m_handler ? m_handler(request) : refusal(404, "Not found.");
}

void GuardedTcpServer::closed(HttpConnection *connection)
{
    // The entry is removed at zero, so the hash holds only addresses that still have open
    // connections.
    m_open.remove(connection);
    if (--m_perAddress[connection->address()] <= 0)
        m_perAddress.remove(connection->address());
}

bool GuardedTcpServer::makeRoom(const QString &address)
{
    // m_open is oldest first, so the first untrusted match is the oldest one, and an empty address
    // matches any. Returning at once means the loop never goes on over the list that closed() has
    // just changed.
    for (HttpConnection *c : m_open)
        if (!c->trusted() && (address.isEmpty() || c->address() == address)) {
            // Counted out at once: the socket ends when its last bytes are written.
            c->detach();
            closed(c);
            c->evict();
            return true;
        }
    return false;
}

void GuardedTcpServer::incomingConnection(qintptr handle)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    const QString address = addressKey(socket->peerAddress());
    // The per-address limit is checked first, then the total. With the default limits, a 257th
    // connection from one address evicts that address's oldest untrusted one, and a 513th overall
    // evicts the oldest untrusted one from anywhere; if nothing can go, the newcomer gets 503.
    const bool room = (m_perAddress.value(address) < m_limits.perAddress || makeRoom(address))
                      && (int(m_open.size()) < m_limits.connections || makeRoom(QString()));
    if (!room) {
        // A refused socket is never counted, and it deletes itself once the 503 is sent and it has
        // disconnected.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        HttpReply r = refusal(503, "The board server is busy: try again shortly.");
        r.headers.emplace_back("Retry-After", "5");
        socket->write(serialize(r, false, true));
        socket->disconnectFromHost();
        return;
    }
    // What a request may hold stays in memory about once: the buffer is taken as it comes.
    socket->setReadBufferSize(m_limits.requestBytes + 1);
    // The new connection is counted here and leaves the counts again only through closed().
    auto *connection = new HttpConnection(this, socket);
    m_open.push_back(connection);
    ++m_perAddress[address];
}

} // namespace hk::board
