/*
 * Tests the room status board, a tabbed window with four lists (rooms cleaned, rooms for cleaning,
 * defective rooms and on-hold rooms), each filled by its own stored procedure. It also tests the
 * Edit button and double click, which hand the chosen row to an editor screen. The Board fixture
 * builds a fresh program seeded with rooms for every list and drains the seeding statements. Tests
 * create frmRoomStatus on the heap and watch it through QPointer, because a successful Edit hides
 * the board and deletes it later. cleanup closes every visible top-level window and flushes
 * deferred deletes, so no screen outlives its test. The chosen list is kept in SelectedList, "1"
 * to "4", and the row's values are copied into public fields such as CleanedRoomID.
 */
#include "tst_roomstatus.h"

#include "support/ModalWatch.h"

#include "RoomStatusFixture.h"

#include "mainwindow/MDIHousekeeping.h"
#include "rooms/frmCleanItems.h"
#include "rooms/frmCloseRoom.h"
#include "rooms/frmRoomStatus.h"
#include "support/FrameDriver.h"
#include "support/GridActions.h"
#include "support/TestProgram.h"
#include "support/UserPath.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"
#include "ui/StatusLine.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace hk;
using rooms::frmRoomStatus;
using test::TestDatabase;

namespace {

// The four list statements exactly as the board sends them; comparisons are whole strings, so
// spacing such as the missing space before defectiveRooms' arguments matters.
const QString roomsCleaned = QStringLiteral("Housekeeping..sp_House_RoomsCleaned '1','',''");
const QString roomsForCleaning = QStringLiteral("Housekeeping..sp_House_RoomsClosed '2'");
const QString defectiveRooms = QStringLiteral("Housekeeping..sp_House_DefectiveRooms'1','',''");
const QString onHoldRooms = QStringLiteral("Housekeeping..sp_House_OnHoldRoom '1', '',''");

// A fresh hospital with one room on each list; the statements of the seeding are taken.
struct Board
{
    // The seed statements are drained here, so a test's first sent() holds only what the board
    // did.
    Board() : program(TestDatabase::Seed::Empty)
    {
        test::seedBoardRooms(program.database());
        program.database().takeSent();
    }
    QStringList sent() { return program.database().takeSent(); }
    // Reads the stored text of room 101's latest cleaning, so expectations match the board's cell
    // whenever the test runs.
    QString todaysCleaning()
    {
        return program.database().scalar("SELECT max(DateCleaned) FROM Housekeeping.tbHouseRoomCleaned WHERE RoomID = '101'").toString();
    }

    test::TestProgram program;
};

// Joins row 0 of every column with '|', keeping the spaces inside each heading.
QString headings(const ui::Grid *grid)
{
    QStringList cells;
    for (int col = 0; col < grid->cols(); ++col)
        cells << grid->textMatrix(0, col);
    return cells.join('|');
}

// Every cell of one grid row, columns 0 to cols()-1.
QStringList rowOf(const ui::Grid *grid, int row)
{
    QStringList cells;
    for (int col = 0; col < grid->cols(); ++col)
        cells << grid->textMatrix(row, col);
    return cells;
}

// Grid rows count the header as row 0 and model rows do not: cellOf(grid, 1, 1) is the rectangle
// of model index (0, 1).
QRect cellOf(const ui::Grid *grid, int row, int col)
{
    return grid->visualRect(grid->model()->index(row - 1, col));
}

// Clicks the centre of the tab's rectangle on the tab bar, as a user would.
void clickTab(frmRoomStatus *board, int tab)
{
    QTabBar *bar = board->SSTab1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
}

// The name, the title strip and the fields of a screen that shows one room ("-": no remarks).
QStringList fieldsOf(QWidget *screen)
{
    // The screen must have a lblTitle label and the four line edits named below; only the remarks
    // box may be missing.
    QStringList shown{screen->objectName(), screen->findChild<QLabel *>("lblTitle")->text()};
    for (const char *name : {"txtRoomID", "txtStation", "txtHousekeeper", "txtDateTagged"})
        shown << screen->findChild<QLineEdit *>(name)->text();
    const auto *remarks = screen->findChild<QPlainTextEdit *>("txtRemarks");
    shown << (remarks ? remarks->toPlainText() : QStringLiteral("-"));
    return shown;
}

// Finds the first visible top-level window with that object name. It gives nullptr when there is
// none or when the window is not a T.
template <typename T>
T *openWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return qobject_cast<T *>(w);
    return nullptr;
}

} // namespace

