/*
 * Tests the room log screen: typing a room number, confirming it with Return, the room picker that
 * opens when the number is unknown or empty, and the View query over a date range. Confirming
 * sends spHouse_HouseKeepingLog_Per_RoomID with '2' and the trimmed number. The picker loads its
 * list with '1', and View sends '3' with the number and both dates as MM/dd/yyyy. Picker steps are
 * scripted through test::onNextModal, whose callback runs while the dialog is up; it records what
 * the picker showed into a PickerSeen before choosing a row. Statements are compared as exact
 * strings, spaces included.
 */
#include "tst_roomlog.h"

#include "RoomListFixture.h"

#include "rooms/frmRoomList.h"
#include "rooms/frmRoomLog.h"
#include "support/GridActions.h"
#include "support/TestProgram.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"
#include "ui/DateField.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace hk;
using rooms::frmRoomList;
using rooms::frmRoomLog;

namespace {

// What the picker showed before the test acted on it.
struct PickerSeen
{
    // Column 1 of the picker grid as it first opened.
    QStringList rooms;
    // The headings of columns 1 and 3.
    QStringList headings;
    // Whether column 5 of the picker grid was hidden.
    bool historyHidden = false;
    // Column 1 after searching inside the picker.
    QStringList roomsFound;
};

} // namespace

void TestRoomLog::lettersBecomeCapitals()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    test::seedRoomStates(p.database());
    // Adds a room whose number holds a letter, so the upper-casing has something to change.
    p.database().seed({"INSERT INTO Build_File.tbCoRoom (RoomID, Description, StationID, AccomodationID, Status) "
                       "VALUES ('A12', 'Annex 12', '20', 'WRD', 'A')"});
    frmRoomLog screen;
    screen.show();
    QTest::keyClicks(screen.txtRoom, "a12");
    // Lower-case letters are shown as capitals while they are typed, before any confirm.
    QCOMPARE(screen.txtRoom->text(), QStringLiteral("A12"));
    // Drains the statements from opening and typing, so only the confirm is compared.
    p.database().takeSent();
    QTest::keyClick(screen.txtRoom, Qt::Key_Return);
    QCOMPARE(p.database().takeSent(), QStringList{"Housekeeping..spHouse_HouseKeepingLog_Per_RoomID '2','A12', '',''"});
    QCOMPARE(screen.txtRoomDesc->text(), QStringLiteral("Annex 12"));
}

void TestRoomLog::enterConfirmsKnownRoom()
{
    // Uses the default seed rather than an empty one, because room 206 is found there.
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmRoomLog screen;
    screen.show();
    // View is disabled until a room is confirmed, and both dates start at today.
    QVERIFY(!screen.cmdView->isEnabled());
    QCOMPARE(screen.StartDate->date(), QDate::currentDate());
    QCOMPARE(screen.EndDate->date(), QDate::currentDate());
    p.database().takeSent();

    // The spaces around the number are trimmed both in the statement and in the box.
    QTest::keyClicks(screen.txtRoom, " 206 ");
    QTest::keyClick(screen.txtRoom, Qt::Key_Return);

    QCOMPARE(p.database().takeSent(), QStringList{"Housekeeping..spHouse_HouseKeepingLog_Per_RoomID '2','206', '',''"});
    QCOMPARE(screen.txtRoom->text(), QStringLiteral("206"));
    QCOMPARE(screen.txtRoomDesc->text(), QStringLiteral("Ward Room 206"));
    QCOMPARE(screen.txtStation->text(), QStringLiteral("Medical Ward Station"));
    QCOMPARE(screen.txtAccomodation->text(), QStringLiteral("Ward"));
    // A confirmed room enables View.
    QVERIFY(screen.cmdView->isEnabled());
    QVERIFY(boxes.shown().isEmpty());
}

