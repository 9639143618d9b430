/*
 * Checks at start-up that the program's own tables and columns exist, and reads the hospital's
 * record. Each check selects named columns with where 1 = 0. It returns no rows, but it still
 * fails when a table or column is missing.
 */
#include "Hospital.h"

#include "db/Connection.h"
#include "db/DbError.h"

namespace hk::core::Hospital {

void checkOwnObjects(db::Connection &connection)
{
    static const char *const checks[] = {
        "Select EmployeeID from Housekeeping..tbHouseSupervisor where 1 = 0",
        "Select ExtraBedID from Housekeeping..tbHouseExtraBed where 1 = 0",
        "Select ChargeType, RefChargeID, DailyBillID from Housekeeping..tbHouseCharges where 1 = 0",
        "Select DateEnded from Housekeeping..tbHouseDefectiveRoom where 1 = 0",
    };
    for (const char *check : checks) {
        try {
            // The first failing check ends the loop. It is rethrown with a message that points to
            // the objects script, and it keeps the failing statement.
            connection.open(db::Sql(QString::fromLatin1(check)));
        } catch (const db::DbError &e) {
            throw db::DbError(QStringLiteral("The objects that the housekeeping program adds to the hospital's "
                                             "databases cannot be read: %1\n\n"
                                             "Run sqlserver/housekeeping-objects.sql once on the database server.")
                                  .arg(e.description()),
                              e.statement());
        }
    }
}

HospitalRecord record(db::Connection &connection)
{
    db::ResultSet rs =
        connection.open(db::Sql(QStringLiteral("Select * from PATIENT_DATA..tbhospitalinfo")), db::OpenMode::ReadForward);
    // With no row, the record holds three empty strings.
    if (rs.isEmpty())
        return {};
    return {rs.text(QStringLiteral("MTSServerName")), rs.text(QStringLiteral("Company")), rs.text(QStringLiteral("Address1"))};
}

} // namespace hk::core::Hospital
