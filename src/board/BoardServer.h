#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QHttpServerResponder>
#include <QList>

namespace hk::board {

class BoardSnapshot;

// The ward board over HTTP, read-only: the page with its style and script (built into the
// program), the board as JSON, and the health check. GET and HEAD only; nothing a request
// names reaches the file system. With a token, every request must carry it: as a bearer
// header, or once in the address (`?token=`), which sets a cookie and sends the browser on to
// the same address without it.
class BoardServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    // An empty token lets every request in.
    BoardServer(BoardSnapshot &snapshot, QByteArray token, QObject *parent = nullptr);

    static constexpr QByteArrayView CookieName{"hk_board"};

    // One answer, before it is written.
    struct Reply
    {
        QHttpServerResponder::StatusCode status = QHttpServerResponder::StatusCode::Ok;
        QByteArray type = QByteArrayLiteral("text/plain; charset=utf-8");
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;
    };

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    Reply answer(const QHttpServerRequest &request) const;

    struct Page
    {
        QByteArray type;
        QByteArray body;
    };

    BoardSnapshot &m_snapshot;
    QByteArray m_token;
    QByteArray m_cookie;        // the cookie's value: a digest of the token, never the token
    QHash<QString, Page> m_pages;
};

} // namespace hk::board
