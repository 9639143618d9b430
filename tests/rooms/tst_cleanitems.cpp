/*
 * Drives the cleaning screen of room 101 with real mouse and key events and checks both the
 * statements it sends and the rows those statements leave in the test database. Each test builds a
 * Hospital, which seeds the board fixture and drops the seeding statements, then opens the screen
 * the way the board does. Saving opens the status board as a modal window, so closeTheBoard must
 * be armed before Save is clicked. Printing also saves and then shows the checklist report.
 * cleanup closes whatever is left open and runs deferred deletes, so no screen carries over into
 * the next test.
 */
#include "tst_cleanitems.h"

#include "support/ScreenDrivers.h"

#include "RoomStatusFixture.h"

#include "reports/Report.h"
#include "rooms/frmCleanItems.h"
#include "rooms/frmRoomStatus.h"
#include "support/TestProgram.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace hk;
using rooms::frmCleanItems;
using test::TestDatabase;

namespace {

// This is the single statement the screen sends on opening; the room is passed trimmed, although
// openScreen hands the screen '101 ' with a trailing space.
const QString getCleaned = QStringLiteral("Housekeeping..sp_House_GetCleaned '101'");

struct Hospital
{
    // Starts from an empty database and drains the seeding statements, so sent() returns only what
    // the screen sends afterwards.
    Hospital() : program(TestDatabase::Seed::Empty)
    {
        test::seedBoardRooms(program.database());
        program.database().takeSent();
    }
    // Takes the statements sent since the last call, so each call starts a fresh list.
    QStringList sent() { return program.database().takeSent(); }
    QVariant scalar(const QString &query) { return program.database().scalar(query); }
    // One item of room 101's saved checklist: "IsOK|IsNotOK|Remarks|UpdatedBy".
    QString savedItem(int item)
    {
        // In SQLite a NULL anywhere makes the whole concatenation NULL and the string empty, so an
        // expected value such as '0|0||HK001' also proves the blank remarks were stored as an
        // empty string.
        return scalar(QStringLiteral("SELECT IsOK || '|' || IsNotOK || '|' || Remarks || '|' || UpdatedBy "
                                     "FROM Housekeeping.tbHouseRoomChkList WHERE RoomID = '101' AND ItemID = %1")
                          .arg(item))
            .toString();
    }

    test::TestProgram program;
};

// The screen as the board opens it for room 101.
frmCleanItems *openScreen()
{
    // The room arrives as '101 ' and must come out as '101' both in the field and in the query;
    // the date tagged is shown exactly as passed.
    auto *screen = new frmCleanItems(QStringLiteral("101 "), QStringLiteral("Intensive Care"),
                                     QStringLiteral("DELA CRUZ, JUAN RIVERA"), QStringLiteral("2026-03-05 08:01:00"));
    screen->show();
    return screen;
}

QPoint cellCentre(const ui::Grid *grid, int row, int col)
{
    // textMatrix counts the first item as row 1, while the model's first data row is 0, hence row
    // - 1; for example, row 2 ('Floor mopped') is model row 1.
    return grid->visualRect(grid->model()->index(row - 1, col)).center();
}

// As a user's double click comes: a click, then the second press.
void doubleClick(frmCleanItems *screen, int row, int col)
{
    QTest::mouseClick(screen->grdRoom->viewport(), Qt::LeftButton, {}, cellCentre(screen->grdRoom, row, col));
    QTest::mouseDClick(screen->grdRoom->viewport(), Qt::LeftButton, {}, cellCentre(screen->grdRoom, row, col));
}

void click(frmCleanItems *screen, int row, int col)
{
    QTest::mouseClick(screen->grdRoom->viewport(), Qt::LeftButton, {}, cellCentre(screen->grdRoom, row, col));
}

QStringList marksOf(const frmCleanItems *screen, int row)
{
    // Returns the two mark cells of a row, OK first, each holding 'X' or nothing.
    return {screen->grdRoom->textMatrix(row, frmCleanItems::MarkOK), screen->grdRoom->textMatrix(row, frmCleanItems::MarkNotOK)};
}

// Closes the board that "&Save" opens modal, noting the list it showed.
void closeTheBoard(QString *shown)
{
    // Arms a handler for the next modal window. It must be set before Save is clicked, because the
    // board opens modal and the click does not return until the board is closed. Any other window
    // is closed as well and reported as 'no board', so the test fails on the comparison instead of
    // waiting.
    test::onNextModal([shown](QWidget *w) {
        auto *board = qobject_cast<rooms::frmRoomStatus *>(w);
        *shown = board ? board->flgRoomsCleaned->textMatrix(1, 0) : QStringLiteral("no board");
        if (board)
            QTest::mouseClick(board->cmdClose, Qt::LeftButton);
        else
            w->close();
    });
}

} // namespace

