/*
 * Builds the read-only queries behind the room screens. The three static builders return a
 * statement for the caller to open. Every other method opens one procedure or query on the shared
 * connection in read mode and returns its result set. Arguments fill the db::Sql placeholders in
 * the order the procedure takes them.
 */
#include "RoomLists.h"

#include "db/Connection.h"

namespace hk::core {

namespace {

// The log procedure's name ends in a space, so that placeholders appended right after it stay
// apart from the name. The three log methods share this name.
const QString logProcedure = QStringLiteral("Housekeeping..spHouse_HouseKeepingLog_Per_RoomID ");

} // namespace

// This statement names the description column ItemDescription, while branch() names the same
// column ItemDesc, so callers must read the column by the name their builder uses.
db::Sql RoomLists::stationBranch()
{
    return db::Sql(QStringLiteral("Select StationID AS Code, Station AS ItemDescription FROM Build_File..tbCoStation "
                                  "ORDER BY Station"));
}

db::Sql RoomLists::accomodationBranch()
{
    return db::Sql(QStringLiteral("Select AccomodationID AS Code, Accomodation AS ItemDescription FROM "
                                  "Build_File..tbCoAccomodation ORDER BY Accomodation"));
}

db::Sql RoomLists::branch(Branch which)
{
    // Services breaks out of the switch and takes the service statement below. Any value outside
    // the three cases takes that statement too.
    switch (which) {
    case Branch::Stations:
        return db::Sql(
            QStringLiteral("Select StationID AS Code, Station AS ItemDesc FROM Build_File..tbCoStation ORDER BY Station"));
    case Branch::Accomodations:
        return db::Sql(QStringLiteral(
            "Select AccomodationID AS Code, Accomodation AS ItemDesc FROM Build_File..tbCoAccomodation ORDER BY Accomodation"));
    case Branch::Services:
        break;
    }
    return db::Sql(QStringLiteral("Select ServiceID AS Code, Service AS ItemDesc FROM Build_File..tbCoService ORDER BY Service"));
}

db::ResultSet RoomLists::admissionRooms(const QString &station, const QString &accomodation, const QString &room,
                                        bool all) const
{
    // The last argument goes as "Y" when all is set and "N" otherwise, after the station,
    // accommodation and room.
    return m_connection.open(db::Sql(QStringLiteral("Patient_Data..sp_Adm_LoadRooms {},{},{},{}"),
                                     {station, accomodation, room, all ? QStringLiteral("Y") : QStringLiteral("N")}),
                             db::OpenMode::Read);
}

db::ResultSet RoomLists::roomsOfBranch(const QString &mode, const QString &code) const
{
    return m_connection.open(db::Sql(QStringLiteral("Housekeeping..sp_House_SearchRoom {},{}"), {mode, code}),
                             db::OpenMode::Read);
}

db::ResultSet RoomLists::closedRooms() const
{
    return m_connection.open(db::Sql(QStringLiteral("Housekeeping..sp_House_RoomsClosed {}"), {QStringLiteral("1")}),
                             db::OpenMode::Read);
}

db::ResultSet RoomLists::availability(const QString &mode, const QString &room) const
{
    return m_connection.open(db::Sql(QStringLiteral("Housekeeping..sp_House_RoomAvailability {},{}"), {mode, room}),
                             db::OpenMode::Read);
}

db::ResultSet RoomLists::readyForOccupancy() const
{
    return m_connection.open(db::Sql(QStringLiteral("Housekeeping..sp_House_RoomforOccupancy")), db::OpenMode::Read);
}

db::ResultSet RoomLists::logRooms(const QString &mode, const QString &room) const
{
    // Trims the name's trailing space and adds one of its own. The last two arguments go as empty
    // values, so only the mode and the room select.
    return m_connection.open(db::Sql(logProcedure.trimmed() + QStringLiteral(" {},{},{},{}"), {mode, room, {}, {}}),
                             db::OpenMode::Read);
}

db::ResultSet RoomLists::logRecord(const QString &room) const
{
    // Mode "2" reads one room's record, with the two day arguments left empty.
    return m_connection.open(db::Sql(logProcedure + QStringLiteral("{},{}, {},{}"), {QStringLiteral("2"), room, {}, {}}),
                             db::OpenMode::Read);
}

db::ResultSet RoomLists::logHistory(const QString &room, const QString &from, const QString &to) const
{
    // Mode "3" bounds the history by the two days, which go as given, with no check of their
    // format.
    return m_connection.open(db::Sql(logProcedure + QStringLiteral("{},{},{},{}"), {QStringLiteral("3"), room, from, to}),
                             db::OpenMode::Read);
}

db::ResultSet RoomLists::timeline(const QString &room) const
{
    return m_connection.open(db::Sql(QStringLiteral("Housekeeping..sp_House_RoomTimeline {}"), {room}), db::OpenMode::Read);
}

db::ResultSet RoomLists::stationTurnaround(const QString &from, const QString &to) const
{
    return m_connection.open(db::Sql(QStringLiteral("Housekeeping..sp_House_StationTurnaround {},{}"), {from, to}),
                             db::OpenMode::Read);
}

} // namespace hk::core
