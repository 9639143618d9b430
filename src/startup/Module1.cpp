/*
 * Reads the housekeeping setup row and copies its BIR charge-slip flag into HousekeepingSetup,
 * running each statement as a numbered step of a guarded procedure.
 */
#include "Module1.h"

#include "Program.h"

#include "db/Connection.h"
#include "ui/GuardedProcedure.h"

namespace hk::startup {

void Load_HouseKeepingSetup()
{
    ui::GuardedProcedure p(QStringLiteral("in prjHousekeeping.Module1.Load_HouseKeepingSetup "));
    db::Sql statement;
    db::ResultSet rs;
    p.step(100, [&] { statement = db::Sql(QStringLiteral("Select * from HOUSEKEEPING..tbHouseKeepingSetup")); });
    p.step(102, [&] { rs = db::ResultSet(); });
    p.step(104, [&] { if (rs.isOpen()) rs.close(); });
    p.step(112, [&] { rs = program().connection().open(statement, db::OpenMode::Change); });
    // With no row the flag keeps its previous value; with several rows, only the first is read.
    if (p.test(114, [&] { return rs.rowCount() > 0; }))
        p.step(116, [&] {
            rs.moveFirst();
            program().HousekeepingSetup.isAllowBIRChargeslipSetting = rs.flag("isAllowBIRChargeslipSetting");
        });
    p.step(118, [&] { rs.close(); });
}

} // namespace hk::startup
