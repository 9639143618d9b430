/*
 * Holds the fixed catalogue of rights and tests one user's rights against it. The catalogue is
 * built on the first call and then shared. Each entry maps a flag column of
 * Housekeeping..tbUserSettings to its group, caption and frame commands. UserRights reopens the
 * user's row on every holds() call, so a change in the database takes effect at the next check.
 */
#include "Rights.h"

#include "db/Connection.h"

namespace hk::core {

const QList<Right> &rightsCatalogue()
{
    using G = Right::Governs;
    // An entry with an empty command list governs no frame command. Its flag is still stored and
    // can be asked through require().
    static const QList<Right> catalogue{
        {"File", "Search Room", "SR", G::Enabled, {"mnuSearchRoom", "btnRoomSearch"}},
        {"File", "Charge Linen", "CL", G::Enabled, {"mnuChargeLinen", "btnChargeLinen"}},
        {"File", "Close Room", "CR", G::Enabled, {"mnuCloseRoom"}},
        {"File", "Rooms for Occupancy", "RO", G::Enabled, {"mnuRoomsForOccupancy"}},
        // The diagnoses of the patients with a discharge notice are theirs to see.
        {"File", "With Discharge Notice", "DN", G::Enabled, {"mnuDischargeNotice", "mnuRptDischargeWithDiagnosis"}},
        {"Viewing", "Room Availabilty", "RoomAvail", G::Enabled, {"mnuRoomAvailability"}},
        {"Viewing", "Room Status", "RoomStat", G::Enabled, {"mnuRoomStatus", "btnRoomStatus"}},
        {"Viewing", "Recent Admission", "RecentAdm", G::Enabled, {"mnuRecentAdmission"}},
        {"File Maintenance", "Cancellation", "Cancellation", G::Enabled, {"mnuCancellation"}},
        {"File Maintenance", "Reprint ChargeSlip", "Reprint", G::Enabled, {"mnuReprintChargeSlip"}},
        {"File Maintenance", "Update Room Status", "UpdateRoom", G::Enabled, {"mnuUpdateRoomStatus"}},
        {"Reprot", "Room Availability", "RA", G::Enabled, {"mnuRptRoomsAvailability"}},
        {"Reprot", "Rooms Cleaned", "RC", G::Enabled, {"mnuRptRoomsCleaned"}},
        {"Reprot", "Rooms Closed", "RoomsCleaned", G::Enabled, {}},
        {"Reprot", "Defective Rooms", "Defective", G::Enabled, {"mnuRptDefectiveRooms"}},
        {"Reprot", "Income Report", "Income", G::Enabled, {"mnuRptIncome"}},
        {"Communication", "Rooms For Cleaning", "Cleaning", G::Visible, {"mnuRoomForCleaning"}},
        {"Communication", "Engineering", "Engineering", G::Enabled, {"mnuActivateDefectiveRoom"}},
        {"Communication", "Activate Room", "Activateroom", G::Enabled, {}},
        {"Others", "Room Log", "RoomLog", G::Visible, {"mnuRoomLog", "mnuRoomTurnaround"}},
        {"Others", "Check List", "CheckList", G::Visible, {"mnuRoomCheckList"}},
    };
    return catalogue;
}

UserRights::UserRights(db::Connection &connection, QString employeeCode)
    : m_connection(connection), m_employeeCode(std::move(employeeCode))
{
}

db::Sql UserRights::statement(const QString &employeeCode)
{
    return db::Sql(QStringLiteral("select * from Housekeeping..tbUserSettings where EmployeeID = {} "), {employeeCode});
}

bool UserRights::holds(const QString &column) const
{
    // The row is read again on every call. An empty result holds every right; otherwise the
    // column's flag decides.
    const db::ResultSet row = m_connection.open(statement(m_employeeCode), db::OpenMode::ReadForward);
    return row.isEmpty() || row.flag(column);
}

Verdict UserRights::require(const QString &column) const
{
    if (holds(column))
        return std::nullopt;
    QString caption = column;
    // The loop has no break, so the last matching entry names the right, and an unknown column is
    // shown as its own name. For example, require("RoomsCleaned") names "Rooms Closed", not "Rooms
    // Cleaned".
    for (const Right &right : rightsCatalogue())
        if (right.column == column)
            caption = right.caption;
    return Refusal{QStringLiteral("This needs the \"%1\" right, which you do not have.").arg(caption)};
}

} // namespace hk::core
