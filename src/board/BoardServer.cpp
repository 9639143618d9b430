/*
 * Answers the board's HTTP requests once bind has set it as the handler of a GuardedTcpServer. It
 * takes only GET and HEAD, checks the token when one is set, and then serves one of the routes. A
 * visitor proves the token with a cookie, with a token in the query, which a redirect swaps for
 * the cookie, or with a bearer header. The cookie is a SHA-256 of a fixed text and the token,
 * worked out in the constructor, so it never holds the token itself. Wrong tokens are counted per
 * peer address in m_strikes, which strike fills and waitOf reads, and each address waits longer
 * after each one.
 */
#include "BoardServer.h"

#include "BoardSnapshot.h"

#include <QCryptographicHash>
#include <QFile>
#include <QUrl>
#include <QUrlQuery>

namespace hk::board {

namespace {

QByteArray resource(const QString &name)
{
    QFile file(QStringLiteral(":/board/") + name);
    // A resource that cannot be opened gives an empty body.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Compares in a time that does not depend on where the texts differ.
bool sameSecret(QByteArrayView a, QByteArrayView b)
{
    // Texts of different lengths fail at once. Otherwise every byte pair is XORed into one byte,
    // which stays 0 only if all the pairs match.
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QByteArray cookieValue(const HttpRequest &request, QByteArrayView name)
{
    // For "a=1; b=2" and the name b, the pairs are "a=1" and "b=2", and the result is "2". A pair
    // with nothing before '=' is skipped, and the first match wins.
    for (const QByteArray &part : request.header("cookie").split(';')) {
        const QByteArray pair = part.trimmed();
        const qsizetype eq = pair.indexOf('=');
        if (eq > 0 && QByteArrayView(pair).first(eq) == name)
            return pair.mid(eq + 1);
    }
    return {};
}

// The credentials of an Authorization field of the bearer scheme, whose name has no case.
QByteArray bearerOf(const HttpRequest &request)
{
    const QByteArray field = request.header("authorization").trimmed();
    const qsizetype space = field.indexOf(' ');
    // The scheme is compared in lower case, so "Bearer abc" and "BEARER abc" both give "abc".
    if (space <= 0 || field.left(space).toLower() != "bearer")
        return {};
    return field.mid(space + 1).trimmed();
}

HttpReply text(int status, const QByteArray &body)
{
    HttpReply r;
    r.status = status;
    // Plain-text replies end with a line end.
    r.body = body + '\n';
    return r;
}

// The same address without its token: a path of this server, never another host (a path
// that begins with two slashes, or a backslash, would name one to a browser).
QByteArray withoutToken(const QUrl &url)
{
    // Both the encoded and the decoded path are checked, since either form could begin with two
    // slashes or a slash and a backslash.
    const QString path = url.path(QUrl::FullyEncoded);
    if (!path.startsWith(QLatin1Char('/')) || path.startsWith(QStringLiteral("//")) || path.startsWith(QStringLiteral("/\\"))
        || url.path().startsWith(QStringLiteral("//")) || url.path().startsWith(QStringLiteral("/\\")))
        return "/";
    QUrlQuery query(url);
    // Only token items are removed: "/?token=x&view=2" becomes "/?view=2", and "/?token=x" becomes
    // "/".
    query.removeAllQueryItems(QStringLiteral("token"));
    const QString rest = query.query(QUrl::FullyEncoded);
    return (rest.isEmpty() ? path : path + QLatin1Char('?') + rest).toUtf8();
}

} // namespace

BoardServer::BoardServer(BoardSnapshot &snapshot, QByteArray token, QObject *parent)
    : QObject(parent), m_snapshot(snapshot), m_token(std::move(token))
{
    if (!m_token.isEmpty())
        m_cookie = QCryptographicHash::hash("hk-board cookie\n" + m_token, QCryptographicHash::Sha256).toHex();
    m_pages.insert(QStringLiteral("/"), {QByteArrayLiteral("text/html; charset=utf-8"), resource(QStringLiteral("index.html"))});
    m_pages.insert(QStringLiteral("/board.css"), {QByteArrayLiteral("text/css; charset=utf-8"), resource(QStringLiteral("board.css"))});
    m_pages.insert(QStringLiteral("/board.js"), {QByteArrayLiteral("text/javascript; charset=utf-8"), resource(QStringLiteral("board.js"))});
}

QString BoardServer::tokenProblem(const QByteArray &token)
{
    // The message gives both the required length and the actual one.
    if (token.size() < MinimumTokenLength)
        return QStringLiteral("the token must be at least %1 characters long (it has %2); make one with e.g. "
                              "\"head -c 24 /dev/urandom | base64\"")
            .arg(MinimumTokenLength)
            .arg(token.size());
    return {};
}

void BoardServer::bind(GuardedTcpServer *front)
{
    front->setHandler([this](const HttpRequest &request) { return answer(request); });
}

qint64 BoardServer::waitOf(const QString &address) const
{
    const auto it = m_strikes.constFind(address);
    if (it == m_strikes.cend() || it->waitMs == 0)
        return 0;
    // The wait left is waitMs minus the time since the last strike, never below 0: with waitMs
    // 4000 and 1500 ms gone, 2500 ms are left.
    return std::max<qint64>(0, it->waitMs - it->last.elapsed());
}

void BoardServer::strike(const QString &address)
{
    // Addresses that no longer wait are forgotten when there are many.
    if (m_strikes.size() > 10'000)
        m_strikes.removeIf([this](const auto &entry) { return waitOf(entry.key()) == 0; });
    Strikes &s = m_strikes[address];
    // A quarter of an hour without a wrong token forgives the earlier ones.
    if (s.last.isValid() && s.last.elapsed() > qint64{15} * 60'000)
        s = Strikes{};
    ++s.count;
    s.last.start();
    // Strikes below FreeTries cost nothing. From then on the wait doubles, starting at one second:
    // 1000, 2000, 4000 ms and so on, with the shift stopping at 16 and the whole wait capped at
    // LongestWaitMs.
    s.waitMs = s.count < FreeTries ? 0 : std::min<qint64>(LongestWaitMs, qint64{1000} << std::min(s.count - FreeTries, 16));
}

HttpReply BoardServer::answer(const HttpRequest &request)
{
    if (request.method != "GET" && request.method != "HEAD") {
        HttpReply r = text(405, "Only GET and HEAD are answered here.");
        r.headers.emplace_back("Allow", "GET, HEAD");
        return r;
    }

    const QUrl url = QUrl::fromEncoded(request.target);
    const QString path = url.path();
    bool trusted = false;
    if (!m_token.isEmpty()) {
        const QString address = request.peer.toString();
        const QByteArray cookieGiven = cookieValue(request, CookieName);
        // A valid cookie skips the wait check, the query token, the bearer header and the strike
        // count.
        const bool cookie = !cookieGiven.isEmpty() && sameSecret(cookieGiven, m_cookie);
        if (!cookie) {
            // While an address waits, its tokens are not even compared.
            if (const qint64 wait = waitOf(address); wait > 0) {
                HttpReply r = text(429, "Too many wrong tokens from this address: wait, then try again.");
                // Retry-After is in whole seconds, rounded up: 2500 ms left gives 3.
                r.headers.emplace_back("Retry-After", QByteArray::number((wait + 999) / 1000));
                return r;
            }
            const QByteArray bearerGiven = bearerOf(request);
            const QString given = QUrlQuery(url).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
            // The query token is checked before the bearer header. A right one is answered with a
            // redirect that sets the cookie for a year (31536000 seconds).
            if (!given.isEmpty() && sameSecret(given.toUtf8(), m_token)) {
                m_strikes.remove(address);
                // The token leaves the address bar and the history at once.
                HttpReply r = text(303, "On to the same address without the token.");
                r.headers.emplace_back("Location", withoutToken(url));
                // HttpOnly keeps the cookie out of reach of scripts, and SameSite=Strict keeps it
                // off requests started by other sites.
                r.headers.emplace_back("Set-Cookie", CookieName.toByteArray() + '=' + m_cookie
                                                         + "; Path=/; Max-Age=31536000; HttpOnly; SameSite=Strict");
                r.trusted = true;
                return r;
            }
            const bool bearer = !bearerGiven.isEmpty() && sameSecret(bearerGiven, m_token);
            if (!bearer) {
                // Only a request that offered some credential counts as a strike, so a first visit
                // with none adds nothing.
                if (!given.isEmpty() || !bearerGiven.isEmpty() || !cookieGiven.isEmpty())
                    strike(address);
                HttpReply r = text(401, "This board needs its token.");
                r.headers.emplace_back("WWW-Authenticate", "Bearer");
                return r;
            }
            // A right bearer token clears the address's strikes, just as a right query token does.
            m_strikes.remove(address);
        }
        trusted = true;
    }

    HttpReply r;
    if (path == QLatin1String("/api/board")) {
        const QByteArray json = m_snapshot.json();
        // Until the snapshot has a first reading its JSON is empty, and the answer is 503.
        r = json.isEmpty() ? text(503, "The board has not been read from the database yet.")
                           : HttpReply{200, QByteArrayLiteral("application/json"), json, {}, false};
    } else if (path == QLatin1String("/healthz")) {
        r = m_snapshot.healthy() ? text(200, "ok") : text(503, "The database has not answered within the last interval.");
    } else if (const auto page = m_pages.constFind(path); page != m_pages.cend()) {
        r = HttpReply{200, page->type, page->body, {}, false};
    } else {
        r = text(404, "Not found.");
    }
    // With no token set, trusted stays false; otherwise every answer that gets this far is marked
    // trusted.
    r.trusted = trusted;
    return r;
}

} // namespace hk::board
