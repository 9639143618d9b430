#include "GuardedTcpServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace hk::board {

namespace {

// Answers a request that broke a limit and closes its connection. The HTTP server no longer
// hears the socket, so it never parses what was refused.
void refuse(QTcpSocket *socket, const char *statusLine)
{
    QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    socket->write(QByteArray("HTTP/1.1 ") + statusLine
                  + "\r\nConnection: close\r\nContent-Length: 0\r\nX-Content-Type-Options: nosniff\r\n\r\n");
    socket->disconnectFromHost();
}

// Watches one connection: the bytes and time of the request it is sending, and its idle time
// between requests. A request begins with its first bytes and ends with the first bytes of its
// answer.
class ConnectionGuard : public QObject
{
public:
    ConnectionGuard(QTcpSocket *socket, const GuardedTcpServer::Limits &limits)
        : QObject(socket), m_socket(socket), m_limits(limits)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &ConnectionGuard::expired);
        connect(socket, &QTcpSocket::readyRead, this, &ConnectionGuard::received);
        connect(socket, &QTcpSocket::bytesWritten, this, &ConnectionGuard::answered);
        m_timer.start(m_limits.requestTime);
    }

private:
    void received()
    {
        if (!m_inRequest) {
            m_inRequest = true;
            m_received = 0;
            m_timer.start(m_limits.requestTime);
        }
        // This runs before the HTTP server reads, so what is available is what just came.
        m_received += m_socket->bytesAvailable();
        if (m_received > m_limits.requestBytes) {
            m_timer.stop();
            refuse(m_socket, "431 Request Header Fields Too Large");
        }
    }

    void answered()
    {
        m_inRequest = false;
        m_timer.start(m_limits.idleTime);
    }

    void expired()
    {
        if (m_inRequest || m_socket->bytesAvailable() > 0)
            refuse(m_socket, "408 Request Timeout");
        else
            m_socket->disconnectFromHost();
    }

    QTcpSocket *m_socket;
    GuardedTcpServer::Limits m_limits;
    QTimer m_timer;
    bool m_inRequest = true;
    qint64 m_received = 0;
};

} // namespace

GuardedTcpServer::GuardedTcpServer(Limits limits, QObject *parent) : QTcpServer(parent), m_limits(limits) {}

void GuardedTcpServer::incomingConnection(qintptr handle)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    // What a request may hold stays in memory at most once: past this the socket stops
    // reading and the request runs into its deadline.
    socket->setReadBufferSize(m_limits.requestBytes + 1);
    if (m_open >= m_limits.connections) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        refuse(socket, "503 Service Unavailable");
        return;
    }
    ++m_open;
    connect(socket, &QObject::destroyed, this, [this] { --m_open; });
    new ConnectionGuard(socket, m_limits);
    addPendingConnection(socket);
}

} // namespace hk::board
