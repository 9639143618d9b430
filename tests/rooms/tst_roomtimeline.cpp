/*
 * Exercises the room timeline screen, the station turnaround screen and the two buttons that open
 * a timeline, each against a test database seeded by SQL. Each test builds a TestProgram, seeds
 * room states, people and events, then clears the recorded statements with takeSent so that only
 * the screen's own procedure calls are compared. The timeline tests check the event, by, details,
 * minutes and turnaround columns, and the turnaround minutes traced through each case. The station
 * tests check median, slowest and cycle counts, and that they agree with the per-room timelines.
 * The last two tests catch the modal timeline with onNextModal and close it so the click returns.
 */
#include "tst_roomtimeline.h"

#include "RoomListFixture.h"

#include "db/Connection.h"
#include "rooms/TurnaroundChart.h"
#include "rooms/frmRoomLog.h"
#include "rooms/frmRoomStatus.h"
#include "rooms/frmRoomTimeline.h"
#include "rooms/frmStationTurnaround.h"
#include "support/GridActions.h"
#include "support/TestProgram.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"
#include "ui/DateField.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace hk;
using rooms::frmRoomTimeline;
using rooms::frmStationTurnaround;

namespace {

// The people who act on the rooms of the fixtures.
void seedPeople(test::TestDatabase &database)
{
    // Names that the timelines show: UserIDs HK001 and HK004 resolve through the password table to
    // "LAST, FIRST", housekeeper RecCount 3 matches the Housekeeper value '3' to give "CRUZ, ANA
    // B", and hospital numbers H10 and H11 give patient names.
    database.seed({
        "INSERT INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, DepartmentID, Password) VALUES "
        "('HK001', 'VILLANUEVA', 'ROSALINDA', '', 'HK', 'x'), ('HK004', 'PANGILINAN', 'ROMEO', '', 'HK', 'x')",
        "INSERT INTO Housekeeping.tbhousekeepers (RecCount, LastName, FirstName, MiddleName) VALUES (3, 'CRUZ', 'ANA', 'B')",
        "INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES "
        "('H10', 'SANTOS', 'JUAN', 'P'), ('H11', 'REYES', 'MARIA', 'L')",
    });
}

// Room 105 of station 10 through one whole turn: a patient admitted, given a discharge notice,
// cleared and discharged (which lists the room for cleaning); the room cleaned, its checklist
// saved, found defective and activated; then a confidential patient admitted. The rows are
// those the saves of the program and of the admission module write.
void seedWholeCycle(test::TestDatabase &database)
{
    // The times are chosen so that each turnaround has a round figure: discharge at 10:00 and
    // cleaned at 12:15, activated the next day at 09:00, and re-admitted at 11:30. The checklist
    // has two OK items and one not-OK item. The last log row has no status change in its remarks.
    database.seed({
        "INSERT INTO Build_File.tbCoRoom (RoomID, Description, StationID, AccomodationID, NoOfBeds, Status) VALUES "
        "('105', 'Private 105', '10', 'PRV', 1, 'A')",
        "INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, Disposition) VALUES "
        "('A10', 'H10', '2026-02-01 08:00:00', '2026-02-05 10:00:00', '105', 'Recovered'), "
        "('A11', 'H11', '2026-02-06 11:30:00', NULL, '105', NULL)",
        "INSERT INTO PATIENT_DATA.tbPatient2 (IDNum, Confidential) VALUES ('A10', 0), ('A11', 1)",
        "INSERT INTO Station.tbNurseDischargeNotice (IDNum, StationID, NoticeDate, OrderedDate, DischargeNurse, RecordStatus, "
        "ClearDate, ClearedBy, ClearRemarks) VALUES ('A10', '10', '2026-02-05 07:00:00', '2026-02-05 06:30:00', "
        "'LUMBAO, GRACE', 'A', '2026-02-05 09:30:00', 'HK001', 'Linen complete')",
        "INSERT INTO Housekeeping.tbHousekeeping (RoomID, IDNum, PatientStatus, DcrDate, ForCleaning, Closed) VALUES "
        "('105', 'A10', 'D', '2026-02-05 10:00:00', 1, 0)",
        "INSERT INTO Housekeeping.tbHouseRoomCleaned (RoomID, IDNum, Housekeeper, Shift, DateCleaned, Checked, CheckedBy, DateChecked) "
        "VALUES ('105', 'A10', '3', 'Morning Shift', '2026-02-05 12:15:00', 1, 'HK004', '2026-02-05 12:45:00')",
        "INSERT INTO Housekeeping.tbHouseRoomChkList (RoomID, ItemID, Description, IsOK, IsNotOK, UpdatedBy, DateUpdated) VALUES "
        "('105', 1, 'Bed linen changed', 1, 0, 'HK004', '2026-02-05 12:45:00'), "
        "('105', 2, 'Floor mopped', 1, 0, 'HK004', '2026-02-05 12:45:00'), "
        "('105', 3, 'Mattress', 0, 1, 'HK004', '2026-02-05 12:45:00')",
        "INSERT INTO Housekeeping.tbHouseKeepingLog (LogDate, RoomID, UserID, Remarks, ModuleName) VALUES "
        "('2026-02-05 13:00:00', '105', 'HK004', 'Updated Status for Room : 105 : from A to D', 'Housekeeping'), "
        "('2026-02-06 09:00:00', '105', 'HK001', 'Updated Status for Room: 105 : from D to A', 'Housekeeping'), "
        "('2026-02-06 09:05:00', '105', 'HK001', 'Remarks changed', 'Housekeeping')",
    });
}

} // namespace