void TestCleanItems::cleanup()
{
    // Closes every visible top-level window a test left open, the viewer and board included, then
    // runs deferred deletes so screens that discard themselves on close are gone before the next
    // test.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestCleanItems::loadsTheRoomsChecklist()
{
    Hospital h;
    frmCleanItems *screen = openScreen();

    QCOMPARE(h.sent(), QStringList{getCleaned});
    QCOMPARE(screen->windowTitle(), QStringLiteral("Cleaning of Rooms"));
    QCOMPARE(screen->findChild<QLabel *>("lblTitle")->text(), QStringLiteral("Edit Cleaned Rooms"));
    QCOMPARE(screen->txtRoomID->text(), QStringLiteral("101"));
    QCOMPARE(screen->txtStation->text(), QStringLiteral("Intensive Care"));
    QCOMPARE(screen->txtHousekeeper->text(), QStringLiteral("DELA CRUZ, JUAN RIVERA"));
    QCOMPARE(screen->txtDateTagged->text(), QStringLiteral("2026-03-05 08:01:00"));
    QVERIFY(screen->txtRoomID->isReadOnly());
    // The remarks editor stays hidden until a remarks cell is clicked.
    QVERIFY(!screen->txtEnter->isVisible());

    // The active items, bed room first, none marked yet since today's cleaning.
    const ui::Grid *grid = screen->grdRoom;
    // rows() counts one row more than the items shown: three active items give 4, and with no
    // active item it is 1.
    QCOMPARE(grid->rows(), 4);
    // The columns hold the item number, section and description, then blank cells for the marks
    // (columns 4 and 5) and remarks. Section '1' shows as BedRoom and '2' as CR, and inactive item
    // 4 is left out.
    const QStringList expected[]{{"1", "BedRoom", "Bed linen changed", "", "", ""},
                                 {"2", "BedRoom", "Floor mopped", "", "", ""},
                                 {"3", "CR", "Toilet disinfected", "", "", ""}};
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 6; ++col)
            QCOMPARE(grid->textMatrix(row, col), expected[row - 1].at(col - 1));
    // Gives the widths of all seven columns, column 0 included, which the text comparison above
    // skips.
    const QList<int> widths{1, 1, 2000, 2500, 1000, 1000, 2500};
    for (int col = 0; col < widths.size(); ++col)
        QCOMPARE(grid->colWidth(col), widths.at(col));
}

// The two marks of a row exclude each other: the later double click wins, and a double click on
// the description (column 3) changes neither mark.
void TestCleanItems::marksOneColumnOfARow_data()
{
    QTest::addColumn<QList<int>>("doubleClicked");
    QTest::addColumn<QStringList>("marks");
    QTest::newRow("first mark") << QList<int>{4} << QStringList{"X", ""};
    QTest::newRow("second mark") << QList<int>{5} << QStringList{"", "X"};
    QTest::newRow("first, then second") << QList<int>{4, 5} << QStringList{"", "X"};
    QTest::newRow("second, then first") << QList<int>{5, 4} << QStringList{"X", ""};
    QTest::newRow("the description marks nothing") << QList<int>{3} << QStringList{"", ""};
}