void TestRoomStatus::cleanup()
{
    // Editors opened by Edit are top-level windows, so they are closed here as well as the board.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->close();
    // Runs the deletions that closing scheduled, so no closed window survives into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestRoomStatus::opensOnRoomsCleaned()
{
    Board b;
    auto *board = new frmRoomStatus;
    board->show();

    // Showing the board reads only the rooms-cleaned list.
    QCOMPARE(b.sent(), QStringList{roomsCleaned});
    QCOMPARE(board->windowTitle(), QStringLiteral("Housekeeping"));
    QCOMPARE(board->SSTab1->currentIndex(), 0);
    QCOMPARE(board->SSTab1->tabText(0), QStringLiteral("Rooms Cleaned"));
    QCOMPARE(board->SSTab1->tabText(1), QStringLiteral("Rooms For Cleaning"));
    QCOMPARE(board->SSTab1->tabText(2), QStringLiteral("Defective Rooms"));
    QCOMPARE(board->SSTab1->tabText(3), QStringLiteral("On Hold Rooms"));
    // No list is chosen until a row is clicked.
    QVERIFY(board->SelectedList.isEmpty());

    // Every list has its headings, also the ones not read yet, each over its value.
    QCOMPARE(headings(board->flgRoomsCleaned), QStringLiteral(" Room # | Room Description | Station | Updated By | Date Updated | Remarks "));
    QCOMPARE(headings(board->flgRoomsForCleaning),
             QStringLiteral(" Room # | IDnum | Room Description | Station | Patient Status | Discharge/Transfer Date | Old Room # "
                            "| Remarks | Cleaned By            "));
    QCOMPARE(headings(board->flgDefectiveRooms),
             QStringLiteral(" Room # | Room Description | Station | Updated By | Date Updated | Remarks | On Hold Until "
                            "| Close Date Start | Close Date End     "));
    QCOMPARE(headings(board->flgRoomsOnHold),
             QStringLiteral(" Room # | Room Description | Station | Updated By | Date Updated | Remarks | On Hold Until "
                            "| Hold Date Start | Hold Date End     "));
    // All four grids use the same ten column widths.
    for (const ui::Grid *grid : {board->flgRoomsCleaned, board->flgRoomsForCleaning, board->flgDefectiveRooms, board->flgRoomsOnHold})
        for (int col = 0; col < 10; ++col)
            QCOMPARE(grid->colWidth(col), (QList<int>{1000, 3000, 1000, 3000, 3000, 2500, 2500, 2500, 2500, 2500}).at(col));

    // Only today's latest cleaning of a room is listed.
    QCOMPARE(board->flgRoomsCleaned->rows(), 2);
    QCOMPARE(rowOf(board->flgRoomsCleaned, 1),
             QStringList({"101", "Private 101", "Intensive Care", "DELA CRUZ, JUAN RIVERA", b.todaysCleaning(), "Disinfected"}));
    // The lists not read yet hold only their header row.
    QCOMPARE(board->flgRoomsForCleaning->rows(), 1);
    QCOMPARE(board->flgDefectiveRooms->rows(), 1);
    QCOMPARE(board->flgRoomsOnHold->rows(), 1);
}

void TestRoomStatus::tabsReloadOnlyTheirOwnList()
{
    Board b;
    auto *board = new frmRoomStatus;
    board->show();
    // Drains the opening query, so each tab click is seen alone.
    b.sent();

    clickTab(board, 1);
    // Turning to a tab sends only that tab's statement.
    QCOMPARE(b.sent(), QStringList{roomsForCleaning});
    // The closed room and the room a discharge left, the longest waiting first.
    QCOMPARE(board->flgRoomsForCleaning->rows(), 3);
    QCOMPARE(rowOf(board->flgRoomsForCleaning, 1),
             QStringList({"103", "", "Private 103", "Intensive Care", "Closed", "2026-03-04 07:30:00", "", "Deep cleaning", "SANTOS, ANA"}));
    QCOMPARE(rowOf(board->flgRoomsForCleaning, 2),
             QStringList({"102", "A1", "Private 102", "Intensive Care", "Discharged", "2026-03-05 14:30:00", "102", "", ""}));

    clickTab(board, 2);
    QCOMPARE(b.sent(), QStringList{defectiveRooms});
    // The activated room 106 is no longer defective.
    QCOMPARE(board->flgDefectiveRooms->rows(), 2);
    QCOMPARE(rowOf(board->flgDefectiveRooms, 1),
             QStringList({"104", "Private 104", "Intensive Care", "HK004", "2026-03-01 08:00:00", "Leaking faucet", "2026-03-31",
                          "2026-03-01", "2026-03-31"}));

    clickTab(board, 3);
    QCOMPARE(b.sent(), QStringList{onHoldRooms});
    QCOMPARE(rowOf(board->flgRoomsOnHold, 1),
             QStringList({"105", "Private 105", "Intensive Care", "HK002", "2026-03-02 09:15:00", "Reserved for a transfer",
                          "2026-03-20", "2026-03-20", "2026-03-20"}));

    // Meanwhile 104 is repaired and 102 cleaned: only the list turned to shows it.
    b.program.database().seed({"UPDATE Housekeeping.tbHouseDefectiveRoom SET IsOpen = 0 WHERE RoomID = '104'",
                               "INSERT INTO Housekeeping.tbHouseRoomCleaned (RoomID, Housekeeper, DateCleaned) "
                               "VALUES ('102', 'REYES, ANA', datetime('now', 'localtime'))"});
    clickTab(board, 0);
    // Turning back to the rooms cleaned sends only its own statement again.
    QCOMPARE(b.sent(), QStringList{roomsCleaned});
    // Room 102's new cleaning joins 101, giving two data rows.
    QCOMPARE(board->flgRoomsCleaned->rows(), 3);
    QCOMPARE(board->flgRoomsCleaned->textMatrix(2, 3), QStringLiteral("REYES, ANA"));
    // The defective list was not reloaded, so it still shows the repaired 104.
    QCOMPARE(board->flgDefectiveRooms->textMatrix(1, 0), QStringLiteral("104"));
    QCOMPARE(board->flgRoomsForCleaning->rows(), 3);

    // A list that comes back empty shows an empty grid under its headings.
    clickTab(board, 2);
    // The reload shows 104 gone, leaving only the header row, with the headings kept.
    QCOMPARE(b.sent(), QStringList{defectiveRooms});
    QCOMPARE(board->flgDefectiveRooms->rows(), 1);
    QCOMPARE(board->flgDefectiveRooms->textMatrix(0, 0), QStringLiteral(" Room # "));
}

void TestRoomStatus::activateDefectiveRoomOpensOnDefectiveTab()
{
    Board b;
    QString shownRoom;
    int shownTab = -1;
    // The board opened through open() is modal, so it is read and closed from this callback.
    test::onNextModal([&](QWidget *w) {
        auto *board = qobject_cast<frmRoomStatus *>(w);
        QVERIFY(board);
        shownTab = board->SSTab1->currentIndex();
        shownRoom = board->flgDefectiveRooms->textMatrix(1, 0);
        QTest::mouseClick(board->cmdClose, Qt::LeftButton);
    });
    // open builds the board with the defective tab in front; its result tests false once Close
    // ends the board.
    QVERIFY(!frmRoomStatus::open(nullptr, true, frmRoomStatus::DefectiveRoomsTab));
    // The opening query runs first, then the defective list for the tab opened on.
    QCOMPARE(b.sent(), QStringList({roomsCleaned, defectiveRooms}));
    QCOMPARE(shownTab, 2);
    QCOMPARE(shownRoom, QStringLiteral("104"));
}

void TestRoomStatus::editTakesTheChosenRow_data()
{
    // SelectedList is expected to be "1" to "4" by tab; values are the fields the board fills from
    // the row.
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("values"); // room, station, updated by, date, remarks
    QTest::addColumn<QStringList>("shown");  // the screen Edit opened: its name, title and fields

    const QString today = QStringLiteral("<today>");
    // The rooms-cleaned list reads no remarks: an earlier Edit's stay.
    const QStringList cleaned{"101", "Intensive Care", "DELA CRUZ, JUAN RIVERA", today, "earlier"};
    const QStringList cleanItems{"frmCleanItems", "Edit Cleaned Rooms", "101", "Intensive Care", "DELA CRUZ, JUAN RIVERA", today, "-"};
    QTest::newRow("rooms cleaned, click and Edit") << 0 << 1 << false << "1" << cleaned << cleanItems;
    QTest::newRow("rooms cleaned, double click") << 0 << 1 << true << "1" << cleaned << cleanItems;
    // Row 2 of the rooms for cleaning is 102; its date 2026-03-05 14:30:00 is copied as "03 / 05 /
    // 2026".
    QTest::newRow("rooms for cleaning, click and Edit")
        << 1 << 2 << false << "2" << QStringList{"102", "Intensive Care", "", "03 / 05 / 2026", ""}
        << QStringList{"frmCloseRoom", "Update Room Status", "102", "Intensive Care", "", "03 / 05 / 2026", ""};
    QTest::newRow("rooms for cleaning, double click")
        << 1 << 1 << true << "2" << QStringList{"103", "Intensive Care", "", "03 / 04 / 2026", ""}
        << QStringList{"frmCloseRoom", "Update Room Status", "103", "Intensive Care", "", "03 / 04 / 2026", ""};
    // On the defective and on-hold lists the date text is copied as stored.
    QTest::newRow("defective rooms")
        << 2 << 1 << true << "3" << QStringList{"104", "Intensive Care", "HK004", "2026-03-01 08:00:00", "Leaking faucet"}
        << QStringList{"frmDefectiveRoom", "Edit/ Activate Defective Rooms", "104", "Intensive Care", "HK004",
                       "2026-03-01 08:00:00", "Leaking faucet"};
    QTest::newRow("rooms on hold")
        << 3 << 1 << false << "4" << QStringList{"105", "Intensive Care", "HK002", "2026-03-02 09:15:00", "Reserved for a transfer"}
        << QStringList{"frmDefectiveRoom", "Edit/ Activate On-Hold Rooms", "105", "Intensive Care", "HK002",
                       "2026-03-02 09:15:00", "Reserved for a transfer"};
}

void TestRoomStatus::editTakesTheChosenRow()
{
    QFETCH(int, tab);
    QFETCH(int, row);
    QFETCH(bool, doubleClick);
    QFETCH(QString, list);
    QFETCH(QStringList, values);
    QFETCH(QStringList, shown);

    Board b;
    values.replaceInStrings(QStringLiteral("<today>"), b.todaysCleaning());
    shown.replaceInStrings(QStringLiteral("<today>"), b.todaysCleaning());
    QPointer<frmRoomStatus> board = new frmRoomStatus;
    board->show();
    // Preset so the rooms-cleaned rows can show that Edit leaves this field as it was.
    board->ClosedRoomRemarks = QStringLiteral("earlier");
    board->SSTab1->setCurrentIndex(tab);
    // Each tab's page is the grid itself.
    auto *grid = qobject_cast<ui::Grid *>(board->SSTab1->widget(tab));
    // Drains what showing and switching the tab sent, so only Edit's statements are compared.
    b.sent();

    // The defective-room screen is modal: it is read and closed while it is up.
    QStringList modalShown;
    bool boardHidden = false;
    // Lists 3 and 4 open a modal editor: the callback must be set before the click, reads the
    // screen while it is up and checks that the board is already hidden.
    if (list == QLatin1String("3") || list == QLatin1String("4"))
        test::onNextModal([&](QWidget *screen) {
            modalShown = fieldsOf(screen);
            boardHidden = board && !board->isVisible();
            screen->close();
        });
    // The centre of column 1 in the wanted row; the same point serves the click and the double
    // click.
    const QPoint cell = cellOf(grid, row, 1).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    // A single click already sets the chosen list.
    QCOMPARE(board->SelectedList, list);
    if (doubleClick)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    else
        QTest::mouseClick(board->cmdEdit, Qt::LeftButton);

    QVERIFY(board);
    QCOMPARE(board->SelectedList, list);
    QCOMPARE(QStringList({board->CleanedRoomID, board->CleanedRoomStation, board->UpdatedBy, board->DateModified,
                          board->ClosedRoomRemarks}),
             values);
    // Edit hides the board once an editor opens.
    QVERIFY(!board->isVisible());
    // The editors of lists 1 and 2 are not modal and stay open, so they are found by object name.
    if (modalShown.isEmpty()) {
        QWidget *screen = openWindow<QWidget>(shown.at(0));
        QVERIFY(screen);
        QCOMPARE(fieldsOf(screen), shown);
    } else {
        QCOMPARE(modalShown, shown);
        QVERIFY(boardHidden);
    }
    // Edit asks for the right of the list's editor, now; the checklist reads the room's marks,
    // the other editors the state they start from.
    const QStringList sent = b.sent();
    const QString rights = QStringLiteral("select * from Housekeeping..tbUserSettings where EmployeeID = 'HK001' ");
    const QString state = QStringLiteral("SELECT RoomID,ISNULL(Status,'') Status FROM BUILD_FILE..tbCoRoom where RoomID = '%1'");
    // For list 1 the checklist is read with sp_House_GetCleaned; the others read the room's status
    // from tbCoRoom.
    if (list == QLatin1String("1"))
        QCOMPARE(sent, (QStringList{rights, "Housekeeping..sp_House_GetCleaned '101'"}));
    else
        QCOMPARE(sent, (QStringList{rights, state.arg(values.at(0))}));
    // After the deferred deletes run, the board is gone and the QPointer is null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!board);
}

void TestRoomStatus::editBeforeAnyChoiceDoesNothing()
{
    Board b;
    QPointer<frmRoomStatus> board = new frmRoomStatus;
    board->show();
    // Switches the tab without clicking any row.
    board->SSTab1->setCurrentIndex(2);
    b.sent();
    ui::MsgBoxScript boxes;
    // Counts modal dialogs, so the test can require that none opened.
    test::ModalWatch watch;

    QTest::mouseClick(board->cmdEdit, Qt::LeftButton);
    QVERIFY(board);
    QVERIFY(board->SelectedList.isEmpty());
    QVERIFY(board->CleanedRoomID.isEmpty());
    QVERIFY(board->isVisible());
    // Nothing opened and no statement was sent.
    QCOMPARE(watch.opened(), 0);
    QVERIFY(b.sent().isEmpty());
    // The board is a window of its own: a box over it says why nothing opened.
    QCOMPARE(boxes.texts(), QStringList{"Select a row first."});
}

void TestRoomStatus::editOnAnEmptyListDoesNothing()
{
    Board b;
    // Empties the rooms-cleaned list before the board reads it.
    b.program.database().seed({"DELETE FROM Housekeeping.tbHouseRoomCleaned"});
    QPointer<frmRoomStatus> board = new frmRoomStatus;
    board->show();
    // A value left from before, to show that Edit clears it.
    board->CleanedRoomID = QStringLiteral("999");
    b.sent();
    ui::MsgBoxScript boxes;

    // Forces the rooms-cleaned list as chosen even though it has no row to take.
    board->SelectedList = QStringLiteral("1");
    QTest::mouseClick(board->cmdEdit, Qt::LeftButton);
    // CleanedRoomID is emptied rather than kept, and no editor opens.
    QVERIFY(board->CleanedRoomID.isEmpty());
    QVERIFY(board->isVisible());
    QVERIFY(!openWindow<rooms::frmCleanItems>("frmCleanItems"));
    QVERIFY(b.sent().isEmpty());
    // The board is a window of its own: a box over it says why nothing opened.
    QCOMPARE(boxes.texts(), QStringList{"Select a row first."});
}

// The board opens with no row picked on any list: Edit and Timeline say so, on the frame's status
// line and in a box over the board, and open nothing, on the list shown at first and on one
// turned to; a picked row acts.
void TestRoomStatus::editAndTimelineActOnlyOnAPickedRow()
{
    Board b;
    ui::MsgBoxScript boxes;
    mainwindow::MDIHousekeeping frame;
    // The board is reached through the frame's Viewing menu, then found with test::screen.
    test::UserPath user(frame);
    QVERIFY(test::clickMenuCommand(frame, "Viewing", "Room Status"));
    QPointer<frmRoomStatus> board = test::screen<frmRoomStatus>();
    QVERIFY(board);
    QVERIFY(board->flgRoomsCleaned->rows() > 1);
    // The board opens with rows listed and none selected.
    QVERIFY(!board->flgRoomsCleaned->selectionModel()->hasSelection());
    b.sent();

    test::press("Edit", board);
    // Inside the frame the refusal is also written to the frame's status panel.
    QCOMPARE(frame.panelMessage->text(), QStringLiteral("Select a row first."));
    QVERIFY(board && board->isVisible());
    QVERIFY(!openWindow<rooms::frmCleanItems>("frmCleanItems"));

    // A row picked on the rooms cleaned does not act once the rooms for cleaning are in front.
    QStringList said;
    // Collects status-line messages from here on, for the two presses below.
    ui::StatusLine statusLine([&said](const QString &text) { said << text; });
    // A row picked on the first tab does not carry over to the tab turned to, whose grid has no
    // selection.
    test::clickGridRow(board->flgRoomsCleaned, 1);
    clickTab(board, frmRoomStatus::RoomsForCleaningTab);
    QVERIFY(board->flgRoomsForCleaning->rows() > 2);
    QVERIFY(!board->flgRoomsForCleaning->selectionModel()->hasSelection());
    b.sent();
    test::press("Timeline", board);
    test::press("Edit", board);
    QCOMPARE(said, (QStringList{"Select a row first.", "Select a row first."}));
    QVERIFY(board && board->isVisible());
    QVERIFY(b.sent().isEmpty());
    // Three boxes so far: the first Edit, then Timeline and Edit on the second tab.
    QCOMPARE(boxes.texts(), QStringList(3, QStringLiteral("Select a row first.")));

    // The row the user picks is the one Edit takes.
    const QString room = board->flgRoomsForCleaning->textMatrix(2, 0);
    test::clickGridRow(board->flgRoomsForCleaning, 2);
    test::press("Edit", board);
    // Polls until the board is deleted or hidden.
    QTRY_VERIFY(!board || !board->isVisible());
    auto *update = openWindow<QWidget>("frmCloseRoom");
    QVERIFY(update);
    // Entry 2 of fieldsOf is txtRoomID.
    QCOMPARE(fieldsOf(update).value(2), room);
    update->close();
}

void TestRoomStatus::taggedDateIsReformatted_data()
{
    // stored is written into room 102's DcrDate; shown is the DateModified Edit must copy.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // A date, with or without a time and in year-month-day or month/day/year order, becomes "MM /
    // dd / yyyy". For example, 3/5/2026 becomes "03 / 05 / 2026".
    QTest::newRow("date and time") << "2026-03-05 14:30:00" << "03 / 05 / 2026";
    QTest::newRow("date alone") << "2026-11-25" << "11 / 25 / 2026";
    QTest::newRow("month/day/year") << "3/5/2026" << "03 / 05 / 2026";
    QTest::newRow("month/day/year and time") << "12/10/2026 5:52:00 PM" << "12 / 10 / 2026";
    // Text that is not a date, or a day that does not exist such as 30 February, is copied
    // unchanged.
    QTest::newRow("no date") << "unknown" << "unknown";
    QTest::newRow("no such day") << "2026-02-30 08:00:00" << "2026-02-30 08:00:00";
}

void TestRoomStatus::taggedDateIsReformatted()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);

    Board b;
    // Removing 103 makes 102 data row 1 of the rooms for cleaning.
    b.program.database().seed({"DELETE FROM Housekeeping.tbHousekeeping WHERE RoomID = '103'",
                               QStringLiteral("UPDATE Housekeeping.tbHousekeeping SET DcrDate = '%1' WHERE RoomID = '102'").arg(stored)});
    QPointer<frmRoomStatus> board = new frmRoomStatus;
    board->show();
    board->SSTab1->setCurrentIndex(1);
    // The grid keeps the stored text; only the copy in DateModified is reformatted.
    QCOMPARE(board->flgRoomsForCleaning->textMatrix(1, 5), stored);

    const QPoint cell = cellOf(board->flgRoomsForCleaning, 1, 1).center();
    QTest::mouseClick(board->flgRoomsForCleaning->viewport(), Qt::LeftButton, {}, cell);
    // The single click chooses the row and the double click opens its editor.
    QTest::mouseDClick(board->flgRoomsForCleaning->viewport(), Qt::LeftButton, {}, cell);
    QVERIFY(board);
    QCOMPARE(board->DateModified, shown);
}

