/*
 * Drives the main frame on a test database to check its child windows. It covers the Window menu's
 * arranging, listing and closing of MDI viewers, and the keys that close viewers and lists. It
 * also checks how lists open with nothing picked or say they are empty, and whether columns,
 * headings and notes show whole. Each test builds a Frame, which ties a TestProgram to an
 * MDIHousekeeping and points the program at the frame's MDI area and the report folder, then acts
 * through UserPath commands. A command that opens a modal screen returns only once that screen
 * closes. So each test registers a whenModal callback, or starts a polling timer, before the
 * command, and that code inspects, drives and closes the screen.
 */
#include "tst_childwindows.h"

#include "mainwindow/MDIHousekeeping.h"
#include "mainwindow/Polling.h"
#include "mainwindow/PulseButton.h"
#include "patients/frmCommunication.h"
#include "support/FrameDriver.h"
#include "support/GridActions.h"
#include "support/TestProgram.h"
#include "support/UserPath.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"
#include "support/ScreenDrivers.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMenu>
#include <QRadioButton>
#include <QTreeWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace hk;
using mainwindow::MDIHousekeeping;

namespace {

// The title the Window menu lists for a Closed Bill viewer, which is shown without a caption of
// its own.
const QString closedBills = QStringLiteral("Admissions with Closed Bills");

// A frame on the demo hospital whose "Closed Bill" report can be shown.
struct Frame
{
    // QFINDTESTDATA resolves the reports folder relative to the test's sources, so the report
    // files are found wherever the test runs from.
    explicit Frame(test::TestDatabase::Seed seed = test::TestDatabase::Seed::Demo) : program(seed)
    {
        program.values().programFolder = QFINDTESTDATA("../../reports");
        program.values().mdiArea = frame.mdiArea();
    }
    // The destructor body runs before either member is destroyed, and frame, declared last, is
    // destroyed first. Clearing the pointer here means program never holds the address of a
    // destroyed MDI area.
    ~Frame() { program.values().mdiArea = nullptr; }