void TestRoomTimeline::wholeCycleInOrder()
{
    // An empty seed keeps other rooms' rows out, so the timeline holds only what this test
    // inserts.
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    test::seedRoomStates(p.database());
    seedPeople(p.database());
    seedWholeCycle(p.database());
    // Drops the seeding statements from the record; the first comparison below then sees only what
    // the screen sends.
    p.database().takeSent();

    // The padded room number is trimmed before use: both calls below carry '105' without spaces.
    frmRoomTimeline screen(QStringLiteral(" 105 "));
    screen.show();

    // The screen sends two procedure calls, in this order: the per-room log procedure with first
    // argument '2', then the timeline procedure.
    QCOMPARE(p.database().takeSent(), (QStringList{"Housekeeping..spHouse_HouseKeepingLog_Per_RoomID '2','105', '',''",
                                                   "Housekeeping..sp_House_RoomTimeline '105'"}));
    QCOMPARE(screen.txtRoomDesc->text(), QStringLiteral("Private 105"));
    QCOMPARE(screen.txtStation->text(), QStringLiteral("Intensive Care"));
    const ui::Grid &grid = *screen.grdTimeline;
    // Dates are shown as MM/dd/yyyy HH:mm in time order. "Discharged" and "Listed for cleaning"
    // share 10:00 and keep that order.
    QCOMPARE(test::gridColumn(grid, frmRoomTimeline::ColDate),
             (QStringList{"02/01/2026 08:00", "02/05/2026 07:00", "02/05/2026 09:30", "02/05/2026 10:00", "02/05/2026 10:00",
                          "02/05/2026 12:15", "02/05/2026 12:45", "02/05/2026 13:00", "02/06/2026 09:00", "02/06/2026 11:30"}));
    QCOMPARE(test::gridColumn(grid, frmRoomTimeline::ColEvent),
             (QStringList{"Admitted", "Discharge notice", "Cleared for discharge", "Discharged", "Listed for cleaning", "Cleaned",
                          "Checklist saved", "Defective", "Activated", "Admitted"}));
    QCOMPARE(test::gridColumn(grid, frmRoomTimeline::ColBy),
             (QStringList{"", "LUMBAO, GRACE", "VILLANUEVA, ROSALINDA", "", "", "CRUZ, ANA B", "PANGILINAN, ROMEO",
                          "PANGILINAN, ROMEO", "VILLANUEVA, ROSALINDA", ""}));
    // The confidential admission A11 shows ***** for both names. The checklist rows reduce to
    // counts plus the names of the not-OK items. Both spellings of the log remark, "Room : 105"
    // and "Room: 105", become "Status A to D" and "Status D to A".
    QCOMPARE(test::gridColumn(grid, frmRoomTimeline::ColDetails),
             (QStringList{"Adm. # A10, SANTOS, JUAN P", "Adm. # A10, SANTOS, JUAN P", "Adm. # A10, Linen complete",
                          "Adm. # A10, SANTOS, JUAN P, Recovered", "", "Morning Shift", "2 OK, 1 not OK: Mattress",
                          "Status A to D", "Status D to A", "Adm. # A11, *****, *****"}));
    // The room waited 2 h 15 min for the crew, was ready once activated the next morning, and
    // was taken 2 h 30 min later.
    QCOMPARE(test::gridColumn(grid, frmRoomTimeline::ColMinutes),
             (QStringList{"", "", "", "", "", "135", "", "", "1245", "150"}));
    // The room counts as ready at activation (09:00 next day), not at the 12:45 checklist, because
    // it was made defective at 13:00. So 12:15 to 09:00 is 1245 min = 20 h 45 min, 10:00 to 12:15
    // is 135 min, and 09:00 to 11:30 is 150 min.
    QCOMPARE(test::gridColumn(grid, frmRoomTimeline::ColTurnaround),
             (QStringList{"", "", "", "", "", "Discharge to cleaned: 2 h 15 min", "", "", "Cleaned to ready: 20 h 45 min",
                          "Ready to admission: 2 h 30 min"}));
    // The raw minutes column is kept in the grid for the tests but is not shown to the user.
    QVERIFY(grid.isColumnHidden(frmRoomTimeline::ColMinutes));
    // Ten events: the "Remarks changed" log row produces no event, while each status-change log
    // row does.
    QCOMPARE(screen.lblSummary->text(), QStringLiteral("10 events, 3 turnarounds"));
}