void TestCleanItems::marksOneColumnOfARow()
{
    QFETCH(QList<int>, doubleClicked);
    QFETCH(QStringList, marks);

    Hospital h;
    frmCleanItems *screen = openScreen();
    // All double clicks go to row 2, so a blank row 1 shows that the marks touch only the clicked
    // row, and the description cell stays as loaded.
    for (int col : doubleClicked)
        doubleClick(screen, 2, col);
    QCOMPARE(marksOf(screen, 2), marks);
    QCOMPARE(marksOf(screen, 1), QStringList({"", ""}));
    QCOMPARE(screen->grdRoom->textMatrix(2, 3), QStringLiteral("Floor mopped"));
}

void TestCleanItems::typedRemarksAreKept()
{
    Hospital h;
    frmCleanItems *screen = openScreen();
    ui::Grid *grid = screen->grdRoom;

    // A click on a remarks cell puts the editor over it.
    click(screen, 2, frmCleanItems::FreeText);
    // A single click opens the editor, sized and placed exactly on the cell.
    QVERIFY(screen->txtEnter->isVisible());
    QCOMPARE(screen->txtEnter->geometry(), grid->cellRect(2, frmCleanItems::FreeText));
    QTest::keyClicks(screen->txtEnter, "Stain on the pillow");
    // Return commits the text into the cell and hides the editor without closing the screen.
    QTest::keyClick(screen->txtEnter, Qt::Key_Return);
    QVERIFY(!screen->txtEnter->isVisible());
    QCOMPARE(grid->textMatrix(2, frmCleanItems::FreeText), QStringLiteral("Stain on the pillow"));
    QVERIFY(screen->isVisible());

    // The editor opens on what the cell holds; Esc leaves the cell as it was.
    doubleClick(screen, 2, frmCleanItems::FreeText);
    QCOMPARE(screen->txtEnter->text(), QStringLiteral("Stain on the pillow"));
    QTest::keyClicks(screen->txtEnter, "Mended");
    QTest::keyClick(screen->txtEnter, Qt::Key_Escape);
    QVERIFY(!screen->txtEnter->isVisible());
    QVERIFY(screen->isVisible());
    QCOMPARE(grid->textMatrix(2, frmCleanItems::FreeText), QStringLiteral("Stain on the pillow"));

    // Moving on to another row's remarks keeps what was typed in the first.
    click(screen, 1, frmCleanItems::FreeText);
    QTest::keyClicks(screen->txtEnter, "Done twice");
    // Clicking row 3 without pressing Return commits row 1's text and moves the editor onto row 3.
    click(screen, 3, frmCleanItems::FreeText);
    QCOMPARE(grid->textMatrix(1, frmCleanItems::FreeText), QStringLiteral("Done twice"));
    QCOMPARE(screen->txtEnter->geometry(), grid->cellRect(3, frmCleanItems::FreeText));
    // The one statement is still the opening query: typing and editing send nothing to the
    // database.
    QVERIFY(h.sent().size() == 1);
}