void TestRoomLog::unknownRoomOpensPicker()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    test::seedRoomStates(p.database());
    ui::MsgBoxScript boxes;
    frmRoomLog screen;
    screen.show();
    p.database().takeSent();

    PickerSeen seen;
    test::onNextModal([&seen](QWidget *dialog) {
        auto *picker = qobject_cast<frmRoomList *>(dialog);
        // Any other modal is closed at once, so the nested event loop ends and the failing
        // comparisons below report it.
        if (!picker) {
            dialog->close();
            return;
        }
        seen.rooms = test::gridColumn(*picker->flgChargedItemGrid, 1);
        seen.headings = {picker->flgChargedItemGrid->textMatrix(0, 1), picker->flgChargedItemGrid->textMatrix(0, 3)};
        seen.historyHidden = picker->flgChargedItemGrid->isColumnHidden(5);
        QTest::keyClicks(picker->txtRoomNumber, "202");
        QTest::keyClick(picker->txtRoomNumber, Qt::Key_Return);
        seen.roomsFound = test::gridColumn(*picker->flgChargedItemGrid, 1);
        // Row 1 is the only row left after the search, room 202. If the double click did not close
        // the picker, reject ends its modal loop so the test cannot hang.
        test::doubleClickRow(picker->flgChargedItemGrid, 1);
        if (picker->isVisible())
            picker->reject();
    });
    QTest::keyClicks(screen.txtRoom, "999");
    QTest::keyClick(screen.txtRoom, Qt::Key_Return);

    // First the confirm of the unknown 999, then the picker's full list, then its search. The
    // picker's statement has no space after the number, unlike the room log's own.
    QCOMPARE(p.database().takeSent(), (QStringList{"Housekeeping..spHouse_HouseKeepingLog_Per_RoomID '2','999', '',''",
                                                   "Housekeeping..spHouse_HouseKeepingLog_Per_RoomID '1','','',''",
                                                   "Housekeeping..spHouse_HouseKeepingLog_Per_RoomID '2','202','',''"}));
    QCOMPARE(seen.rooms, (QStringList{"101", "102", "103", "104", "201", "202", "203"}));
    QCOMPARE(seen.headings, (QStringList{" Room Number ", " Station "}));
    QVERIFY(seen.historyHidden);
    QCOMPARE(seen.roomsFound, QStringList{"202"});
    // The chosen room fills the room log, ready to view.
    QCOMPARE(screen.txtRoom->text(), QStringLiteral("202"));
    QCOMPARE(screen.txtRoomDesc->text(), QStringLiteral("Ward 202"));
    QCOMPARE(screen.txtStation->text(), QStringLiteral("Medical Ward"));
    QCOMPARE(screen.txtAccomodation->text(), QStringLiteral("Ward"));
    QVERIFY(screen.cmdView->isEnabled());
    QVERIFY(boxes.shown().isEmpty());
}

void TestRoomLog::closingPickerChoosesNothing()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    test::seedRoomStates(p.database());
    frmRoomLog screen;
    screen.show();
    p.database().takeSent();

    // Closes whatever modal opens, the picker here, without choosing.
    test::onNextModal([](QWidget *dialog) { dialog->close(); });
    QTest::keyClick(screen.txtRoom, Qt::Key_Return);

    // Return on an empty box still sends a confirm with an empty number; only this first statement
    // is checked.
    QCOMPARE(p.database().takeSent().first(),
             QStringLiteral("Housekeeping..spHouse_HouseKeepingLog_Per_RoomID '2','', '',''"));
    QVERIFY(screen.txtRoom->text().isEmpty());
    QVERIFY(screen.txtRoomDesc->text().isEmpty());
    QVERIFY(!screen.cmdView->isEnabled());
}