void TestRoomTimeline::unpairedEventsCarryNoTurnaround_data()
{
    // Each row gives the seed statements, the expected event column, and a minutes column of the
    // same length, where an empty entry means no turnaround was counted.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("minutes");

    // Nothing but the room exists, so the grid has no data rows and the summary falls back to its
    // empty-room message.
    QTest::newRow("no events") << QStringList{} << QStringList{} << QStringList{};
    // Cleaned 09:00, checked 09:30 and admitted 12:00 give no turnaround, since no discharge opens
    // a cycle. The checked flag on the cleaning row alone produces "Checklist saved".
    QTest::newRow("cleaned without a discharge")
        << QStringList{"INSERT INTO Housekeeping.tbHouseRoomCleaned (RoomID, Housekeeper, DateCleaned, Checked, CheckedBy, "
                       "DateChecked) VALUES ('105', '3', '2026-03-01 09:00:00', 1, 'HK004', '2026-03-01 09:30:00')",
                       "INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, RoomID) VALUES "
                       "('A12', 'H10', '2026-03-01 12:00:00', '105')"}
        << QStringList{"Cleaned", "Checklist saved", "Admitted"} << QStringList{"", "", ""};
    // The next patient came before the crew did: the later cleaning belongs to no discharge.
    QTest::newRow("admitted before the cleaning")
        << QStringList{"INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) VALUES "
                       "('A10', 'H10', '2026-03-01 08:00:00', '2026-03-02 08:00:00', '105'), "
                       "('A11', 'H11', '2026-03-02 09:00:00', NULL, '105')",
                       "INSERT INTO Housekeeping.tbHouseRoomCleaned (RoomID, Housekeeper, DateCleaned, Checked, CheckedBy, "
                       "DateChecked) VALUES ('105', '3', '2026-03-02 10:00:00', 1, 'HK004', '2026-03-02 10:30:00')"}
        << QStringList{"Admitted", "Discharged", "Listed for cleaning", "Admitted", "Cleaned", "Checklist saved"}
        << QStringList{"", "", "", "", "", ""};
    // Cleaned but never checked: the room was not ready, so only the wait for the crew counts.
    QTest::newRow("checklist never saved")
        << QStringList{"INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) VALUES "
                       "('A10', 'H10', '2026-03-01 08:00:00', '2026-03-02 08:00:00', '105'), "
                       "('A11', 'H11', '2026-03-03 09:00:00', NULL, '105')",
                       "INSERT INTO Housekeeping.tbHouseRoomCleaned (RoomID, Housekeeper, DateCleaned) VALUES "
                       "('105', '3', '2026-03-02 10:00:00')"}
        << QStringList{"Admitted", "Discharged", "Listed for cleaning", "Cleaned", "Admitted"}
        << QStringList{"", "", "", "120", ""};
}

