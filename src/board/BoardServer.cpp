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
using Reply = BoardServer::Reply;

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
    Reply r = answer(request);
    // Qt's server keeps every connection open; a client that asks for the end gets it.
    const bool close = request.value("Connection").toLower() == "close";
    if (close)
        r.headers.emplace_back("Connection", "close");
    send(request, responder, r);
    if (close)
        socket->disconnectFromHost();
    return true;
}

BoardServer::Reply BoardServer::answer(const QHttpServerRequest &request) const
{
    const auto method = request.method();
    if (method != QHttpServerRequest::Method::Get && method != QHttpServerRequest::Method::Head) {
        Reply r = text(Status::MethodNotAllowed, "Only GET and HEAD are answered here.");
        r.headers.emplace_back("Allow", "GET, HEAD");
        return r;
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
            Reply r = text(Status::SeeOther, "On to the same address without the token.");
            r.headers.emplace_back("Location", QUrl(path).toString(QUrl::FullyEncoded).toUtf8());
            r.headers.emplace_back("Set-Cookie", CookieName.toByteArray() + '=' + m_cookie + "; Path=/; HttpOnly; SameSite=Strict");
            return r;
        }
        if (!bearer && !cookie) {
            Reply r = text(Status::Unauthorized, "This board needs its token.");
            r.headers.emplace_back("WWW-Authenticate", "Bearer");
            return r;
        }
    }

    if (path == QLatin1String("/api/board")) {
        const QByteArray json = m_snapshot.json();
        if (json.isEmpty())
            return text(Status::ServiceUnavailable, "The board has not been read from the database yet.");
        return Reply{Status::Ok, QByteArrayLiteral("application/json"), json, {}};
    }
    if (path == QLatin1String("/healthz"))
        return m_snapshot.healthy() ? text(Status::Ok, "ok")
                                    : text(Status::ServiceUnavailable, "The database has not answered within the last interval.");
    if (const auto page = m_pages.constFind(path); page != m_pages.cend())
        return Reply{Status::Ok, page->type, page->body, {}};
    return text(Status::NotFound, "Not found.");
}

void BoardServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    send(request, responder, text(Status::NotFound, "Not found."));
}

} // namespace hk::board
