#include "RoomBoard.h"

#include "db/Connection.h"

#include <QTimeZone>

namespace hk::core {

namespace {

// The embedded database gives its moments as text, the server as dates; both are local time.
QDateTime momentOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    const QString text = value.toString().trimmed();
    // The embedded database's own form, read by hand: Qt's parser of a format is far slower,
    // and the ward board reads every room's moment each round.
    const auto digits = [&text](qsizetype at, qsizetype count) {
        int n = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9')
                return -1;
            n = n * 10 + int(c - u'0');
        }
        return n;
    };
    if (text.size() == 19 && text.at(4) == u'-' && text.at(7) == u'-' && text.at(10) == u' ' && text.at(13) == u':'
        && text.at(16) == u':') {
        const QDate date(digits(0, 4), digits(5, 2), digits(8, 2));
        const QTime time(digits(11, 2), digits(14, 2), digits(17, 2));
        // The zone looked up once: a local time made through the C library checks the zone
        // file each time.
        static const QTimeZone local = QTimeZone::systemTimeZone();
        if (date.isValid() && time.isValid())
            return QDateTime(date, time, local);
    }
    QDateTime moment = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    return moment;
}

// Both moments as the database wrote them, without a zone: their difference is wall-clock time.
qint64 secondsBetween(const QDateTime &from, const QDateTime &to)
{
    if (!from.isValid() || !to.isValid())
        return -1;
    return (to.date().toJulianDay() - from.date().toJulianDay()) * 86400 + from.time().secsTo(to.time());
}

} // namespace

db::Sql RoomBoard::statement(List list)
{
    switch (list) {
    case List::RoomsCleaned:
        return db::Sql(QStringLiteral("Housekeeping..sp_House_RoomsCleaned {},{},{}"), {QStringLiteral("1"), QString(), QString()});
    case List::RoomsForCleaning:
        return db::Sql(QStringLiteral("Housekeeping..sp_House_RoomsClosed {}"), {QStringLiteral("2")});
    case List::DefectiveRooms:
        return db::Sql(QStringLiteral("Housekeeping..sp_House_DefectiveRooms{},{},{}"), {QStringLiteral("1"), QString(), QString()});
    case List::OnHoldRooms:
        break;
    }
    return db::Sql(QStringLiteral("Housekeeping..sp_House_OnHoldRoom {}, {},{}"), {QStringLiteral("1"), QString(), QString()});
}

db::Sql RoomBoard::roomsStatement()
{
    return db::Sql(QStringLiteral("Housekeeping..sp_House_RoomBoard"));
}

db::ResultSet RoomBoard::list(List list)
{
    return m_connection.open(statement(list), db::OpenMode::Read);
}

QList<RoomBoard::Room> RoomBoard::rooms()
{
    db::ResultSet rs = m_connection.open(roomsStatement(), db::OpenMode::Read);
    QList<Room> rooms;
    rooms.reserve(rs.rowCount());
    // Each column found once: the board reads every room of the hospital each round.
    const int roomColumn = rs.requireColumn(QStringLiteral("RoomID"));
    const int stationColumn = rs.requireColumn(QStringLiteral("Station"));
    const int stateColumn = rs.requireColumn(QStringLiteral("State"));
    const int sinceColumn = rs.requireColumn(QStringLiteral("Since"));
    // A server whose procedure predates the clock column: the age is then left to the reader.
    const int nowColumn = rs.columnIndex(QStringLiteral("Now"));
    // One statement, one moment: the clock is read once for all its rows.
    const QDateTime now = nowColumn < 0 || rs.eof() ? QDateTime() : momentOf(rs.value(nowColumn));
    for (; !rs.eof(); rs.moveNext()) {
        const QDateTime since = momentOf(rs.value(sinceColumn));
        rooms.append({rs.text(roomColumn).trimmed(), rs.text(stationColumn).trimmed(), rs.text(stateColumn), since,
                      now.isValid() ? secondsBetween(since, now) : -1});
    }
    rs.close();
    return rooms;
}

} // namespace hk::core
