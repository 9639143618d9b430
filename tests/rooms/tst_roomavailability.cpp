/*
 * Drives the room availability screen and the rooms-for-occupancy list against a test database
 * seeded with rooms in every state. The checks cover the exact stored-procedure call each user
 * action sends and the room numbers that land in the grid. Each test builds its own TestProgram on
 * an empty seed, adds the shared room states, then opens a screen. Statements sent while seeding
 * or opening are drained with takeSent before the action under test, so the comparison sees only
 * that action's call. The row-driven test pairs an Action with the text typed first, the one
 * statement expected and the rooms expected in column 1.
 */
#include "tst_roomavailability.h"

#include "RoomListFixture.h"

#include "rooms/frmRoomAvailability.h"
#include "rooms/frmRoomsForOccupancy.h"
#include "support/GridActions.h"
#include "support/TestProgram.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace hk;
using rooms::frmRoomAvailability;
using rooms::frmRoomsForOccupancy;

namespace {

// Each value is one way the user asks for a list; the switch in actionsShowTheirRooms turns it
// into the matching click or key press.
enum class Action { Available, Occupied, SearchButton, EnterInRoomNo, AllRooms };

} // namespace

// Needed so Action can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Action)

void TestRoomAvailability::opensWithAllRoomsAndTheirState()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    test::seedRoomStates(p.database());
    // Catches every message box the screen shows, so the test can require that opening shows none.
    ui::MsgBoxScript boxes;
    frmRoomAvailability screen;

    // The screen queries on construction with argument '1' and an empty number, the same statement
    // the all-rooms button sends.
    QCOMPARE(p.database().takeSent(), QStringList{"Housekeeping..sp_House_RoomAvailability '1',''"});
    const ui::Grid *grid = screen.flgChargedItemGrid;
    QCOMPARE(grid->textMatrix(0, 1), QStringLiteral(" Room Number "));
    QCOMPARE(grid->textMatrix(0, 4), QStringLiteral(" Status "));
    QCOMPARE(grid->cols(), 5);
    // Row 0 holds the headings, so gridColumn yields only the seven data rows, in room-number
    // order.
    QCOMPARE(test::gridColumn(*grid, 1), (QStringList{"101", "102", "103", "104", "201", "202", "203"}));
    QCOMPARE(test::gridColumn(*grid, 3).first(), QStringLiteral("Intensive Care"));
    // The state column tells what each room can take now; a ward shows its beds taken.
    QCOMPARE(test::gridColumn(*grid, 4), (QStringList{"Vacant", "Occupied", "For Cleaning", "Out of Order", "Occupied (1 of 4)",
                                           "Closed", "Occupied (2 of 2)"}));
    // The count box shows the number of data rows: seven rooms, "7".
    QCOMPARE(screen.txtNumRecords->text(), QStringLiteral("7"));
    // Opening on all rooms leaves both options unchecked.
    QVERIFY(!screen.optAvailable->isChecked() && !screen.optClosed->isChecked());
    QVERIFY(boxes.shown().isEmpty());
}

void TestRoomAvailability::actionsShowTheirRooms_data()
{
    // typed is entered before the action; statement is the single call the action must send; rooms
    // is column 1 afterwards.
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("rooms");

    // Available: active, not waiting for the crew, with a free bed.
    QTest::newRow("Available") << Action::Available << "" << "Housekeeping..sp_House_RoomAvailability '3',''"
                               << QStringList{"101", "201"};
    // The optClosed option sends argument '2'. Room 201 is in this list and in Available too,
    // because it shows 1 of 4 beds taken.
    QTest::newRow("Occupied") << Action::Occupied << "" << "Housekeeping..sp_House_RoomAvailability '2',''"
                              << QStringList{"102", "201", "203"};
    // A typed number finds its rooms whatever their state, so the user sees why one is not free.
    QTest::newRow("search trims the number") << Action::SearchButton << " 20 "
                                             << "Housekeeping..sp_House_RoomAvailability '3','20'"
                                             << QStringList{"201", "202", "203"};
    // Return in the number box does the same as the Search button.
    QTest::newRow("Enter searches") << Action::EnterInRoomNo << "104" << "Housekeeping..sp_House_RoomAvailability '3','104'"
                                    << QStringList{"104"};
    // An empty search sends exactly the Available statement, so the same two rooms come back.
    QTest::newRow("empty search is Available") << Action::SearchButton << ""
                                               << "Housekeeping..sp_House_RoomAvailability '3',''"
                                               << QStringList{"101", "201"};
    // No room matches '9': the grid keeps only its headings and the count is "0", the size of the
    // empty list.
    QTest::newRow("no match empties the grid") << Action::SearchButton << "9"
                                               << "Housekeeping..sp_House_RoomAvailability '3','9'" << QStringList{};
    QTest::newRow("all rooms") << Action::AllRooms << "" << "Housekeeping..sp_House_RoomAvailability '1',''"
                               << QStringList{"101", "102", "103", "104", "201", "202", "203"};
}