    // Declared before frame so that it is built first and outlives the frame.
    test::TestProgram program;
    MDIHousekeeping frame;
};

// The trimmed headings of the visible columns in column order; hidden columns are skipped, so
// positions in the result shift past each hidden column.
QStringList headings(const ui::Grid *grid)
{
    QStringList shown;
    for (int col = 0; col < grid->cols(); ++col)
        if (!grid->isColumnHidden(col))
            shown << grid->model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
    return shown;
}

// True when every column's text, as test::gridColumn gives it, joins to an empty string; a grid
// with no columns counts as blank.
bool blank(const ui::Grid *grid)
{
    for (int col = 0; col < grid->cols(); ++col)
        if (!test::gridColumn(*grid, col).join(QString()).isEmpty())
            return false;
    return true;
}

// The first visible tool button in the window whose default action carries this caption, or
// nullptr if none does.
QToolButton *toolButton(QWidget *window, const QString &caption)
{
    for (QToolButton *b : window->findChildren<QToolButton *>())
        if (b->defaultAction() && b->defaultAction()->text() == caption && b->isVisible())
            return b;
    return nullptr;
}

// QTRY_VERIFY2 polls until some widget has the focus and returns from this function on timeout, so
// the key is sent only to a real focus widget.
void pressWithFocus(int key, Qt::KeyboardModifiers modifiers = {})
{
    // A menu just closed gives the focus back on the next turn of the event loop.
    QTRY_VERIFY2(QApplication::focusWidget(), "nothing has the focus");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

} // namespace

// Deletes the objects queued with deleteLater, so windows closed in one test are gone before the
// next one starts.
void TestChildWindows::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestChildWindows::windowMenuArrangesTheViewers()
{
    Frame f;
    ui::MsgBoxScript boxes;
    test::UserPath user(f.frame);
    QMdiArea *area = f.frame.mdiArea();
    const QStringList commands{"Cascade", "Tile", "-", "Close", "Close All", "Next"};
    // The fixed commands; the entries test::menuEntries lists after them are the open viewers.
    QCOMPARE(test::menuEntries(f.frame, "Window"), commands);
    // Nothing is open: nothing to close.
    QVERIFY(!test::clickMenuCommand(f.frame, "Window", "Close All"));

    // Two viewers of the same report, so the menu must tell them apart by their numbers.
    user.command("Closed Bill");
    user.command("Closed Bill");
    QVERIFY2(boxes.shown().isEmpty(), qPrintable(boxes.texts().join('|')));
    const QList<QMdiSubWindow *> viewers = area->subWindowList(QMdiArea::CreationOrder);
    QCOMPARE(viewers.size(), 2);
    // The viewer opened last comes up maximized.
    QVERIFY(viewers[1]->isMaximized());
    // Each viewer is listed, by its report's title when it was shown without a caption; the
    // one in front is checked.
    QCOMPARE(test::menuEntries(f.frame, "Window"), commands + QStringList({"-", "1 " + closedBills, "[x] 2 " + closedBills}));

    // Choosing a viewer's entry brings it to the front and moves the check mark to it.
    QVERIFY(test::clickMenuCommand(f.frame, "Window", "1 " + closedBills));
    QCOMPARE(area->activeSubWindow(), viewers[0]);
    QCOMPARE(test::menuEntries(f.frame, "Window").mid(commands.size()),
             (QStringList{"-", "[x] 1 " + closedBills, "2 " + closedBills}));
    // Back in the frame (the offscreen menus leave no window active), Ctrl+Tab goes on to the next.
    test::showActive(&f.frame);
    pressWithFocus(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(area->activeSubWindow(), viewers[1]);

    QVERIFY(test::clickMenuCommand(f.frame, "Window", "Tile"));
    QVERIFY(!viewers[0]->isMaximized() && !viewers[1]->isMaximized());
    QVERIFY(!viewers[0]->geometry().intersects(viewers[1]->geometry()));
    QVERIFY(test::clickMenuCommand(f.frame, "Window", "Cascade"));
    QVERIFY(viewers[0]->geometry().topLeft() != viewers[1]->geometry().topLeft());

    // A QPointer becomes null once its window is deleted, which lets the closing below be awaited.
    const QPointer<QMdiSubWindow> front = area->activeSubWindow();
    QVERIFY(front);
    // Ctrl+F4 closes only the window in front; the other viewer stays.
    pressWithFocus(Qt::Key_F4, Qt::ControlModifier);
    QTRY_VERIFY(!front);
    QCOMPARE(area->subWindowList().size(), 1);
    QVERIFY(test::clickMenuCommand(f.frame, "Window", "Close All"));
    QTRY_VERIFY(area->subWindowList().isEmpty());
    // With no viewer left, Close has nothing to act on and the menu falls back to its fixed
    // commands.
    QVERIFY(!test::clickMenuCommand(f.frame, "Window", "Close"));
    QCOMPARE(test::menuEntries(f.frame, "Window"), commands);
}

void TestChildWindows::viewerCloses_data()
{
    // Key and modifiers travel as ints, since QFETCH reads back the column types declared here.
    QTest::addColumn<int>("key"); // 0: the Close button of the viewer's tool bar
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+F4") << int(Qt::Key_F4) << int(Qt::ControlModifier);
    QTest::newRow("Close on the tool bar") << 0 << 0;
}

void TestChildWindows::viewerCloses()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Frame f;
    ui::MsgBoxScript boxes;
    test::UserPath user(f.frame);
    user.command("Closed Bill");
    // value(0) yields nullptr when no viewer opened, which the QVERIFY below catches.
    const QPointer<QMdiSubWindow> viewer = f.frame.mdiArea()->subWindowList().value(0);
    QVERIFY(viewer);
    QVERIFY(viewer->isMaximized());

    if (key) {
        pressWithFocus(key, Qt::KeyboardModifiers(modifiers));
    } else {
        QToolButton *close = toolButton(viewer, "Close");
        QVERIFY(close);
        test::click(close);
    }
    // Closing deletes the viewer on a later turn of the event loop, so the test waits for the
    // pointer to clear.
    QTRY_VERIFY(!viewer);
    QVERIFY(f.frame.mdiArea()->subWindowList().isEmpty());
    QVERIFY(f.frame.isVisible());
    QVERIFY(boxes.shown().isEmpty());
}

void TestChildWindows::emptyListsSaySo_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("line");

