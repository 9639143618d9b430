#include "tst_everystatement.h"

#include "db/DbError.h"
#include "startup/modFunctions.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace hk::db;
using hk::test::TestDatabase;

namespace {

QString enciphered(const QString &code)
{
    return hk::startup::modFunctions::CryptText("E", hk::startup::modFunctions::cipherKey(), code);
}

} // namespace

void TestEveryStatement::runs_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("values");
    // The columns the screen reads; empty for statements whose rows are not read.
    QTest::addColumn<QStringList>("columns");

    // Start-up and the log-in.
    QTest::newRow("hospital record") << "Select * from PATIENT_DATA..tbhospitalinfo" << QStringList{}
                                     << QStringList{"MTSServerName", "Company", "Address1"};
    QTest::newRow("setup flag") << "Select * from HOUSEKEEPING..tbHouseKeepingSetup" << QStringList{}
                                << QStringList{"isAllowBIRChargeslipSetting"};
    QTest::newRow("log-in") << "Select EmployeeID, LastName, FirstName, MiddleName from Password..tbPasswordMain "
                               "where EmployeeID = {} and Password = {} and DepartmentID = {} and Status = 'A'"
                            << QStringList{"HK001", enciphered("1234"), "HK"}
                            << QStringList{"EmployeeID", "LastName", "FirstName", "MiddleName"};
    QTest::newRow("supervisor gate") << "Select s.EmployeeID from Housekeeping..tbHouseSupervisor s "
                                        "inner join Password..tbPasswordMain p on p.EmployeeID = s.EmployeeID "
                                        "where p.EmployeeID = {} and p.Password = {} and p.Status = 'A'"
                                     << QStringList{"HK001", enciphered("1234")} << QStringList{"EmployeeID"};
    // The sign-off.
    QTest::newRow("sign-off") << "Housekeeping..sp_Check_User_Department_Access {},{}"
                              << QStringList{"HK001", enciphered("1234")}
                              << QStringList{"Lastname", "Firstname", "MiddleName"};
    // The rights and the polls.
    QTest::newRow("rights") << "select * from Housekeeping..tbUserSettings where EmployeeID = {} " << QStringList{"HK001"}
                            << QStringList{"SR", "CL", "CR", "RO", "DN", "RoomAvail", "RoomStat", "RecentAdm",
                                           "Cancellation", "Reprint", "UpdateRoom", "RA", "RC", "Defective", "Income",
                                           "Cleaning", "Engineering", "RoomLog", "CheckList", "RoomsCleaned"};
    QTest::newRow("rooms to activate") << "Housekeeping..sp_House_LoadActivateRoomCount" << QStringList{}
                                       << QStringList{"reccount"};
    QTest::newRow("rooms for cleaning poll") << "Housekeeping..sp_House_RoomForCleaning {},{}" << QStringList{"1", ""}
                                             << QStringList{};
    QTest::newRow("nurse requests pending") << "Housekeeping..sp_Housekeeping_CheckPending" << QStringList{}
                                            << QStringList{"TotalPending"};
    QTest::newRow("nurse requests") << "Housekeeping..sp_Housekeeping_Communication" << QStringList{} << QStringList{};
    QTest::newRow("post charges check")
        << "SELECT * FROM STATION..tbNurseDischargeNotice WHERE IdNum = {} AND (billeddate is null)"
        << QStringList{"A0001"} << QStringList{};
    // The search components.
    QTest::newRow("room object") << "Select r.RoomID, r.Status, r.Remarks, s.Station, a.Accomodation "
                                    "from Build_File..tbCoRoom r "
                                    "left join Build_File..tbCoStation s on s.StationID = r.StationID "
                                    "left join Build_File..tbCoAccomodation a on a.AccomodationID = r.AccomodationID "
                                    "where r.RoomID = {}"
                                 << QStringList{"101"}
                                 << QStringList{"RoomID", "Status", "Remarks", "Station", "Accomodation"};
    QTest::newRow("room status store") << "Update Build_File..tbCoRoom set Status = {}, Remarks = {} where RoomID = {}"
                                       << QStringList{"A", "it's fine", "101"} << QStringList{};
    QTest::newRow("admission") << "Select p.IDNum, p.HospNum, p.AdmDate, p.RoomID, a.RoomClassID, "
                                  "m.LastName, m.FirstName, m.MiddleName "
                                  "from PATIENT_DATA..tbPatient p "
                                  "inner join PATIENT_DATA..tbMaster m on m.HospNum = p.HospNum "
                                  "left join Build_File..tbCoRoom r on r.RoomID = p.RoomID "
                                  "left join Build_File..tbCoAccomodation a on a.AccomodationID = r.AccomodationID "
                                  "where p.IDNum = {} order by p.AdmDate desc"
                               << QStringList{"A0001"}
                               << QStringList{"IDNum", "HospNum", "AdmDate", "RoomID", "RoomClassID", "LastName",
                                              "FirstName", "MiddleName"};
}

void TestEveryStatement::runs()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, values);
    QFETCH(QStringList, columns);
    static TestDatabase db(TestDatabase::Seed::Demo);
    try {
        const ResultSet rs = db.connection().open(Sql(pattern, values));
        for (const QString &column : columns)
            QVERIFY2(rs.columnIndex(column) >= 0, qPrintable(column + " missing from " + rs.columns().join(',')));
    } catch (const DbError &e) {
        QFAIL(qPrintable(e.description() + "\n" + e.statement()));
    }
}