void TestRoomLog::viewShowsHistoryOfTheDays()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    test::seedRoomStates(p.database());
    // Seeds one employee and housekeeper 3, plus log entries on both sides of the range and one
    // for another room. It also adds a cleaning late on the 6th and a discharge at 10:00 on the
    // 6th, so that every kind of event is in range.
    p.database().seed({
        "INSERT INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, DepartmentID, Password) "
        "VALUES ('HK009', 'ROSALES', 'NINA', '', 'HK', 'x')",
        "INSERT INTO Housekeeping.tbhousekeepers (RecCount, LastName, FirstName, MiddleName) VALUES (3, 'CRUZ', 'ANA', 'B')",
        "INSERT INTO Housekeeping.tbHouseKeepingLog (LogDate, RoomID, UserID, Remarks) VALUES "
        "('2026-01-04 23:59:00', '101', 'HK009', 'Day before'), "
        "('2026-01-05 00:00:00', '101', 'HK009', 'Updated Status for Room : 101 : from A to D'), "
        "('2026-01-06 12:00:00', '102', 'HK009', 'Another room'), "
        "('2026-01-07 00:00:00', '101', 'HK009', 'Day after')",
        "INSERT INTO Housekeeping.tbHouseRoomCleaned (RoomID, Housekeeper, Shift, DateCleaned, Checked, Remarks) "
        "VALUES ('101', '3', 'Morning Shift', '2026-01-06 23:30:00', 1, 'Deep clean')",
        "INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) "
        "VALUES ('A7', 'H7', '2026-01-02 08:00:00', '2026-01-06 10:00:00', '101')",
    });
    frmRoomLog screen;
    screen.show();
    QTest::keyClicks(screen.txtRoom, "101");
    QTest::keyClick(screen.txtRoom, Qt::Key_Return);
    // The range is set after the confirm so that View uses it.
    screen.StartDate->setDate(QDate(2026, 1, 5));
    screen.EndDate->setDate(QDate(2026, 1, 6));
    p.database().takeSent();

    QTest::mouseClick(screen.cmdView, Qt::LeftButton);

    // The dates travel as MM/dd/yyyy strings, not as date values.
    QCOMPARE(p.database().takeSent(),
             QStringList{"Housekeeping..spHouse_HouseKeepingLog_Per_RoomID '3','101','01/05/2026','01/06/2026'"});
    const ui::Grid *grid = screen.MSHFlexGrid1;
    // From 5 to 6 January the rows run from midnight on the 5th to 23:30 on the 6th. The entries
    // at 23:59 on the 4th and at midnight on the 7th fall outside, and room 102's entry is left
    // out by room.
    QCOMPARE(test::gridColumn(*grid, 1), (QStringList{"101", "101", "101"}));
    QCOMPARE(test::gridColumn(*grid, 5), (QStringList{"01/05/2026", "01/06/2026", "01/06/2026"}));
    QCOMPARE(test::gridColumn(*grid, 6), (QStringList{"00:00", "10:00", "23:30"}));
    // The user column holds the employee code for a log entry, nothing for a discharge and the
    // housekeeper's number for a cleaning.
    QCOMPARE(test::gridColumn(*grid, 7), (QStringList{"HK009", "", "3"}));
    // Names show as "LAST, FIRST", with the middle name after a space when there is one: CRUZ, ANA
    // B.
    QCOMPARE(test::gridColumn(*grid, 8), (QStringList{"ROSALES, NINA", "", "CRUZ, ANA B"}));
    // A log entry keeps its remark as written; the discharge and the cleaning get remarks built
    // from the admission number and from the shift and remark.
    QCOMPARE(test::gridColumn(*grid, 9), (QStringList{"Updated Status for Room : 101 : from A to D", "Patient discharged, Adm. # A7",
                                           "Cleaned, Morning Shift, checklist saved: Deep clean"}));
    QCOMPARE(grid->textMatrix(0, 9), QStringLiteral("Remarks"));
    // The grid has at least 16 columns; these widths are fixed whatever the data.
    QCOMPARE(grid->colWidth(1), 900);
    QCOMPARE(grid->colWidth(6), 2500);
    QCOMPARE(grid->colWidth(15), 1200);
    // The room's details stand above the grid, not in every row.
    QVERIFY(grid->isColumnHidden(2) && grid->isColumnHidden(4));

    // A range without events empties the grid.
    screen.StartDate->setDate(QDate(2027, 1, 1));
    screen.EndDate->setDate(QDate(2027, 1, 31));
    QTest::mouseClick(screen.cmdView, Qt::LeftButton);
    // With no events only the header row is left.
    QCOMPARE(grid->rows(), 1);
}

void TestRoomLog::viewAsksForTheTypedNumber()
{
    test::TestProgram p;
    frmRoomLog screen;
    screen.show();
    QTest::keyClicks(screen.txtRoom, "206");
    QTest::keyClick(screen.txtRoom, Qt::Key_Return);
    // Typing over a confirmed number without pressing Return clears the details shown.
    screen.txtRoom->selectAll();
    QTest::keyClicks(screen.txtRoom, "108");
    // The details shown belonged to the room confirmed before.
    QVERIFY(screen.txtRoomDesc->text().isEmpty() && screen.txtStation->text().isEmpty());
    p.database().takeSent();

    // View stays enabled after the retyping and sends the number now in the box, not the confirmed
    // 206.
    QTest::mouseClick(screen.cmdView, Qt::LeftButton);

    // Neither date was changed, so both are today's date in the statement's MM/dd/yyyy form.
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    QCOMPARE(p.database().takeSent(),
             QStringList{QStringLiteral("Housekeeping..spHouse_HouseKeepingLog_Per_RoomID '3','108','%1','%1'").arg(today)});
}