void TestRoomTimeline::unpairedEventsCarryNoTurnaround()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, events);
    QFETCH(QStringList, minutes);
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    test::seedRoomStates(p.database());
    seedPeople(p.database());
    p.database().seed({"INSERT INTO Build_File.tbCoRoom (RoomID, Description, StationID, AccomodationID, NoOfBeds, Status) "
                       "VALUES ('105', 'Private 105', '10', 'PRV', 1, 'A')"});
    // The empty row adds no statements, so seed is not called for it.
    if (!rows.isEmpty())
        p.database().seed(rows);

    frmRoomTimeline screen(QStringLiteral("105"));
    screen.show();

    // The grids are compared whole, so an extra or missing event fails the row as well as a wrong
    // minute.
    QCOMPARE(test::gridColumn(*screen.grdTimeline, frmRoomTimeline::ColEvent), events);
    QCOMPARE(test::gridColumn(*screen.grdTimeline, frmRoomTimeline::ColMinutes), minutes);
    // The summary text is checked only for the case with no events; other rows leave it to
    // wholeCycleInOrder.
    if (events.isEmpty())
        QCOMPARE(screen.lblSummary->text(), QStringLiteral("No events recorded for this room."));
}

void TestRoomTimeline::transferLeavesOneRoomForAnother()
{
    // Two rooms on the same station: 105 is left by the transfer and 106 is taken by it.
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    test::seedRoomStates(p.database());
    seedPeople(p.database());
    // Admitted to 105, moved to 106 two days later; the crew cleaned 105 45 minutes after.
    p.database().seed({
        "INSERT INTO Build_File.tbCoRoom (RoomID, Description, StationID, AccomodationID, NoOfBeds, Status) VALUES "
        "('105', 'Private 105', '10', 'PRV', 1, 'A'), ('106', 'Private 106', '10', 'PRV', 1, 'A')",
        "INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, RoomID) VALUES ('A20', 'H10', '2026-04-01 08:00:00', '106')",
        "INSERT INTO Housekeeping.tbHousekeeping (RoomID, IDNum, PatientStatus, DcrDate, NewRoomID, ForCleaning, Closed) VALUES "
        "('105', 'A20', 'T', '2026-04-03 10:00:00', '106', 1, 0)",
        "INSERT INTO Housekeeping.tbHouseRoomCleaned (RoomID, IDNum, Housekeeper, DateCleaned) VALUES "
        "('105', 'A20', '3', '2026-04-03 10:45:00')",
    });

    // The grid is read straight after construction with no show(), so it must already be filled by
    // then.
    frmRoomTimeline left(QStringLiteral("105"));
    QCOMPARE(test::gridColumn(*left.grdTimeline, frmRoomTimeline::ColEvent),
             (QStringList{"Transferred", "Listed for cleaning", "Cleaned"}));
    // Row 1 is the first data row; row 0 holds the headers.
    QCOMPARE(left.grdTimeline->textMatrix(1, frmRoomTimeline::ColDetails), QStringLiteral("Adm. # A20 to room 106"));
    // 10:00 transfer to 10:45 cleaning gives 45: a transfer opens a cycle as a discharge does.
    QCOMPARE(test::gridColumn(*left.grdTimeline, frmRoomTimeline::ColMinutes), (QStringList{"", "", "45"}));

    // The patient came to 106 with the transfer, not on the day of admission.
    frmRoomTimeline taken(QStringLiteral("106"));
    // The row is dated at the housekeeping row's DcrDate (the transfer), not at the patient's
    // AdmDate of 04/01 08:00.
    QCOMPARE(test::gridColumn(*taken.grdTimeline, frmRoomTimeline::ColDate), QStringList{"04/03/2026 10:00"});
    QCOMPARE(test::gridColumn(*taken.grdTimeline, frmRoomTimeline::ColEvent), QStringList{"Transferred in"});
    QCOMPARE(taken.grdTimeline->textMatrix(1, frmRoomTimeline::ColDetails),
             QStringLiteral("Adm. # A20, SANTOS, JUAN P, from room 105"));
}

