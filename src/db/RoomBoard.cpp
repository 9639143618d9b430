/*
 * Builds the stored-procedure calls behind the board's room lists and reads the board itself into
 * Room records. The lists and the board are opened through the connection in Read mode, so every
 * row is fetched before the cursor loop in rooms() walks them.
 */
#include "RoomBoard.h"

#include "Connection.h"

namespace hk::db {

namespace {

// The embedded database gives its moments as text, the server as dates; both are local time.
QDateTime momentOf(const QVariant &value)
{
    // Null gives an invalid moment; text is tried as "2027-03-05 14:30:00" and then in ISO form,
    // and text matching neither also gives an invalid moment.
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    const QString text = value.toString().trimmed();
    QDateTime moment = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    return moment;
}

} // namespace

Sql RoomBoard::statement(List list)
{
    switch (list) {
    case List::RoomsCleaned:
        return Sql(QStringLiteral("Housekeeping..sp_House_RoomsCleaned {},{},{}"), {QStringLiteral("1"), QString(), QString()});
    case List::RoomsForCleaning:
        return Sql(QStringLiteral("Housekeeping..sp_House_RoomsClosed {}"), {QStringLiteral("2")});
    case List::DefectiveRooms:
        return Sql(QStringLiteral("Housekeeping..sp_House_DefectiveRooms{},{},{}"), {QStringLiteral("1"), QString(), QString()});
    case List::OnHoldRooms:
        // OnHoldRooms leaves the switch and takes the call after it, as does any value outside the
        // enum.
        break;
    }
    return Sql(QStringLiteral("Housekeeping..sp_House_OnHoldRoom {}, {},{}"), {QStringLiteral("1"), QString(), QString()});
}

Sql RoomBoard::roomsStatement()
{
    return Sql(QStringLiteral("Housekeeping..sp_House_RoomBoard"));
}

ResultSet RoomBoard::list(List list)
{
    return m_connection.open(statement(list), OpenMode::Read);
}

QList<RoomBoard::Room> RoomBoard::rooms()
{
    ResultSet rs = m_connection.open(roomsStatement(), OpenMode::Read);
    QList<Room> rooms;
    rooms.reserve(rs.rowCount());
    // The cursor starts on the first row and eof() ends the loop after the last; RoomID and
    // Station are trimmed, State is kept as read.
    for (; !rs.eof(); rs.moveNext())
        rooms.append({rs.text(QStringLiteral("RoomID")).trimmed(), rs.text(QStringLiteral("Station")).trimmed(),
                      rs.text(QStringLiteral("State")), momentOf(rs.value(QStringLiteral("Since")))});
    rs.close();
    return rooms;
}

} // namespace hk::db
