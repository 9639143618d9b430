#pragma once

#include <QByteArray>
#include <QDateTime>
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
// its own, reads the rooms once per interval; every request is answered from the last read.
// So the database sees the same load for one display as for five hundred, and a slow database
// never holds a request.
class BoardSnapshot : public QObject
{
    Q_OBJECT
public:
    // Opens the reader's connection; called in the reader's thread, again after a failure.
    using Opener = std::function<std::unique_ptr<db::Connection>()>;

    BoardSnapshot(Opener open, std::chrono::milliseconds interval, int waitingTargetMinutes, QObject *parent = nullptr);
    ~BoardSnapshot() override;

    // Reads at once, then once per interval.
    void start();

    // What /api/board sends: the last board read, with whether the database still answers;
    // empty until the first read.
    QByteArray json() const;
    // The database answered within the last interval (with one interval's grace for the read
    // itself).
    bool healthy() const;
    std::chrono::milliseconds interval() const { return m_interval; }

signals:
    void refreshed();
    // Once per failure: not again until a read succeeded in between.
    void failed(const QString &description);

private:
    friend class SnapshotReader;
    void take(const QByteArray &rooms, const QDateTime &at);
    void fail(const QString &description);

    std::chrono::milliseconds m_interval;
    QThread m_thread;
    SnapshotReader *m_reader = nullptr;
    QByteArray m_board;      // the JSON object without its closing brace and freshness
    QDateTime m_answered;
    bool m_failing = false;
};

} // namespace hk::board