void TestCleanItems::saveStoresEveryRowAndReturnsToTheBoard()
{
    Hospital h;
    QPointer<frmCleanItems> screen = openScreen();
    doubleClick(screen, 1, frmCleanItems::MarkOK);
    doubleClick(screen, 2, frmCleanItems::MarkNotOK);
    click(screen, 2, frmCleanItems::FreeText);
    QTest::keyClicks(screen->txtEnter, "Stain, can't remove");
    QTest::keyClick(screen->txtEnter, Qt::Key_Return);
    // Typed but not yet entered when Save is pressed: kept all the same.
    click(screen, 1, frmCleanItems::FreeText);
    QTest::keyClicks(screen->txtEnter, "Done twice");
    // Drains the opening query, so the comparison below holds only what Save sends.
    h.sent();

    // Collects the message boxes shown from here on, read back through texts() and shown().
    ui::MsgBoxScript boxes;
    QString boardShowed;
    closeTheBoard(&boardShowed);
    QTest::mouseClick(screen->cmdSave, Qt::LeftButton);

    // There is one save per row, in grid order, with the item's description and marks. Each is
    // followed by a remarks statement only when the row has remarks (row 3 has none), and the
    // apostrophe in the remarks is doubled. Then the cleaning is saved and the board's
    // cleaned-rooms query runs.
    QCOMPARE(h.sent(), QStringList({
                           "HouseKeeping..spHouse_SaveRoomChkList '2', '101','1', 'Bed linen changed', 'X', '', 'HK001'",
                           "HouseKeeping..spHouse_SaveRoomChkListRemarks '101', '1', 'Done twice'",
                           "HouseKeeping..spHouse_SaveRoomChkList '2', '101','2', 'Floor mopped', '', 'X', 'HK001'",
                           "HouseKeeping..spHouse_SaveRoomChkListRemarks '101', '2', 'Stain, can''t remove'",
                           "HouseKeeping..spHouse_SaveRoomChkList '2', '101','3', 'Toilet disinfected', '', '', 'HK001'",
                           "Housekeeping..sp_House_SaveRoomCleaned '2','101','HK001',''",
                           "Housekeeping..sp_House_RoomsCleaned '1','',''",
                       }));
    QCOMPARE(boxes.texts(), QStringList({"already save", "Room Number 101 is updated"}));
    for (const auto &box : boxes.shown()) {
        QCOMPARE(box.title, QStringLiteral("Housekeeping"));
        QCOMPARE(box.icon, ui::MsgIcon::Information);
    }
    QCOMPARE(boardShowed, QStringLiteral("101"));

    // Row 1's remarks were typed but never entered with Return, yet they are saved all the same.
    QCOMPARE(h.savedItem(1), QStringLiteral("1|0|Done twice|HK001"));
    QCOMPARE(h.savedItem(2), QStringLiteral("0|1|Stain, can't remove|HK001"));
    QCOMPARE(h.savedItem(3), QStringLiteral("0|0||HK001"));
    // Today's cleaning is checked, yesterday's stays as it was.
    QCOMPARE(h.scalar("SELECT group_concat(Checked || ':' || ifnull(CheckedBy, '-'), ',') FROM "
                      "(SELECT Checked, CheckedBy FROM Housekeeping.tbHouseRoomCleaned WHERE RoomID = '101' ORDER BY CleanID)")
                 .toString(),
             QStringLiteral("0:-,1:HK001"));

    // Save discards the screen through a deferred delete, which runs only here; after it the
    // QPointer reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!screen);
}