void TestRoomAvailability::actionsShowTheirRooms()
{
    QFETCH(Action, action);
    QFETCH(QString, typed);
    QFETCH(QString, statement);
    QFETCH(QStringList, rooms);

    test::TestProgram p(test::TestDatabase::Seed::Empty);
    test::seedRoomStates(p.database());
    frmRoomAvailability screen;
    // Shown so that the simulated clicks and key presses reach the widgets.
    screen.show();
    // Start from a narrower list, so that every action is seen replacing the rows.
    QTest::mouseClick(screen.optClosed, Qt::LeftButton);
    // Drains the opening statement and the one from the optClosed click, leaving only the action's
    // call.
    p.database().takeSent();

    // With an empty typed value nothing is entered and the box stays empty.
    QTest::keyClicks(screen.txtRoomNumber, typed);
    switch (action) {
    case Action::Available: QTest::mouseClick(screen.optAvailable, Qt::LeftButton); break;
    case Action::Occupied: QTest::mouseClick(screen.optClosed, Qt::LeftButton); break;
    case Action::SearchButton: QTest::mouseClick(screen.cmdSearch, Qt::LeftButton); break;
    case Action::EnterInRoomNo: QTest::keyClick(screen.txtRoomNumber, Qt::Key_Return); break;
    case Action::AllRooms: QTest::mouseClick(screen.cmdAll, Qt::LeftButton); break;
    }

    QCOMPARE(p.database().takeSent(), QStringList{statement});
    QCOMPARE(test::gridColumn(*screen.flgChargedItemGrid, 1), rooms);
    // The count always follows the rows the action produced.
    QCOMPARE(screen.txtNumRecords->text(), QString::number(rooms.size()));
}

void TestRoomAvailability::buttonsLeaveTheChoicesAlone()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    test::seedRoomStates(p.database());
    frmRoomAvailability screen;
    screen.show();
    // Picks an option, then uses both buttons with a number typed: neither button unchecks the
    // option nor clears the box.
    QTest::mouseClick(screen.optClosed, Qt::LeftButton);
    QTest::mouseClick(screen.cmdAll, Qt::LeftButton);
    QTest::keyClicks(screen.txtRoomNumber, "10");
    QTest::mouseClick(screen.cmdSearch, Qt::LeftButton);
    QVERIFY(screen.optClosed->isChecked());
    QVERIFY(!screen.optAvailable->isChecked());
    QCOMPARE(screen.txtRoomNumber->text(), QStringLiteral("10"));
}

void TestRoomAvailability::occupancyListsCheckedVacantRooms()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    test::seedRoomStates(p.database());
    // Adds rooms 105 and 106, one known employee, and cleanings where a room's latest record
    // decides. Room 101 was unchecked on the 4th but checked on the 6th, so it is listed. Room 105
    // was checked on the 4th but its latest, on the 6th, is unchecked, so it is left out.
    p.database().seed({
        "INSERT INTO Build_File.tbCoRoom (RoomID, Description, StationID, AccomodationID, Status) VALUES "
        "('105', 'Private 105', '10', 'PRV', 'A'), ('106', 'Private 106', '10', 'PRV', 'A')",
        "INSERT INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, DepartmentID, Password) "
        "VALUES ('HK009', 'ROSALES', 'NINA', '', 'HK', 'x')",
        // 101 and 106 are ready; 105's latest cleaning was not checked; the others are checked
        // but occupied (102), waiting for the crew (103) or out of order (104).
        "INSERT INTO Housekeeping.tbHouseRoomCleaned (CleanID, RoomID, DateCleaned, Checked, CheckedBy, DateChecked) VALUES "
        "(1, '101', '2026-01-04 08:00:00', 0, NULL, NULL), (2, '105', '2026-01-04 08:00:00', 1, 'HK009', '2026-01-04 09:00:00'), "
        "(3, '102', '2026-01-04 08:00:00', 1, 'HK009', '2026-01-04 09:00:00'), "
        "(4, '103', '2026-01-04 08:00:00', 1, 'HK009', '2026-01-04 09:00:00'), "
        "(5, '104', '2026-01-04 08:00:00', 1, 'HK009', '2026-01-04 09:00:00'), "
        "(6, '101', '2026-01-06 08:40:00', 1, 'HK009', '2026-01-06 09:15:00'), "
        "(7, '105', '2026-01-06 08:40:00', 0, NULL, NULL), "
        "(8, '106', '2026-01-07 13:00:00', 1, 'HK077', '2026-01-07 14:05:00')",
    });
    frmRoomsForOccupancy screen;

    // This list takes no arguments and is read on construction.
    QCOMPARE(p.database().takeSent(), QStringList{"Housekeeping..sp_House_RoomforOccupancy"});
    const ui::Grid *grid = screen.flgGrid;
    QCOMPARE(grid->textMatrix(0, 1).trimmed(), QStringLiteral("Room No."));
    QCOMPARE(grid->cols(), 4);
    QCOMPARE(test::gridColumn(*grid, 1), (QStringList{"101", "106"}));
    // The time shown is DateChecked in MM/dd/yyyy HH:mm. For example, 2026-01-06 09:15:00 shows as
    // 01/06/2026 09:15.
    QCOMPARE(test::gridColumn(*grid, 2), (QStringList{"01/06/2026 09:15", "01/07/2026 14:05"}));
    // An employee the hospital does not know shows by code.
    QCOMPARE(test::gridColumn(*grid, 3), (QStringList{"ROSALES, NINA", "HK077"}));
    // Two rooms listed, so the count box reads "2".
    QCOMPARE(screen.txtNorec->text(), QStringLiteral("2"));
}

void TestRoomAvailability::occupancyListEmpty()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    test::seedRoomStates(p.database());
    ui::MsgBoxScript boxes;
    frmRoomsForOccupancy screen;
    // With no cleaning records only the header row remains, the count is "0", and no box is shown
    // for the empty result.
    QCOMPARE(screen.flgGrid->rows(), 1);
    QCOMPARE(screen.txtNorec->text(), QStringLiteral("0"));
    QVERIFY(boxes.shown().isEmpty());
}
