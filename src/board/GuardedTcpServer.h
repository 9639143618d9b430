#pragma once

#include <QTcpServer>

#include <chrono>

namespace hk::board {

// The listening socket of hk-board, in front of Qt's HTTP server, which in this version keeps
// reading a request of any size for as long as the client takes. Here a request may send at
// most `requestBytes` and must be whole within `requestTime`, an idle connection is closed
// after `idleTime`, and at most `connections` are open at once; a client over a limit gets a
// short answer and its connection is closed, while every other one goes on being served.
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
    };

    explicit GuardedTcpServer(Limits limits, QObject *parent = nullptr);

protected:
    void incomingConnection(qintptr handle) override;

private:
    Limits m_limits;
    int m_open = 0;
};

} // namespace hk::board