void TestCleanItems::savePrintShowsTheChecklist()
{
    Hospital h;
    // The report is loaded from the program folder, here the repository's reports directory found
    // by QFINDTESTDATA; the company and first address line feed the report header.
    h.program.values().programFolder = QFINDTESTDATA("../../reports");
    h.program.values().HospitalInfo.Company = QStringLiteral("Elmbriar General Hospital");
    h.program.values().HospitalInfo.Address1 = QStringLiteral("Varnock Road, Elmbriar City");
    QPointer<frmCleanItems> screen = openScreen();
    doubleClick(screen, 1, frmCleanItems::MarkOK);
    doubleClick(screen, 3, frmCleanItems::MarkNotOK);
    click(screen, 3, frmCleanItems::FreeText);
    QTest::keyClicks(screen->txtEnter, "No disinfectant left");
    QTest::keyClick(screen->txtEnter, Qt::Key_Return);
    h.sent();

    ui::MsgBoxScript boxes;
    QTest::mouseClick(screen->cmdPrin, Qt::LeftButton);

    const QStringList sent = h.sent();
    // Print saves as Save does: only rows with remarks get a remarks statement (row 3 here). The
    // cleaning statement lacks the trailing empty argument that Save sends.
    QCOMPARE(sent.mid(0, 5), QStringList({
                                 "HouseKeeping..spHouse_SaveRoomChkList '2', '101','1', 'Bed linen changed', 'X', '', 'HK001'",
                                 "HouseKeeping..spHouse_SaveRoomChkList '2', '101','2', 'Floor mopped', '', '', 'HK001'",
                                 "HouseKeeping..spHouse_SaveRoomChkList '2', '101','3', 'Toilet disinfected', '', 'X', 'HK001'",
                                 "HouseKeeping..spHouse_SaveRoomChkListRemarks '101', '3', 'No disinfectant left'",
                                 "Housekeeping..sp_House_SaveRoomCleaned '2','101','HK001'",
                             }));
    // Then only the report's own query: no board.
    QCOMPARE(sent.size(), 6);
    // The sixth statement is the report's own query, which reads the saved checklist table.
    QVERIFY(sent.at(5).contains("tbHouseRoomChkList"));
    QCOMPARE(boxes.texts(), QStringList({"already save", "Room Number 101 is updated"}));
    QCOMPARE(h.scalar("SELECT Checked FROM Housekeeping.tbHouseRoomCleaned WHERE RoomID = '101' ORDER BY CleanID DESC LIMIT 1").toInt(), 1);

    // The room's checklist, from the program's folder itself, in a viewer.
    const auto report = test::shownReport();
    QVERIFY(report);
    QCOMPARE(QDir::cleanPath(report->fileName()), QDir::cleanPath(h.program.values().programFolder + "/Checklist.rpt"));
    QCOMPARE(report->statement().values(), QStringList{"101"});
    const auto &body = report->document().body();
    QStringList header;
    for (const auto &line : body.header())
        header << line.text;
    QCOMPARE(header, QStringList({"Elmbriar General Hospital", "Varnock Road, Elmbriar City", "ROOM CHECKLIST"}));
    QStringList fields;
    for (const auto &[label, value] : body.fields())
        fields << label + value;
    // Date Cleaned shows today's date at 12:00 AM because the fixture stamps today's cleaning at
    // the start of the day; Checked By is the user who saved.
    QCOMPARE(fields.mid(0, 6), QStringList({"Room No. :101", "Station :Intensive Care", "Room :Private 101",
                                            "Date Cleaned :" + QDate::currentDate().toString("MM/dd/yyyy") + " 12:00 AM",
                                            "Housekeeper :DELA CRUZ, JUAN RIVERA", "Checked By :HK001"}));
    QStringList rows;
    for (const auto &row : body.rows())
        rows << (row.labelSpan > 0 ? QStringList{row.label} + row.cells : row.cells).join('|');
    QCOMPARE(rows, QStringList({"BedRoom", "Bed linen changed|X||", "Floor mopped|||", "CR",
                                "Toilet disinfected||X|No disinfectant left", "3 item(s) checked"}));

    QWidget *viewer = nullptr;
    // Finds the viewer by class name among the visible windows, keeping the last match.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("hk::reports::frmReportViewer"))
            viewer = w;
    QVERIFY(viewer);
    // Shown without a caption, the viewer goes by its report's title.
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Room Checklist"));
    QCOMPARE(viewer->accessibleName(), QStringLiteral("Room Checklist"));
    viewer->close();
    // Once the viewer is closed and deferred deletes have run, the cleaning screen is gone too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!screen);
}