    // Lists read as the screen opens, lists read on a later choice, and one that keeps blank rows.
    QTest::newRow("charges across patients") << "Cancellation" << "grdCharges" << "Adm.Number" << "No charges match.";
    QTest::newRow("rooms closed") << "Close Room / For Cleaning" << "GridRooms" << "Room No." << "No rooms are closed.";
    QTest::newRow("rooms ready") << "Rooms for Occupancy" << "flgGrid" << "Room No." << "No rooms are ready for occupancy.";
    QTest::newRow("rooms of a station") << "Update Room Status" << "grdRooms" << "Room #" << "No rooms.";
    QTest::newRow("room log") << "Room Log" << "MSHFlexGrid1" << "Remarks" << "No log entries.";
    QTest::newRow("slips of a patient") << "RePrint ChargeSlip" << "GridCharges" << "ChargeSlip#" << "No charges for this patient.";
}

void TestChildWindows::emptyListsSaySo()
{
    QFETCH(QString, command);
    QFETCH(QString, grid);
    QFETCH(QString, heading);
    QFETCH(QString, line);
    // The empty seed guarantees every one of these lists has no rows.
    Frame f(test::TestDatabase::Seed::Empty);
    ui::MsgBoxScript boxes;
    test::UserPath user(f.frame);
    bool seen = false;
    test::whenModal([&](QWidget *screen) {
        // The guard closes the screen even when a QVERIFY below returns early, so the command
        // waiting on it still returns.
        const auto done = qScopeGuard([screen] { screen->close(); });
        const auto *list = screen->findChild<ui::Grid *>(grid);
        QVERIFY(list);
        QVERIFY(list->isVisible());
        QVERIFY2(headings(list).contains(heading), qPrintable(headings(list).join('|')));
        QVERIFY(blank(list));
        QCOMPARE(list->emptyText(), line);
        seen = true;
    });
    user.command(command);
    QVERIFY(seen);
}

void TestChildWindows::escapeClosesLists_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("grid");
    QTest::newRow("Rooms Ready for Occupancy") << "Rooms for Occupancy" << "flgGrid";
    QTest::newRow("Room Availability") << "Room Availability" << "flgChargedItemGrid";
    QTest::newRow("Rooms for Cleaning") << "Room for Cleaning" << "flgRoomsGrid";
    QTest::newRow("Room Log") << "Room Log" << "MSHFlexGrid1";
    QTest::newRow("Build File for Housekeepers") << "Build Housekeeper Names" << "grdHousekeepers";
}

void TestChildWindows::escapeClosesLists()
{
    QFETCH(QString, command);
    QFETCH(QString, grid);
    Frame f;
    ui::MsgBoxScript boxes;
    test::UserPath user(f.frame);
    bool closed = false;
    // The callback runs while the screen is modal; whether Esc closed it is recorded here, because
    // the command returns only afterwards.
    test::whenModal([&](QWidget *screen) {
        auto *list = screen->findChild<ui::Grid *>(grid);
        QVERIFY(list);
        // The user works in the list, then leaves with Esc.
        test::click(list->viewport());
        QTRY_VERIFY(QApplication::focusWidget());
        test::key(Qt::Key_Escape);
        closed = !screen->isVisible();
    });
    user.command(command);
    QVERIFY(closed);
    QVERIFY(boxes.shown().isEmpty());
}

void TestChildWindows::nurseRequestColumnsFitTheWindow()
{
    Frame f;
    ui::MsgBoxScript boxes;
    test::UserPath user(f.frame);
    // Running the pending-requests poll at once, instead of waiting for its timer, makes the nurse
    // button appear.
    f.frame.polling().PendingRequests();
    QTRY_VERIFY(f.frame.btnNursePendingRequests->isVisible());
    user.command("Nurse Requests");
    auto *list = test::screen<patients::frmCommunication>();
    QVERIFY(list);
    const ui::Grid *grid = list->grdPending;
    QVERIFY(grid->rows() > 1);
    QVERIFY(headings(grid).contains("Qty"));
    // Every shown column ends inside the window; the quantities show whole.
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
    for (int col = 0; col < grid->cols(); ++col) {
        if (grid->isColumnHidden(col))
            continue;
        // A column's right edge is its position in the viewport plus its width; it must not pass
        // the viewport's width.
        QVERIFY2(grid->columnViewportPosition(col) + grid->columnWidth(col) <= grid->viewport()->width(), qPrintable(QString::number(col)));
    }
    const int qty = int(headings(grid).indexOf("Qty"));
    // The column is at least as wide as its widest content asks for, so no quantity is cut.
    QVERIFY(grid->columnWidth(qty) >= static_cast<const QAbstractItemView *>(grid)->sizeHintForColumn(qty));
    // The request date shows whole, with its time.
    const int requested = int(headings(grid).indexOf("Request Date"));
    // A colon in the first data row shows that the request date carries its time.
    QVERIFY(grid->textMatrix(1, requested).contains(QLatin1Char(':')));
    QVERIFY(grid->columnWidth(requested) >= static_cast<const QAbstractItemView *>(grid)->sizeHintForColumn(requested));
    list->close();
}

