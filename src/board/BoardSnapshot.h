#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QThread>

#include <chrono>
#include <functional>
#include <memory>

namespace hk::db {
class Connection;
}

namespace hk::board {

class SnapshotReader;

// The board as every client gets it. One reader, in a thread of its own with a connection of
// its own, reads the rooms one interval after its last read ended; every request is answered
// from the last read. So the database sees the same load for one display as for five hundred,
// and a slow database never holds a request. A database that tells when it was written to (the
// embedded one) is read again only after a write; the board's times still advance.
class BoardSnapshot : public QObject
{
    Q_OBJECT
public:
    // Opens the reader's connection; called in the reader's thread, again after a failure.
    using Opener = std::function<std::unique_ptr<db::Connection>()>;

    BoardSnapshot(Opener open, std::chrono::milliseconds interval, int waitingTargetMinutes, QObject *parent = nullptr);
    ~BoardSnapshot() override;

    // The embedded data folder the connection reads: when its files are replaced (moved away
    // and copied back, restored from a backup) the reader opens them afresh. Before start().
    void watchDataFolder(const QString &folder);

    // Reads at once, then one interval after each read.
    void start();

    // What /api/board sends: the last board read, with whether it is still fresh; empty until
    // the first read.
    QByteArray json() const;
    // The last read ended recently: within two intervals, plus the time that read took, so a
    // large hospital whose read takes longer than an interval is fresh all the same.
    bool healthy() const;
    std::chrono::milliseconds interval() const { return m_interval; }

signals:
    void refreshed();
    // Once per failure: not again until a read succeeded in between.
    void failed(const QString &description);
    // The first read that succeeded after a failure.
    void recovered();

private:
    friend class SnapshotReader;
    void take(const QByteArray &rooms, qint64 readMs);
    void fail(const QString &description);

    std::chrono::milliseconds m_interval;
    QThread m_thread;
    SnapshotReader *m_reader = nullptr;
    QByteArray m_board;      // the JSON object without its closing brace and freshness
    QElapsedTimer m_answered;
    qint64 m_readMs = 0;
    bool m_failing = false;
};

} // namespace hk::board
