#pragma once

#include "core/Polls.h"
#include "db/Sql.h"

#include <QDate>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace hk::db {
class Connection;
}

namespace hk::mainwindow {

using core::PendingPoll;
using core::readCommunication;
using core::readDischarges;
using core::readPending;
using core::RoomsPoll;

// Runs the frame's polls on a thread of its own, on a connection of its own, and hands what
// they read to the frame by queued signals. Once a second it looks whether another connection
// has written (or the day has turned, for the rooms whose hold ends); only then are the
// polls' statements sent. A back end that cannot tell has them sent every second. A poll runs
// to its end before the next one starts, so a slow database never has a poll started twice.
class PollWorker : public QObject
{
    Q_OBJECT
public:
    using Opener = std::function<std::unique_ptr<db::Connection>()>;
    enum Poll { Rooms = 1, Discharges = 2, Pending = 4 };

    // `rights` is the logged-in user's rights statement.
    PollWorker(Opener opener, db::Sql rights);
    ~PollWorker() override;

    // From any thread: the polls of `which` run as soon as the worker is free, whatever the
    // database did; asking again before they ran asks nothing more.
    void ask(int which);

    // On the worker's thread: opens the connection and starts the ticks; closes both.
    void open();
    void close();
    // After a failure was reported, the ticks rest until the frame says go on.
    void resume();

signals:
    void roomsRead(hk::core::RoomsPoll poll);
    void dischargesRead(bool waiting);
    void pendingRead(hk::core::PendingPoll poll);
    void failed(const QString &description);

private:
    void runAsked();
    void tick();
    // Runs the asked polls, and with `lookForChanges` all of them when the database changed.
    void run(bool lookForChanges);

    Opener m_opener;
    const db::Sql m_rights;
    std::unique_ptr<db::Connection> m_connection;
    QTimer *m_ticks = nullptr;
    std::atomic<int> m_asked{0};
    std::optional<qint64> m_seenVersion;
    QDate m_seenDay;
};

} // namespace hk::mainwindow

Q_DECLARE_METATYPE(hk::core::RoomsPoll)
Q_DECLARE_METATYPE(hk::core::PendingPoll)