void TestRoomTimeline::stationMedianAndSlowest()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    test::seedRoomStates(p.database());
    seedPeople(p.database());
    // Waits for the crew of 30, 90, 60 and 40 minutes at Intensive Care (the last patient left
    // on the range's last day, the room was cleaned the day after), 40 and 100 at Medical Ward;
    // two of Intensive Care's rooms were checked 10 and 20 minutes after cleaning. Room 203's
    // patient left after the range.
    p.database().seed({
        "INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) VALUES "
        "('B1', 'H10', '2026-01-20 08:00:00', '2026-02-03 10:00:00', '101'), "
        "('B2', 'H10', '2025-12-20 08:00:00', '2026-02-04 10:00:00', '102'), "
        "('B3', 'H10', '2026-01-20 08:00:00', '2026-02-05 10:00:00', '103'), "
        "('B4', 'H10', '2026-01-20 08:00:00', '2026-02-28 23:30:00', '104'), "
        "('B5', 'H11', '2025-12-20 08:00:00', '2026-02-10 08:00:00', '201'), "
        "('B6', 'H11', '2026-01-20 08:00:00', '2026-02-11 08:00:00', '202'), "
        "('B7', 'H11', '2026-01-20 08:00:00', '2026-03-05 08:00:00', '203')",
        "INSERT INTO Housekeeping.tbHouseRoomCleaned (RoomID, Housekeeper, DateCleaned, Checked, CheckedBy, DateChecked) VALUES "
        "('101', '3', '2026-02-03 10:30:00', 1, 'HK004', '2026-02-03 10:40:00'), "
        "('102', '3', '2026-02-04 11:30:00', 1, 'HK004', '2026-02-04 11:50:00'), "
        "('103', '3', '2026-02-05 11:00:00', 0, NULL, NULL), "
        "('104', '3', '2026-03-01 00:10:00', 0, NULL, NULL), "
        "('201', '3', '2026-02-10 08:40:00', 0, NULL, NULL), "
        "('202', '3', '2026-02-11 09:40:00', 0, NULL, NULL), "
        "('203', '3', '2026-03-05 01:00:00', 0, NULL, NULL)",
    });
    // Records any message box instead of showing it; the test expects none.
    ui::MsgBoxScript boxes;
    frmStationTurnaround screen;
    screen.show();
    // The range covers February; it is sent as MM/dd/yyyy strings in the single call below.
    screen.StartDate->setDate(QDate(2026, 2, 1));
    screen.EndDate->setDate(QDate(2026, 2, 28));
    p.database().takeSent();

    QTest::mouseClick(screen.cmdView, Qt::LeftButton);

    // Only the View click reaches the database; setting the dates sends nothing.
    QCOMPARE(p.database().takeSent(),
             QStringList{"Housekeeping..sp_House_StationTurnaround '02/01/2026','02/28/2026'"});
    const ui::Grid &grid = *screen.grdStations;
    // Rows are grouped by station, with one row per turnaround that has cycles: no "Ready to
    // admission" row appears, since no room was taken again.
    QCOMPARE(test::gridColumn(grid, frmStationTurnaround::ColStation),
             (QStringList{"Intensive Care", "Intensive Care", "Medical Ward"}));
    QCOMPARE(test::gridColumn(grid, frmStationTurnaround::ColTurnaround),
             (QStringList{"Discharge to cleaned", "Cleaned to ready", "Discharge to cleaned"}));
    // Room 104 counts because its discharge (02-28 23:30) falls in the range, although the
    // cleaning falls on 03-01. Room 203 is left out because its discharge is 03-05. The admissions
    // in December do not matter. Cleaned to ready counts only 101 and 102, the checked rooms.
    QCOMPARE(test::gridColumn(grid, frmStationTurnaround::ColCycles), (QStringList{"4", "2", "2"}));
    // Medians of even counts take the mean of the middle two: Intensive Care 30, 40, 60, 90 gives
    // (40+60)/2 = 50. Medical Ward 40 and 100 gives 70 = 1 h 10 min. Checks of 10 and 20 give 15.
    QCOMPARE(test::gridColumn(grid, frmStationTurnaround::ColMedian), (QStringList{"50 min", "15 min", "1 h 10 min"}));
    QCOMPARE(test::gridColumn(grid, frmStationTurnaround::ColSlowest), (QStringList{"1 h 30 min", "20 min", "1 h 40 min"}));
    // The slowest room is the one holding the maximum: 102 at 90 and 20 minutes, and 202 at 100.
    QCOMPARE(test::gridColumn(grid, frmStationTurnaround::ColSlowestRoom), (QStringList{"102", "102", "202"}));

    // Flattens the chart to "station median slowest" strings in whole minutes so that whole chart
    // states can be compared.
    const auto bars = [&screen] {
        QStringList shown;
        for (const rooms::TurnaroundChart::Bar &bar : screen.chtStations->bars())
            shown << QStringLiteral("%1 %2 %3").arg(bar.station).arg(bar.medianMinutes).arg(bar.slowestMinutes);
        return shown;
    };
    // The combo starts on "Discharge to cleaned", with one bar per station.
    QCOMPARE(bars(), (QStringList{"Intensive Care 50 90", "Medical Ward 70 100"}));
    screen.cboTurnaround->setCurrentText(QStringLiteral("Cleaned to ready"));
    QCOMPARE(bars(), QStringList{"Intensive Care 15 20"});
    screen.cboTurnaround->setCurrentText(QStringLiteral("Ready to admission"));
    // A turnaround with no cycles leaves the chart empty rather than showing zero bars.
    QVERIFY(bars().isEmpty());
    QVERIFY(boxes.shown().isEmpty());
}

