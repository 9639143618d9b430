#pragma once

#include "GuardedTcpServer.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>

namespace hk::board {

class BoardSnapshot;

// The ward board over HTTP, read-only: the page with its style and script (built into the
// program), the board as JSON, and the health check. GET and HEAD only; nothing a request
// names reaches the file system. With a token, every request must carry it: as a bearer
// header, or once in the address (`?token=`), which sets a cookie and sends the browser on to
// the same address without it. Wrong tokens from one address are answered ever more slowly.
class BoardServer : public QObject
{
    Q_OBJECT
public:
    // An empty token lets every request in.
    BoardServer(BoardSnapshot &snapshot, QByteArray token, QObject *parent = nullptr);

    static constexpr QByteArrayView CookieName{"hk_board"};
    // The shortest token a board starts with: shorter ones can be guessed.
    static constexpr qsizetype MinimumTokenLength = 16;
    // Wrong tokens an address may give before it has to wait, and how long it waits at most.
    static constexpr int FreeTries = 5;
    static constexpr qint64 LongestWaitMs = 60'000;

    // Why a token cannot be used, or empty when it can.
    static QString tokenProblem(const QByteArray &token);

    // Answers the requests of `front` from now on.
    void bind(GuardedTcpServer *front);

    HttpReply answer(const HttpRequest &request);

private:
    // Counts a wrong token of `address`; true once it has to wait.
    void strike(const QString &address);
    qint64 waitOf(const QString &address) const;

    struct Page
    {
        QByteArray type;
        QByteArray body;
    };

    // Wrong tokens of one client address.
    struct Strikes
    {
        int count = 0;
        QElapsedTimer last;
        qint64 waitMs = 0;
    };

    BoardSnapshot &m_snapshot;
    QByteArray m_token;
    QByteArray m_cookie;        // the cookie's value: a digest of the token, never the token
    QHash<QString, Page> m_pages;
    QHash<QString, Strikes> m_strikes;
};

} // namespace hk::board
