/*
 * Loads one room with its station and accommodation descriptions, and stores a new status through
 * a stored procedure. The cached fields are updated only when the procedure reports exactly one
 * changed row.
 */
#include "clsRoom.h"

#include "db/Connection.h"
#include "db/DbError.h"

namespace hk::startup {

db::Connection &clsRoom::connection() const
{
    if (!m_connection)
        throw db::DbError(QStringLiteral("The room object has no connection."));
    return *m_connection;
}

bool clsRoom::LoadRoom(QString &RoomNumber)
{
    const db::ResultSet rs = connection().open(
        db::Sql(QStringLiteral("Select r.RoomID, r.Status, r.Remarks, s.Station, a.Accomodation "
                               "from Build_File..tbCoRoom r "
                               "left join Build_File..tbCoStation s on s.StationID = r.StationID "
                               "left join Build_File..tbCoAccomodation a on a.AccomodationID = r.AccomodationID "
                               "where r.RoomID = {}"),
                {RoomNumber.trimmed()}));
    // An unknown room leaves the previously loaded fields untouched.
    if (rs.isEmpty())
        return false;
    RoomID = rs.text("RoomID");
    RoomStatus = rs.text("Status");
    Remarks = rs.text("Remarks");
    Station.Description = rs.text("Station");
    Accomodation.Description = rs.text("Accomodation");
    return true;
}

bool clsRoom::UpdateStatus(const QString &StatusCode, const QString &NewRemarks)
{
    // Without a loaded room there is no row to change, so no statement runs.
    if (RoomID.isEmpty())
        return false;
    const db::ResultSet changed = connection().open(
        db::Sql(QStringLiteral("Housekeeping..sp_House_SaveRoomStatus {},{},{}"), {RoomID, StatusCode, NewRemarks}),
        db::OpenMode::ReadForward);
    // A missing result or a Changed value other than 1 leaves RoomStatus and Remarks as they were.
    if (changed.isEmpty() || changed.integer(QStringLiteral("Changed")) != 1)
        return false;
    RoomStatus = StatusCode;
    Remarks = NewRemarks;
    return true;
}

} // namespace hk::startup
