#include "BoardSnapshot.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/RoomBoard.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace hk::board {

namespace {

QString isoTime(const QDateTime &moment)
{
    return moment.toOffsetFromUtc(moment.offsetFromUtc()).toString(Qt::ISODate);
}

// The board without its closing brace, so each answer adds whether it is still fresh.
QByteArray boardJson(const QList<db::RoomBoard::Room> &rooms, const QDateTime &generated,
                     std::chrono::milliseconds interval, int waitingTargetMinutes)
{
    QJsonArray list;
    for (const auto &room : rooms)
        list.append(QJsonObject{{QStringLiteral("room"), room.room},
                                {QStringLiteral("station"), room.station},
                                {QStringLiteral("state"), room.state},
                                {QStringLiteral("since"), room.since.isValid() ? QJsonValue(isoTime(room.since)) : QJsonValue()}});
    const QJsonObject board{{QStringLiteral("generated"), isoTime(generated)},
                            {QStringLiteral("refreshSeconds"), double(interval.count()) / 1000.0},
                            {QStringLiteral("waitingTargetMinutes"), waitingTargetMinutes},
                            {QStringLiteral("rooms"), list}};
    QByteArray json = QJsonDocument(board).toJson(QJsonDocument::Compact);
    json.chop(1);
    return json;
}

} // namespace

// Lives in the snapshot's thread with the connection it opened there, and hands each read to
// the snapshot in the snapshot's own thread.
class SnapshotReader : public QObject
{
public:
    SnapshotReader(BoardSnapshot *owner, BoardSnapshot::Opener open, std::chrono::milliseconds interval,
                   int waitingTargetMinutes)
        : m_owner(owner), m_open(std::move(open)), m_interval(interval), m_target(waitingTargetMinutes)
    {
    }

    void start()
    {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &SnapshotReader::readOnce);
        timer->start(m_interval);
        readOnce();
    }

private:
    void readOnce()
    {
        try {
            if (!m_connection)
                m_connection = m_open();
            const QList<db::RoomBoard::Room> rooms = db::RoomBoard(*m_connection).rooms();
            const QDateTime now = QDateTime::currentDateTime();
            hand([json = boardJson(rooms, now, m_interval, m_target), now](BoardSnapshot *s) { s->take(json, now); });
        } catch (const db::DbError &e) {
            // Opened afresh on the next round: a dropped server connection heals by itself.
            m_connection.reset();
            hand([description = e.description()](BoardSnapshot *s) { s->fail(description); });
        } catch (const std::exception &e) {
            m_connection.reset();
            hand([description = QString::fromLocal8Bit(e.what())](BoardSnapshot *s) { s->fail(description); });
        }
    }

    template <typename Step>
    void hand(Step step)
    {
        BoardSnapshot *owner = m_owner;
        QMetaObject::invokeMethod(owner, [owner, step = std::move(step)] { step(owner); }, Qt::QueuedConnection);
    }

    BoardSnapshot *m_owner;
    BoardSnapshot::Opener m_open;
    std::chrono::milliseconds m_interval;
    int m_target;
    std::unique_ptr<db::Connection> m_connection;
};

BoardSnapshot::BoardSnapshot(Opener open, std::chrono::milliseconds interval, int waitingTargetMinutes, QObject *parent)
    : QObject(parent), m_interval(interval)
{
    auto *reader = new SnapshotReader(this, std::move(open), interval, waitingTargetMinutes);
    reader->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, reader, &QObject::deleteLater);
    m_thread.setObjectName(QStringLiteral("board reader"));
    m_thread.start();
    m_reader = reader;
}

BoardSnapshot::~BoardSnapshot()
{
    m_thread.quit();
    m_thread.wait();
}

void BoardSnapshot::start()
{
    SnapshotReader *reader = m_reader;
    QMetaObject::invokeMethod(reader, [reader] { reader->start(); }, Qt::QueuedConnection);
}

QByteArray BoardSnapshot::json() const
{
    if (m_board.isEmpty())
        return {};
    return m_board + (healthy() ? QByteArrayLiteral(",\"fresh\":true}") : QByteArrayLiteral(",\"fresh\":false}"));
}

bool BoardSnapshot::healthy() const
{
    return m_answered.isValid() && m_answered.msecsTo(QDateTime::currentDateTime()) <= 2 * m_interval.count();
}

void BoardSnapshot::take(const QByteArray &rooms, const QDateTime &at)
{
    m_board = rooms;
    m_answered = at;
    m_failing = false;
    emit refreshed();
}

void BoardSnapshot::fail(const QString &description)
{
    if (!m_failing)
        emit failed(description);
    m_failing = true;
}

} // namespace hk::board