void TestChildWindows::userUpdatesNoteShowsWhole()
{
    Frame f;
    ui::MsgBoxScript boxes;
    test::UserPath user(f.frame);
    // Starts as a failure text, so the test fails if the note is never found and measured.
    QString cut = QStringLiteral("no screen");
    // The administration gate first, then the screen.
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // The gate is answered with the password and the callback returns; the screen it opens is
        // met on a later tick.
        if (auto *gate = modal->findChild<QLineEdit *>(QStringLiteral("txtPassword"))) {
            QTest::keyClicks(gate, QStringLiteral("1234"));
            QTest::keyClick(gate, Qt::Key_Return);
            return;
        }
        if (const auto *note = modal->findChild<QLabel *>(QStringLiteral("lblNote"))) {
            const QRect room = note->contentsRect();
            // The rectangle the word-wrapped note needs inside the label's contents; the note
            // shows whole only if that fits both ways and the label is visible.
            const QRect needed = note->fontMetrics().boundingRect(room, Qt::TextWordWrap, note->text());
            cut = needed.width() <= room.width() && needed.height() <= room.height() && note->isVisible()
                      ? QString()
                      : QStringLiteral("the note needs %1x%2, has %3x%4")
                            .arg(needed.width()).arg(needed.height()).arg(room.width()).arg(room.height());
        }
        modal->close();
    });
    answer.start();
    user.command("User Updates");
    // Stopped before the frame is destroyed, so the timer cannot fire on a torn-down window.
    answer.stop();
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
}

void TestChildWindows::listsOpenWithNothingPicked_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("grid");
    QTest::newRow("room availability") << "Room Availability" << "flgChargedItemGrid";
    QTest::newRow("recent admission") << "Recent Admission" << "flgNewAdmissionGrid";
    QTest::newRow("rooms for cleaning") << "Room for Cleaning" << "flgRoomsGrid";
    QTest::newRow("room search") << "Search Room" << "grdRooms";
    QTest::newRow("rooms ready") << "Rooms for Occupancy" << "flgGrid";
    QTest::newRow("rooms closed") << "Close Room / For Cleaning" << "GridRooms";
    QTest::newRow("user settings") << "User Settings" << "grdEmployee";
}

void TestChildWindows::listsOpenWithNothingPicked()
{
    QFETCH(QString, command);
    QFETCH(QString, grid);
    Frame f;
    ui::MsgBoxScript boxes;
    test::UserPath user(f.frame);
    bool seen = false;
    const auto look = [&](QWidget *screen) {
        const auto done = qScopeGuard([screen] { screen->close(); });
        auto *list = screen->findChild<ui::Grid *>(grid);
        QVERIFY(list);
        // Row 0 is the heading, so more than one row means at least one data row.
        QVERIFY2(list->rows() > 1, "the demo hospital lists rows here");
        // No row looks chosen, none acts, and the first arrow key picks the first row.
        QVERIFY(!list->selectionModel()->hasSelection());
        // row() 0 is the heading row, which means no data row is current.
        QCOMPARE(list->row(), 0);
        list->setFocus(Qt::TabFocusReason);
        QVERIFY(!list->selectionModel()->hasSelection());
        // Focus alone picks nothing; the first Down moves the current row to 1, the first data
        // row.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->row(), 1);
        seen = true;
    };
    if (command == "User Settings") {
        // The supervisors' gate first.
        test::whenModal([&](QWidget *) {
            test::whenModal(look);
            test::type("1234");
            test::key(Qt::Key_Return);
        });
    } else {
        test::whenModal(look);
    }
    user.command(command);
    QVERIFY(seen);
}