void TestRoomTimeline::stationAgreesWithTheTimelines()
{
    // Over every day of the demo hospital, each station's count and slowest of each turnaround
    // are those of its rooms' timelines: the two procedures count cycles alike.
    test::TestProgram p(test::TestDatabase::Seed::Demo);
    // Queries go straight through the program's connection rather than through a screen, so both
    // procedures are compared on their raw result sets.
    db::Connection &c = p.values().connection();
    // QMap::operator[] value-initializes a new QPair, so count and slowest start at 0.
    QMap<QString, QPair<int, int>> fromTimelines; // station + turnaround -> count, slowest
    // The log procedure called with '1' and three empty arguments yields the rows read here, each
    // with RoomID and Station.
    for (db::ResultSet room = c.open(db::Sql(QStringLiteral("Housekeeping..spHouse_HouseKeepingLog_Per_RoomID {},{},{},{}"),
                                             {QStringLiteral("1"), {}, {}, {}}));
         !room.eof(); room.moveNext()) {
        for (db::ResultSet event = c.open(db::Sql(QStringLiteral("Housekeeping..sp_House_RoomTimeline {}"),
                                                  {room.text(QStringLiteral("RoomID"))}));
             !event.eof(); event.moveNext()) {
            // Events without minutes are not turnarounds and stay out of both the count and the
            // slowest.
            if (event.text(QStringLiteral("Minutes")).isEmpty())
                continue;
            auto &[count, slowest] =
                fromTimelines[room.text(QStringLiteral("Station")) + '/' + event.text(QStringLiteral("Turnaround"))];
            ++count;
            // Slowest starting at 0 is correct only while minutes are not negative.
            slowest = std::max(slowest, event.text(QStringLiteral("Minutes")).toInt());
        }
    }
    QMap<QString, QPair<int, int>> fromStations;
    // A range from 1900 to 2999 takes in every demo discharge, so no cycle is lost to the date
    // filter.
    for (db::ResultSet row = c.open(db::Sql(QStringLiteral("Housekeeping..sp_House_StationTurnaround {},{}"),
                                            {QStringLiteral("01/01/1900"), QStringLiteral("12/31/2999")}));
         !row.eof(); row.moveNext())
        fromStations[row.text(QStringLiteral("Station")) + '/' + row.text(QStringLiteral("Turnaround"))] = {
            row.text(QStringLiteral("Cycles")).toInt(), row.text(QStringLiteral("SlowestMinutes")).toInt()};
    // Guards against both maps being empty and comparing equal with nothing checked.
    QVERIFY(fromStations.size() >= 3);
    // Median is not compared; only the cycle count and slowest are built from the timelines.
    QCOMPARE(fromStations, fromTimelines);
}