// A user whose rights hide Room CheckList cannot reach the checklist editor through the board's
// Edit either; nor the closed-room update without Close Room.
void TestRoomStatus::editRefusedWithoutTheEditorsRight_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("rooms cleaned, no Check List") << 0 << "CheckList" << "This needs the \"Check List\" right, which you do not have.";
    QTest::newRow("closed rooms, no Close Room") << 1 << "CR" << "This needs the \"Close Room\" right, which you do not have.";
}

void TestRoomStatus::editRefusedWithoutTheEditorsRight()
{
    QFETCH(int, tab);
    QFETCH(QString, rights);
    QFETCH(QString, refusal);
    Board b;
    // The right's column name is spliced into the statement, giving a settings row for HK001 with
    // RoomStat 1 and that right 0.
    b.program.database().seed({"INSERT INTO Housekeeping.tbUserSettings (EmployeeID, RoomStat, " + rights
                               + ") VALUES ('HK001', 1, 0)"});
    ui::MsgBoxScript boxes;
    QPointer<frmRoomStatus> board = new frmRoomStatus;
    board->show();
    board->SSTab1->setCurrentIndex(tab);
    auto *grid = qobject_cast<ui::Grid *>(board->SSTab1->widget(tab));
    // Picks data row 1, so the refusal comes from the missing right and not from a missing choice.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellOf(grid, 1, 1).center());
    QTest::mouseClick(board->cmdEdit, Qt::LeftButton);
    // Exactly one box, the refusal naming the right; the board stays visible and neither editor
    // opens.
    QCOMPARE(boxes.texts(), QStringList{refusal});
    QVERIFY(board && board->isVisible());
    QVERIFY(!openWindow<QWidget>("frmCleanItems"));
    QVERIFY(!openWindow<QWidget>("frmCloseRoom"));
    // The board was never hidden, so it is deleted here and the QPointer becomes null.
    delete board;
}