void TestChildWindows::rightsWaitForAnEmployee()
{
    Frame f;
    ui::MsgBoxScript boxes;
    test::UserPath user(f.frame);
    // Drains the statements sent while the frame loaded, so the count below sees only this test's
    // saves.
    f.program.database().takeSent();
    bool seen = false;
    QString picked;
    test::whenModal([&](QWidget *) {
        test::whenModal([&](QWidget *screen) {
            auto *room = screen->findChild<QCheckBox *>(QStringLiteral("chkUpdateRoom"));
            // Nobody is picked: the rights rest, and Save says to pick a row, over the screen.
            QVERIFY(!room->isEnabled());
            // Save with no employee picked must refuse with a message box and leave the screen
            // open.
            test::press("Save");
            QCOMPARE(boxes.texts(), QStringList{"Select a row first."});
            QVERIFY(screen->isVisible());
            // Picked, an employee's rights can be changed and saved.
            auto *employees = screen->findChild<ui::Grid *>(QStringLiteral("grdEmployee"));
            test::clickGridRow(employees, 2);
            // Column 1 of the clicked row is the employee's key, which the save must pass as its
            // first argument.
            picked = employees->textMatrix(2, 1);
            QVERIFY(room->isEnabled());
            test::click(room);
            test::press("Save");
            seen = true;
        });
        test::type("1234");
        test::key(Qt::Key_Return);
    });
    user.command("User Settings");
    QVERIFY(seen);
    // Exactly one save reached the database: the refused Save sent nothing.
    const QStringList saves = f.program.database().takeSent().filter("spSave_UserSettings");
    QCOMPARE(saves.size(), 1);
    QVERIFY2(saves.first().startsWith("Housekeeping..spSave_UserSettings '" + picked + "'"), qPrintable(saves.first()));
}

void TestChildWindows::roomStatusFormFollowsThePick()
{
    Frame f;
    ui::MsgBoxScript boxes;
    test::UserPath user(f.frame);
    bool seen = false;
    test::whenModal([&](QWidget *screen) {
        const auto done = qScopeGuard([screen] { screen->close(); });
        auto *rooms = screen->findChild<ui::Grid *>(QStringLiteral("grdRooms"));
        auto *tree = screen->findChild<QTreeWidget *>();
        auto *room = screen->findChild<QLineEdit *>(QStringLiteral("txtRoom"));
        auto *save = test::button("Save", screen);
        QVERIFY(rooms && tree && room && save);
        // A station lists its rooms with none of them looking chosen, and the form stays empty.
        QTreeWidgetItem *station = nullptr;
        // The first item with a parent and no children is a station, the leaf level of the tree.
        for (QTreeWidgetItemIterator it(tree); *it && !station; ++it)
            if ((*it)->childCount() == 0 && (*it)->parent())
                station = *it;
        QVERIFY(station);
        tree->scrollToItem(station);
        // Clicking the item's centre selects it as a user would, so the screen loads that
        // station's rooms.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(station).center());
        QVERIFY(rooms->rows() > 1);
        QVERIFY(!rooms->selectionModel()->hasSelection());
        QVERIFY(room->text().isEmpty());
        QVERIFY(!save->isEnabled());
        // The room clicked is the room in the form.
        test::clickGridRow(rooms, 1, 2);
        // Column 2 of the clicked row holds the room number the form shows, trimmed of padding.
        QCOMPARE(room->text(), rooms->textMatrix(1, 2).trimmed());
        // Esc clears the form, and the list's pick with it; Save then says to choose a room.
        test::key(Qt::Key_Escape);
        QVERIFY(screen->isVisible());
        QVERIFY(room->text().isEmpty());
        QVERIFY(!rooms->selectionModel()->hasSelection());
        // After Esc the current row is back on the heading, so the next arrow key starts at the
        // first room.
        QCOMPARE(rooms->row(), 0);
        seen = true;
    });
    user.command("Update Room Status");
    QVERIFY(seen);
}

void TestChildWindows::enterOpensTheRoomToClean()
{
    Frame f;
    ui::MsgBoxScript boxes;
    test::UserPath user(f.frame);
    QString picked;
    QString opened;
    test::whenModal([&](QWidget *list) {
        auto *rooms = list->findChild<ui::Grid *>(QStringLiteral("flgRoomsGrid"));
        QVERIFY(rooms && rooms->rows() > 1);
        test::clickGridRow(rooms, 1);
        picked = rooms->textMatrix(1, 1).trimmed();
        // Registered before Return, because the update dialog opens while this callback is still
        // running.
        test::whenModal([&](QWidget *update) {
            opened = update->objectName() + "|" + update->findChild<QLineEdit *>(QStringLiteral("txtNewRoomNumber"))->text();
            update->close();
        });
        // Enter on the list the user just clicked.
        QTest::keyClick(rooms, Qt::Key_Return);
    });
    user.command("Room for Cleaning");
    QVERIFY(!picked.isEmpty());
    // Only the dialog's name is checked; the room field's text is captured but not compared.
    QCOMPARE(opened.section('|', 0, 0), QStringLiteral("frmUpdateRoom"));
}

