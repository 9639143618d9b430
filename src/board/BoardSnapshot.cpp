#include "BoardSnapshot.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/EmbeddedDatabase.h"
#include "core/RoomBoard.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <sys/stat.h>

#include <optional>
#include <utility>
#include <vector>

namespace hk::board {

namespace {

QString isoTime(const QDateTime &moment)
{
    return moment.toOffsetFromUtc(moment.offsetFromUtc()).toString(Qt::ISODate);
}

// The board without its closing brace, so each answer adds whether it is still fresh. A room's
// `since` is the database's own time, without a zone, since the database keeps none; `seconds`
// is its time in the state at `generated`, counted on the database's clock.
QByteArray boardJson(const QList<core::RoomBoard::Room> &rooms, qint64 agedSeconds, const QDateTime &generated,
                     std::chrono::milliseconds interval, int waitingTargetMinutes)
{
    QJsonArray list;
    for (const auto &room : rooms) {
        qint64 seconds = room.seconds;
        // A server procedure without its clock column: the board host's clock is all there is.
        if (seconds < 0 && room.since.isValid())
            seconds = room.since.secsTo(generated) - agedSeconds;
        list.append(QJsonObject{
            {QStringLiteral("room"), room.room},
            {QStringLiteral("station"), room.station},
            {QStringLiteral("state"), room.state},
            {QStringLiteral("since"), room.since.isValid() ? QJsonValue(room.since.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")))
                                                           : QJsonValue()},
            {QStringLiteral("seconds"), seconds >= 0 ? QJsonValue(double(std::max<qint64>(0, seconds + agedSeconds)))
                                                     : QJsonValue()}});
    }
    const QJsonObject board{{QStringLiteral("generated"), isoTime(generated)},
                            {QStringLiteral("refreshSeconds"), double(interval.count()) / 1000.0},
                            {QStringLiteral("waitingTargetMinutes"), waitingTargetMinutes},
                            {QStringLiteral("rooms"), list}};
    QByteArray json = QJsonDocument(board).toJson(QJsonDocument::Compact);
    json.chop(1);
    return json;
}

// Which files a data folder's databases are: a folder moved away and copied back has the same
// names on other files. Empty when any of them is missing.
using FileIdentity = std::vector<std::pair<quint64, quint64>>;

FileIdentity identityOf(const QString &folder)
{
    FileIdentity files;
    for (const QString &name : db::EmbeddedDatabase::databaseNames()) {
        struct stat info {};
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(name + QStringLiteral(".db")));
        if (::stat(path.constData(), &info) != 0)
            return {};
        files.emplace_back(quint64(info.st_dev), quint64(info.st_ino));
    }
    return files;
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

    void watch(const QString &folder) { m_folder = folder; }

    void start()
    {
        // The next read is due one interval after this one ended, so a read that takes longer
        // than the interval never runs back to back with the next.
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, &SnapshotReader::readOnce);
        readOnce();
    }

private:
    void readOnce()
    {
        QElapsedTimer took;
        took.start();
        try {
            if (m_connection && !m_folder.isEmpty() && identityOf(m_folder) != m_files) {
                // Replaced or gone: the open connection still reads the files that were there.
                m_connection.reset();
                m_version.reset();
            }
            if (!m_connection) {
                if (!m_files.empty() && identityOf(m_folder).empty())
                    // Opening would make a new demo hospital where the hospital's data was.
                    throw db::DbError(QStringLiteral("The data folder %1 no longer holds the hospital's databases.").arg(m_folder));
                m_connection = m_open();
                if (!m_folder.isEmpty())
                    m_files = identityOf(m_folder);
            }
            // Read before the board, so that a write made meanwhile is seen at the next round.
            const std::optional<qint64> version = m_connection->dataVersion();
            if (!version || version != m_version || !m_read.isValid()) {
                m_rooms = core::RoomBoard(*m_connection).rooms();
                m_read.start();
                m_version = version;
            }
            const QDateTime now = QDateTime::currentDateTime();
            const qint64 aged = m_read.elapsed() / 1000;
            QByteArray json = boardJson(m_rooms, aged, now, m_interval, m_target);
            const qint64 ms = took.elapsed();
            hand([json = std::move(json), ms](BoardSnapshot *s) { s->take(json, ms); });
        } catch (const db::DbError &e) {
            // Opened afresh on the next round: a dropped server connection heals by itself.
            m_connection.reset();
            hand([description = e.description()](BoardSnapshot *s) { s->fail(description); });
        } catch (const std::exception &e) {
            m_connection.reset();
            hand([description = QString::fromLocal8Bit(e.what())](BoardSnapshot *s) { s->fail(description); });
        }
        m_timer->start(m_interval);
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
    QString m_folder;
    FileIdentity m_files;
    QTimer *m_timer = nullptr;
    std::unique_ptr<db::Connection> m_connection;
    std::optional<qint64> m_version;
    QList<core::RoomBoard::Room> m_rooms;
    QElapsedTimer m_read; // since the rooms were last read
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

void BoardSnapshot::watchDataFolder(const QString &folder)
{
    SnapshotReader *reader = m_reader;
    QMetaObject::invokeMethod(reader, [reader, folder] { reader->watch(folder); }, Qt::QueuedConnection);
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
    return m_answered.isValid() && m_answered.elapsed() <= 2 * m_interval.count() + m_readMs;
}

void BoardSnapshot::take(const QByteArray &rooms, qint64 readMs)
{
    m_board = rooms;
    m_answered.start();
    // The longest recent round, fading slowly: one quick round after slow ones does not make
    // the next slow one late.
    m_readMs = std::max(readMs, m_readMs - m_readMs / 8);
    const bool wasFailing = std::exchange(m_failing, false);
    emit refreshed();
    if (wasFailing)
        emit recovered();
}

void BoardSnapshot::fail(const QString &description)
{
    if (!m_failing)
        emit failed(description);
    m_failing = true;
}

} // namespace hk::board
