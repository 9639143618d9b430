/*
 * Runs the closed-bill report from the main window's button and checks the header lines and table
 * rows it renders. Each test builds a ReportFixture and may seed rows or change the hospital info.
 * It then calls runClosedBillReport, which points the program folder at the shipped reports,
 * triggers the button inside a frame and passes out the report the frame shows.
 */
#include "tst_closedbills.h"

#include "ReportFixture.h"

#include "mainwindow/MDIHousekeeping.h"
#include "reports/Report.h"
#include "support/ScreenDrivers.h"
#include "ui/MsgBox.h"

#include <QAction>
#include <QTest>

using hk::test::TestDatabase;

namespace {

// A click on the main window's "Closed Bill" button.
void runClosedBillReport(ReportFixture &f, std::shared_ptr<hk::reports::Report> &report)
{
    // The shipped Reports folder, so the real closed-bill definition is read rather than one a
    // test writes.
    f.values().programFolder = QFINDTESTDATA("../../reports");
    // Created before the trigger, so any message box the command raises is recorded. On failure,
    // the check below prints the boxes' texts.
    hk::ui::MsgBoxScript boxes;
    hk::mainwindow::MDIHousekeeping frame;
    f.values().mdiArea = frame.mdiArea();
    frame.btnClosedBill->trigger();
    QVERIFY2(boxes.shown().isEmpty(), qPrintable(boxes.texts().join('\n')));
    report = hk::test::shownReport();
    // Cleared before the local frame is destroyed at the end of this helper, so the program keeps
    // no pointer to its MDI area.
    f.values().mdiArea = nullptr;
    QVERIFY(report);
}

} // namespace

void TestClosedBills::listsBilledAdmissionsByStation()
{
    ReportFixture f;
    // Four admissions: two billed and discharged, one billed but not discharged and marked
    // confidential, and one never billed. The unbilled one must not appear, and the confidential
    // one prints its name masked.
    f.database().seed({
        "INSERT INTO Build_File.tbCoRoomClass (RoomClassID, RoomClass) VALUES ('A', 'CLASS A')",
        "INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, RoomClassID) VALUES ('PRV', 'PRIVATE', 'A')",
        "INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES ('10', 'EAST WING'), ('20', 'WEST WING')",
        "INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID) VALUES ('101', '10', 'PRV'), ('201', '20', 'PRV')",
        "INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES "
        "('1000001', 'DELA CRUZ', 'JUAN', 'SANTOS'), ('1000002', 'REYES', 'MARIA', NULL), "
        "('1000003', 'LIM', 'ANA', 'GO'), ('1000004', 'TAN', 'JOSE', '')",
        "INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, BillingDate) VALUES "
        "('0400001', '1000001', '2024-03-01 08:00:00', '2024-03-05 10:00:00', '101', '2024-03-05 08:00:00'), "
        "('0400002', '1000002', '2024-03-02 09:00:00', '2024-03-04 11:00:00', '201', '2024-03-04 09:30:00'), "
        "('0400003', '1000003', '2024-03-03 10:00:00', NULL, '101', '2024-03-06 07:00:00'), "
        "('0400004', '1000004', '2024-03-04 12:00:00', NULL, '201', NULL)",
        "INSERT INTO PATIENT_DATA.tbPatient2 (IDNum, Confidential) VALUES ('0400003', 1)",
        "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Amount) VALUES "
        "('0400001', '2024-03-02', 'RB', 'PRV', 1500.5), ('0400001', '2024-03-03', 'HK', 'L01', 200), "
        "('0400003', '2024-03-04', 'HK', 'L01', 99.5), ('0400004', '2024-03-05', 'HK', 'L01', 10)"});
    std::shared_ptr<hk::reports::Report> report;
    runClosedBillReport(f, report);

    const QStringList header = headerLines(report->document().body());
    // The first three header lines are fixed text. The fourth carries the moment of the run, so
    // only its start is compared.
    QCOMPARE(header.mid(0, 3), QStringList({"Elmbriar General Hospital", "Varnock Road, Elmbriar City", "ADMISSIONS WITH CLOSED BILLS"}));
    QVERIFY2(header.value(3).startsWith("As of "), qPrintable(header.value(3)));
    // The East Wing total adds 1,500.50 + 200 for the first admission and 99.50 for the third,
    // giving 1,800.00. The unbilled admission's charge of 10 is left out. The West Wing admission
    // has no charges and shows 0.00. The empty cell is the missing discharge date.
    QCOMPARE(tableRows(report->document().body()),
             QStringList({"EAST WING",
                          "0400001|1000001|DELA CRUZ, JUAN SANTOS|101|03/01/2024|03/05/2024|03/05/2024|1,700.50",
                          "0400003|1000003|***, ***|101|03/03/2024||03/06/2024|99.50",
                          "2 admission(s)|1,800.00",
                          "WEST WING",
                          "0400002|1000002|REYES, MARIA|201|03/02/2024|03/04/2024|03/04/2024|0.00",
                          "1 admission(s)|0.00",
                          "Grand total: 3 admission(s)|1,800.00"}));
}

void TestClosedBills::showsTheDemoHospitalsClosedBills()
{
    // Demo data, with counts unknown to the test, so the report is checked against a count taken
    // from the same database.
    ReportFixture f(TestDatabase::Seed::Demo);
    std::shared_ptr<hk::reports::Report> report;
    runClosedBillReport(f, report);

    // Every admission with a billing date is listed once, under its station.
    const int billed = f.database().scalar("SELECT count(*) FROM PATIENT_DATA.tbPatient WHERE BillingDate IS NOT NULL").toInt();
    // Without billed admissions in the demo set, the total check below would pass on an empty
    // report.
    QVERIFY(billed > 0);
    QVERIFY(!report->groups().isEmpty());
    // The last row is the grand total, and its first cell must count every admission that has a
    // billing date.
    QCOMPARE(tableRows(report->document().body()).constLast().section(QLatin1Char('|'), 0, 0),
             QStringLiteral("Grand total: %1 admission(s)").arg(billed));
}

void TestClosedBills::printsTheHospitalRecordsAddress()
{
    ReportFixture f;
    // Overrides the values the constructor set, showing that the header reads the current hospital
    // info.
    f.values().HospitalInfo.Company = QStringLiteral("St. Brigid's Hospital");
    f.values().HospitalInfo.Address1 = QStringLiteral("12 Quay Street, Portlow");
    std::shared_ptr<hk::reports::Report> report;
    runClosedBillReport(f, report);
    QCOMPARE(headerLines(report->document().body()).mid(0, 2),
             QStringList({"St. Brigid's Hospital", "12 Quay Street, Portlow"}));
}