void TestRoomTimeline::stationRangeBackwardsIsRefused()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    // Catches the refusal message instead of blocking on it.
    ui::MsgBoxScript boxes;
    frmStationTurnaround screen;
    screen.show();
    screen.StartDate->setDate(QDate(2026, 3, 1));
    screen.EndDate->setDate(QDate(2026, 2, 1));
    p.database().takeSent();

    QTest::mouseClick(screen.cmdView, Qt::LeftButton);

    // The range is checked before any query, so nothing is sent.
    QVERIFY(p.database().takeSent().isEmpty());
    QCOMPARE(boxes.texts(), QStringList{"The first day comes after the last day."});
    // Only the header row remains, so no result was loaded.
    QCOMPARE(screen.grdStations->rows(), 1);
}

void TestRoomTimeline::boardOpensTimelineOfCurrentRoom()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    test::seedRoomStates(p.database());
    ui::MsgBoxScript boxes;
    // Heap-allocated and closed explicitly at the end.
    auto *board = new rooms::frmRoomStatus;
    board->show();
    // No room was cleaned today: the list in front has no data row, and Timeline opens nothing
    // (a timeline shown modal would hold the test up), reads nothing and says why.
    QCOMPARE(board->flgRoomsCleaned->rows(), 1);
    // Cleared so that the next assertion proves the refused click sent nothing.
    p.database().takeSent();
    QTest::mouseClick(board->cmdTimeline, Qt::LeftButton);
    QVERIFY(p.database().takeSent().isEmpty());
    // Refused with a message rather than opening a modal on an empty row, which would block the
    // test.
    QCOMPARE(boxes.texts(), QStringList{"Select a row first."});

    // The rooms for cleaning: 103 waits for the crew, 202 is closed.
    board->SSTab1->setCurrentIndex(rooms::frmRoomStatus::RoomsForCleaningTab);
    // Row 2 is the second data row; its column 0 holds the room number that the timeline must
    // receive.
    test::clickRow(board->flgRoomsForCleaning, 2);
    const QString room = board->flgRoomsForCleaning->textMatrix(2, 0);
    QVERIFY(!room.isEmpty());
    QString shownRoom;
    // The timeline opens modal; this callback reads its room field and closes it so the click
    // below returns.
    test::onNextModal([&shownRoom](QWidget *dialog) {
        if (auto *timeline = qobject_cast<frmRoomTimeline *>(dialog))
            shownRoom = timeline->txtRoom->text();
        dialog->close();
    });
    p.database().takeSent();
    QTest::mouseClick(board->cmdTimeline, Qt::LeftButton);
    QCOMPARE(shownRoom, room);
    // contains rather than equality, since the board may send other statements around opening the
    // timeline.
    QVERIFY(p.database().takeSent().contains("Housekeeping..sp_House_RoomTimeline '" + room + "'"));
    // The modal timeline closes on its own and leaves the board open.
    QVERIFY(board->isVisible());
    board->close();
}

void TestRoomTimeline::roomLogOpensTimelineOfConfirmedRoom()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    test::seedRoomStates(p.database());
    rooms::frmRoomLog log;
    log.show();
    // Timeline stays disabled until a room number is confirmed with Return.
    QVERIFY(!log.cmdTimeline->isEnabled());
    QTest::keyClicks(log.txtRoom, "103");
    QTest::keyClick(log.txtRoom, Qt::Key_Return);
    // Return confirms 103, which the seeded room states know, and that enables the button.
    QVERIFY(log.cmdTimeline->isEnabled());

    QStringList events;
    // Same modal capture as on the board, this time taking the event column of the timeline that
    // was opened.
    test::onNextModal([&events](QWidget *dialog) {
        if (auto *timeline = qobject_cast<frmRoomTimeline *>(dialog))
            events = test::gridColumn(*timeline->grdTimeline, frmRoomTimeline::ColEvent);
        dialog->close();
    });
    QTest::mouseClick(log.cmdTimeline, Qt::LeftButton);

    // Room 103 from the fixture: a discharge that is listed for cleaning and not yet cleaned.
    QCOMPARE(events, (QStringList{"Admitted", "Discharged", "Listed for cleaning"}));
}