// The rooms to clean fit their fixed window: no column runs out of sight, and each discharge's
// date shows whole with its time.
void TestChildWindows::roomsForCleaningShowTheirTimes()
{
    Frame f;
    ui::MsgBoxScript boxes;
    test::UserPath user(f.frame);
    QStringList cut;
    test::whenModal([&](QWidget *list) {
        auto *rooms = list->findChild<ui::Grid *>(QStringLiteral("flgRoomsGrid"));
        QVERIFY(rooms && rooms->rows() > 1);
        const QAbstractItemView *view = rooms;
        for (int col = 0; col < rooms->cols(); ++col) {
            if (rooms->isColumnHidden(col))
                continue;
            if (rooms->columnViewportPosition(col) + rooms->columnWidth(col) > rooms->viewport()->width())
                cut << rooms->textMatrix(0, col) + QStringLiteral(" out of sight");
            // A column whose first data row contains a colon holds a time, and must be at least as
            // wide as its content asks for.
            if (rooms->textMatrix(1, col).contains(QLatin1Char(':')) && rooms->columnWidth(col) < view->sizeHintForColumn(col))
                cut << rooms->textMatrix(0, col) + QStringLiteral(" cut");
        }
        list->close();
    });
    user.command("Room for Cleaning");
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('|')));
}

void TestChildWindows::headingsShowWhole_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("list");
    // modal is false for the nurse requests, whose list opens beside the frame; the two modal
    // cases open screens that block the command.
    QTest::addColumn<bool>("modal");
    // Short values under longer headings ("Urgent" over a "Y"), in a window too narrow for every
    // name; a date under a longer heading; a list with no rows yet.
    QTest::newRow("nurse requests") << "Nurse Requests" << "grdPending" << false;
    QTest::newRow("rooms for cleaning") << "Room for Cleaning" << "flgRoomsGrid" << true;
    QTest::newRow("clearance of a notice") << "Patients with Discharge Notice" << "GridCharges" << true;
}

