#include "BoardServer.h"

#include "BoardSnapshot.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>
#include <QUrlQuery>

namespace hk::board {

namespace {

using Status = QHttpServerResponder::StatusCode;

struct Reply
{
    Status status = Status::Ok;
    QByteArray type = QByteArrayLiteral("text/plain; charset=utf-8");
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;
};

QByteArray resource(const QString &name)
{
    QFile file(QStringLiteral(":/board/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Compares in a time that does not depend on where the texts differ.
bool sameSecret(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QByteArray cookieValue(const QHttpServerRequest &request, QByteArrayView name)
{
    for (const QByteArray &part : request.value("Cookie").split(';')) {
        const QByteArray pair = part.trimmed();
        const qsizetype eq = pair.indexOf('=');
        if (eq > 0 && QByteArrayView(pair).first(eq) == name)
            return pair.mid(eq + 1);
    }
    return {};
}

void send(const QHttpServerRequest &request, QHttpServerResponder &responder, const Reply &reply)
{
    responder.writeStatusLine(reply.status);
    responder.writeHeader("Content-Type", reply.type);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeHeader("Cache-Control", "no-store");
    responder.writeHeader("Content-Security-Policy", "default-src 'self'");
    responder.writeHeader("X-Content-Type-Options", "nosniff");
    responder.writeHeader("Referrer-Policy", "no-referrer");
    for (const auto &[name, value] : reply.headers)
        responder.writeHeader(name, value);
    if (request.method() == QHttpServerRequest::Method::Head)
        responder.writeBody("", 0);
    else
        responder.writeBody(reply.body);
}

Reply text(Status status, const QByteArray &body)
{
    Reply r;
    r.status = status;
    r.body = body + '\n';
    return r;
}

} // namespace

BoardServer::BoardServer(BoardSnapshot &snapshot, QByteArray token, QObject *parent)
    : QAbstractHttpServer(parent), m_snapshot(snapshot), m_token(std::move(token))
{
    if (!m_token.isEmpty())
        m_cookie = QCryptographicHash::hash("hk-board cookie\n" + m_token, QCryptographicHash::Sha256).toHex();
    m_pages.insert(QStringLiteral("/"), {QByteArrayLiteral("text/html; charset=utf-8"), resource(QStringLiteral("index.html"))});
    m_pages.insert(QStringLiteral("/board.css"), {QByteArrayLiteral("text/css; charset=utf-8"), resource(QStringLiteral("board.css"))});
    m_pages.insert(QStringLiteral("/board.js"), {QByteArrayLiteral("text/javascript; charset=utf-8"), resource(QStringLiteral("board.js"))});
}

bool BoardServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    const auto method = request.method();
    if (method != QHttpServerRequest::Method::Get && method != QHttpServerRequest::Method::Head) {
        Reply r = text(Status::MethodNotAllowed, "Only GET and HEAD are answered here.");
        r.headers.emplace_back("Allow", "GET, HEAD");
        send(request, responder, r);
        return true;
    }

    const QUrl url = request.url();
    const QString path = url.path();
    if (!m_token.isEmpty()) {
        const QByteArray authorization = request.value("Authorization");
        const bool bearer = authorization.startsWith("Bearer ") && sameSecret(authorization.mid(7).trimmed(), m_token);
        const bool cookie = sameSecret(cookieValue(request, CookieName), m_cookie);
        const QString given = QUrlQuery(url).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
        if (!given.isEmpty() && sameSecret(given.toUtf8(), m_token)) {
            // The token leaves the address bar and the history at once.
            Reply r = text(Status::SeeOther, "The board is at " + path.toUtf8());
            r.headers.emplace_back("Location", QUrl(path).toString(QUrl::FullyEncoded).toUtf8());
            r.headers.emplace_back("Set-Cookie", CookieName.toByteArray() + '=' + m_cookie + "; Path=/; HttpOnly; SameSite=Strict");
            send(request, responder, r);
            return true;
        }
        if (!bearer && !cookie) {
            Reply r = text(Status::Unauthorized, "This board needs its token.");
            r.headers.emplace_back("WWW-Authenticate", "Bearer");
            send(request, responder, r);
            return true;
        }
    }

    if (path == QLatin1String("/api/board")) {
        const QByteArray json = m_snapshot.json();
        if (json.isEmpty()) {
            send(request, responder, text(Status::ServiceUnavailable, "The board has not been read from the database yet."));
            return true;
        }
        Reply r;
        r.type = QByteArrayLiteral("application/json");
        r.body = json;
        send(request, responder, r);
    } else if (path == QLatin1String("/healthz")) {
        send(request, responder,
             m_snapshot.healthy() ? text(Status::Ok, "ok")
                                  : text(Status::ServiceUnavailable, "The database has not answered within the last interval."));
    } else if (const auto page = m_pages.constFind(path); page != m_pages.cend()) {
        Reply r;
        r.type = page->type;
        r.body = page->body;
        send(request, responder, r);
    } else {
        send(request, responder, text(Status::NotFound, "Not found."));
    }
    return true;
}

void BoardServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    send(request, responder, text(Status::NotFound, "Not found."));
}

} // namespace hk::board