void TestCleanItems::missingChecklistReportIsNamed()
{
    Hospital h;
    // Uses an empty temporary folder, so Checklist.rpt cannot be found there.
    QTemporaryDir folder;
    h.program.values().programFolder = folder.path();
    QPointer<frmCleanItems> screen = openScreen();
    doubleClick(screen, 1, frmCleanItems::MarkOK);
    ui::MsgBoxScript boxes;

    QTest::mouseClick(screen->cmdPrin, Qt::LeftButton);
    // The checklist is saved all the same; the box names the file to install.
    QCOMPARE(boxes.texts(), QStringList({"already save", "Room Number 101 is updated",
                                         "The report file " + QDir::toNativeSeparators(folder.path() + "/Checklist.rpt") +
                                             " was not found."}));
    QCOMPARE(h.savedItem(1), QStringLiteral("1|0||HK001"));
    QVERIFY(!test::shownReport());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!screen);
}

void TestCleanItems::roomWithoutChecklistSavesOnlyTheCleaning()
{
    Hospital h;
    // Marks every checklist item inactive before the screen opens, so the screen loads no items.
    h.program.database().seed({"UPDATE Housekeeping.tbHouse_BuildCheckList SET Status = 'I'"});
    frmCleanItems *screen = openScreen();
    QCOMPARE(screen->grdRoom->rows(), 1);
    h.sent();

    ui::MsgBoxScript boxes;
    QString boardShowed;
    closeTheBoard(&boardShowed);
    QTest::mouseClick(screen->cmdSave, Qt::LeftButton);

    // No checklist statements are sent at all, only the cleaning save and the board query.
    QCOMPARE(h.sent(), QStringList({"Housekeeping..sp_House_SaveRoomCleaned '2','101','HK001',''",
                                    "Housekeeping..sp_House_RoomsCleaned '1','',''"}));
    QCOMPARE(h.scalar("SELECT count(*) FROM Housekeeping.tbHouseRoomChkList").toInt(), 0);
    QCOMPARE(h.scalar("SELECT Checked FROM Housekeeping.tbHouseRoomCleaned WHERE RoomID = '101' ORDER BY CleanID DESC LIMIT 1").toInt(), 1);
    QCOMPARE(boxes.texts(), QStringList({"already save", "Room Number 101 is updated"}));
}

void TestCleanItems::roomCleanedAgainStartsOnAFreshChecklist()
{
    Hospital h;
    frmCleanItems *screen = openScreen();
    doubleClick(screen, 1, frmCleanItems::MarkNotOK);
    click(screen, 1, frmCleanItems::FreeText);
    QTest::keyClicks(screen->txtEnter, "Torn sheet");
    QTest::keyClick(screen->txtEnter, Qt::Key_Return);
    ui::MsgBoxScript boxes;
    QString boardShowed;
    closeTheBoard(&boardShowed);
    QTest::mouseClick(screen->cmdSave, Qt::LeftButton);
    // Runs the deferred delete of the saved screen before the screen is opened again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Opened again before the next cleaning, the screen shows the checklist as saved.
    screen = openScreen();
    QCOMPARE(marksOf(screen, 1), QStringList({"", "X"}));
    QCOMPARE(screen->grdRoom->textMatrix(1, frmCleanItems::FreeText), QStringLiteral("Torn sheet"));
    screen->close();

    // After the next cleaning it starts blank, and saving it does not carry the old remarks.
    h.program.database().seed({"INSERT INTO Housekeeping.tbHouseRoomCleaned (RoomID, Housekeeper, DateCleaned) "
                               "VALUES ('101', '1', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '+1 seconds'))"});
    screen = openScreen();
    QCOMPARE(marksOf(screen, 1), QStringList({"", ""}));
    QCOMPARE(screen->grdRoom->textMatrix(1, frmCleanItems::FreeText), QString());
    doubleClick(screen, 1, frmCleanItems::MarkOK);
    // The handler armed earlier was used up by the first save, so closing the board is armed
    // again.
    closeTheBoard(&boardShowed);
    QTest::mouseClick(screen->cmdSave, Qt::LeftButton);
    // The old 'Torn sheet' is not in the stored row: the new save left the remarks empty.
    QCOMPARE(h.savedItem(1), QStringLiteral("1|0||HK001"));
}