// Every shown column's heading shows whole, whatever its rows hold.
void TestChildWindows::headingsShowWhole()
{
    QFETCH(QString, command);
    QFETCH(QString, list);
    QFETCH(bool, modal);
    Frame f;
    ui::MsgBoxScript boxes;
    test::UserPath user(f.frame);
    if (!modal) {
        f.frame.polling().PendingRequests();
        QTRY_VERIFY(f.frame.btnNursePendingRequests->isVisible());
    }
    QStringList cut;
    QString looked;
    const auto look = [&](const ui::Grid *grid) {
        looked = grid->objectName();
        for (int col = 0; col < grid->cols(); ++col) {
            // A sliver (a spacer, a mark) shows no heading.
            if (grid->isColumnHidden(col) || (grid->colWidth(col) >= 0 && grid->colWidth(col) < 300))
                continue;
            // Qt's measure of the heading, without the blanks that pad it after its text.
            const QString heading = grid->textMatrix(0, col);
            QString shown = heading;
            while (shown.endsWith(QLatin1Char(' ')))
                shown.chop(1);
            const QFontMetrics metrics = grid->horizontalHeader()->fontMetrics();
            // The size hint measures the padded heading, so the padding's advance is swapped for
            // the trimmed text's. For example, a hint of 120 with advances of 40 for "Qty   " and
            // 25 for "Qty" gives 120 - 40 + 25 = 105.
            const int needs = grid->horizontalHeader()->sectionSizeHint(col) - metrics.horizontalAdvance(heading)
                              + metrics.horizontalAdvance(shown);
            if (grid->columnWidth(col) < needs)
                cut << QStringLiteral("%1 (%2 < %3)").arg(grid->textMatrix(0, col).trimmed()).arg(grid->columnWidth(col)).arg(needs);
        }
    };
    // A std::function rather than a plain lambda, because it registers itself again for the
    // clearance screen that the notice list opens.
    std::function<void(QWidget *)> onModal = [&](QWidget *window) {
        if (const auto *grid = window->findChild<ui::Grid *>(list)) {
            look(grid);
            test::key(Qt::Key_Escape);
            return;
        }
        // The discharge notices: the first notice opens its clearance.
        auto *notices = window->findChild<QTreeWidget *>();
        QVERIFY(notices && notices->topLevelItemCount() > 0);
        QTest::mouseClick(notices->viewport(), Qt::LeftButton, {}, notices->visualItemRect(notices->topLevelItem(0)).center());
        // Registered before Select, since Select opens the clearance while this callback is still
        // running.
        test::whenModal(onModal);
        test::press("Select", window);
    };
    if (modal)
        test::whenModal(onModal);
    user.command(command);
    if (!modal) {
        // The list opens beside the frame, without waiting.
        const auto *grid = f.frame.findChild<ui::Grid *>(list);
        QVERIFY(grid && grid->isVisible());
        look(grid);
        grid->window()->close();
    }
    // Fails the case if the named grid was never measured, which would otherwise pass with nothing
    // cut.
    QCOMPARE(looked, list);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

void TestChildWindows::windowMenuChecksTheWindowInFront()
{
    Frame f;
    ui::MsgBoxScript boxes;
    test::UserPath user(f.frame);
    QMdiArea *area = f.frame.mdiArea();
    user.command("Closed Bill");
    user.command("Closed Bill");
    user.command("Patient Search");
    QCOMPARE(area->subWindowList().size(), 3);
    const auto checked = [&] {
        QStringList entries = test::menuEntries(f.frame, "Window").filter(QStringLiteral("[x] "));
        return entries;
    };
    // The patient list goes by what it shows.
    QVERIFY(test::menuEntries(f.frame, "Window").last().contains(QStringLiteral("3 Patient List")));
    // After each arrangement or Ctrl+Tab, exactly one entry is ticked, and it ends with the title
    // of the current window.
    for (const QString command : {"Tile", "Next", "Cascade", "Next"}) {
        if (command == "Next") {
            test::showActive(&f.frame);
            pressWithFocus(Qt::Key_Tab, Qt::ControlModifier);
        } else {
            QVERIFY(test::clickMenuCommand(f.frame, "Window", command));
        }
        QTRY_VERIFY(area->currentSubWindow());
        const QStringList ticked = checked();
        QCOMPARE(ticked.size(), 1);
        QVERIFY2(ticked.first().endsWith(area->currentSubWindow()->windowTitle()), qPrintable(ticked.join('|')));
    }
    // Cascaded, every window keeps a size to work in.
    QVERIFY(test::clickMenuCommand(f.frame, "Window", "Cascade"));
    const QSize room = area->viewport()->size();
    for (QMdiSubWindow *window : area->subWindowList()) {
        // Each cascaded window keeps at least half the viewport's width and height and lies wholly
        // inside the viewport.
        QVERIFY2(window->width() >= room.width() / 2 && window->height() >= room.height() / 2,
                 qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(window->width()).arg(window->height()).arg(room.width()).arg(room.height())));
        QVERIFY(QRect(QPoint(0, 0), room).contains(window->geometry()));
    }
}

void TestChildWindows::everyMenuOpensByItsAltLetter()
{
    Frame f;
    ui::MsgBoxScript boxes;
    test::UserPath user(f.frame);
    QSet<QChar> letters;
    for (QAction *title : f.frame.menuBar()->actions()) {
        if (!title->isVisible())
            continue;
        const QString text = title->text();
        // The character after the first & is the Alt letter; every visible title needs one, and no
        // two titles may share it, case aside.
        const qsizetype mark = text.indexOf(QLatin1Char('&'));
        QVERIFY2(mark >= 0 && mark + 1 < text.size(), qPrintable(text + " has no Alt letter"));
        const QChar letter = text.at(mark + 1).toUpper();
        QVERIFY2(!letters.contains(letter), qPrintable(text + " shares its Alt letter"));
        letters.insert(letter);
        // Titles without a menu are only checked for their letter.
        if (!title->menu())
            continue;
        test::showActive(&f.frame);
        // Alt with the letter's key code, the letter being upper case, must open that title's
        // menu.
        QTest::keyClick(&f.frame, Qt::Key(letter.unicode()), Qt::AltModifier);
        QTRY_VERIFY2(title->menu()->isVisible(), qPrintable(text));
        title->menu()->close();
    }
}
