/*
 * Drives the user settings screen against the test program's database, with scripted message
 * boxes. It covers the staff list and per-employee rights reads, saving rights through the stored
 * procedure, and searching by last name. It also covers saving a code with trailing spaces,
 * refusing to save after a failed rights read, and opening the screen from the frame's menu
 * through the administration gate. Helpers build the exact SQL the screen is expected to send,
 * pick a grid row by employee code, and read which rights boxes or frame commands are on.
 */
#include "tst_usersettings.h"

#include "admin/frmUserSettings.h"
#include "mainwindow/MDIHousekeeping.h"
#include "startup/clsCurrentUser.h"
#include "support/GridActions.h"
#include "startup/modFunctions.h"
#include "support/TestProgram.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace hk;
using admin::frmUserSettings;

namespace {

// The pass of the administration gate that the demo hospital's supervisor HK001 opens.
core::SupervisorPass supervisor()
{
    return {QStringLiteral("HK001"), startup::modFunctions::encipheredAccessCode(QStringLiteral("1234"))};
}

// This is the staff-list query text for text, stray spaces included, because takeSent results are
// compared by exact string equality.
const QString allStaff = " Select EmployeeID, LastName+', '+FirstName+''+MiddleName AS Name  From password..tbpasswordMain  "
                         "Where DepartmentID = '00' or DepartmentID = 'HK'";

QString rightsOf(const QString &code)
{
    // This is the query sent when a row is chosen; it is compared verbatim.
    return QStringLiteral("Select * from Housekeeping..tbUserSettings Where EmployeeID = '%1'").arg(code);
}

QString searchFor(const QString &quotedText)
{
    // quotedText must already have its apostrophes doubled, as the screen sends it; for example,
    // O'BRIEN arrives here as O''BRIEN.
    return " Select EmployeeID, LastName+', '+FirstName+''+MiddleName AS Name From password..tbpasswordMain "
           "Where (DepartmentID = '00' or DepartmentID = 'HK') And LastName like   '%'+'"
           + quotedText + "'+'%' ";
}

// Makes the grid row of an employee current, as a click on it does.
void choose(frmUserSettings &screen, const QString &code)
{
    // Column 1 holds the codes from grid row 1 down, so list index 0 maps to grid row 1. A code
    // that is not listed gives -1 + 1 = 0, which fails the check below.
    const QStringList codes = test::gridColumn(*screen.grdEmployee, 1);
    const int row = int(codes.indexOf(code)) + 1;
    // On failure, QVERIFY2 returns from this helper only; the failure is recorded, and the calling
    // test carries on past the call.
    QVERIFY2(row > 0, qPrintable(code + " not listed"));
    screen.grdEmployee->setRow(row);
}

QStringList checkedColumns(const frmUserSettings &screen)
{
    QStringList checked;
    // The result follows the order of screen.rights, so comparing it with a list also checks the
    // order.
    for (const auto &r : screen.rights)
        if (r.box->isChecked())
            checked << r.column;
    return checked;
}

// What the frame shows of each right: enabled, or visible for the rights that show or hide.
bool frameShows(const mainwindow::MDIHousekeeping &f, const QString &column)
{
    // These rights belong to a menu command that stays visible but is enabled or disabled.
    const QHash<QString, QAction *> enabled{
        {"SR", f.mnuSearchRoom},     {"CL", f.mnuChargeLinen},        {"CR", f.mnuCloseRoom},
        {"RO", f.mnuRoomsForOccupancy}, {"DN", f.mnuDischargeNotice}, {"RoomAvail", f.mnuRoomAvailability},
        {"RoomStat", f.mnuRoomStatus}, {"RecentAdm", f.mnuRecentAdmission}, {"Cancellation", f.mnuCancellation},
        {"Reprint", f.mnuReprintChargeSlip}, {"UpdateRoom", f.mnuUpdateRoomStatus}, {"RA", f.mnuRptRoomsAvailability},
        {"RC", f.mnuRptRoomsCleaned}, {"Defective", f.mnuRptDefectiveRooms}, {"Income", f.mnuRptIncome},
        {"Engineering", f.mnuActivateDefectiveRoom}};
    // These rights belong to a menu command that is hidden rather than disabled.
    const QHash<QString, QAction *> visible{
        {"Cleaning", f.mnuRoomForCleaning}, {"RoomLog", f.mnuRoomLog}, {"CheckList", f.mnuRoomCheckList}};
    if (enabled.contains(column))
        return enabled.value(column)->isEnabled();
    // A column in neither hash gives a null QAction from value(). Callers must therefore skip the
    // two rights without a command, as rightsRoundTrip does; the 16 plus 3 entries here cover the
    // other 19 of the 21.
    return visible.value(column)->isVisible();
}

} // namespace

void TestUserSettings::listsHousekeepingStaffAndTheirRights()
{
    test::TestProgram p;
    // This drops whatever was sent while the program started, so the next takeSent holds only the
    // screen's own queries.
    p.database().takeSent();
    frmUserSettings screen(supervisor());
    screen.show();

    const ui::Grid &grid = *screen.grdEmployee;
    // These are the seven demo staff of departments 00 and HK, in the order the query returns
    // them.
    QCOMPARE(test::gridColumn(grid, 1), (QStringList{"ADM01", "HK006", "HK002", "HK003", "HK004", "HK005", "HK001"}));
    QCOMPARE(grid.textMatrix(1, 2), QStringLiteral("MACARAEG, ALBERTOSISON"));
    // Row 0 is the header, and its text keeps the surrounding spaces.
    QCOMPARE(grid.textMatrix(0, 1), QStringLiteral(" Employee Code "));
    // Column 0 is hidden by a width of zero; the widths are in twips, as Twips.h sets for columns.
    QCOMPARE(grid.colWidth(0), 0);
    QCOMPARE(grid.colWidth(2), 10000);
    // Nobody is picked at opening: no rights are read or shown, and the boxes wait for a pick.
    QCOMPARE(p.database().takeSent(), (QStringList{allStaff}));
    QCOMPARE(screen.chosenEmployee(), QString());
    QVERIFY(checkedColumns(screen).isEmpty());
    QVERIFY(!screen.checkBox("SR")->isEnabled());

    choose(screen, "ADM01");
    QCOMPARE(p.database().takeSent(), QStringList{rightsOf("ADM01")});
    // ADM01 has every right: 21 boxes, the same count as the "every right" data row.
    QCOMPARE(checkedColumns(screen).size(), 21);
    QVERIFY(screen.checkBox("SR")->isEnabled());

    choose(screen, "HK006");
    QCOMPARE(p.database().takeSent(), QStringList{rightsOf("HK006")});
    QCOMPARE(checkedColumns(screen), (QStringList{"RoomAvail", "RoomStat", "Cleaning"}));

    // Without a rights row every box is cleared.
    choose(screen, "HK003");
    QVERIFY(checkedColumns(screen).isEmpty());
    // Save stays enabled for an employee without a rights row.
    QVERIFY(screen.cmdSave->isEnabled());
}

void TestUserSettings::nullRightShowsClearedAndSavesAsNotGranted()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmUserSettings screen(supervisor());
    screen.show();
    // In HK002's demo rights, RoomLog is not set, so its box shows cleared.
    choose(screen, "HK002");
    QVERIFY(!screen.checkBox("RoomLog")->isChecked());
    // Clearing what was sent so far leaves only the save statement for the comparison below.
    p.database().takeSent();

    QTest::mouseClick(screen.cmdSave, Qt::LeftButton);

    // The statement sends 21 flags, with its irregular spacing kept exactly, then the supervisor's
    // code and pass text. The last two flags, RoomLog and CheckList, go as the word 'False' rather
    // than '0'.
    QCOMPARE(p.database().takeSent(),
             QStringList{"Housekeeping..spSave_UserSettings 'HK002','1', '1', '1', '1', '1', '1', '1', '1', '0', '1', "
                         "'0', '1', '1', '0', '0', '0', '1','0', '0', 'False', 'False', 'HK001', '********'"});
    QCOMPARE(boxes.texts(), QStringList{"User Settings Has Been Saved."});
    // The save confirmation carries its own title, "Message", and so does not fall back to
    // "Housekeeping".
    QCOMPARE(boxes.shown().first().title, QStringLiteral("Message"));
    QCOMPARE(boxes.shown().first().icon, ui::MsgIcon::Information);
    // A successful save closes the screen.
    QVERIFY(!screen.isVisible());
    // Words are stored as flags: "False" is a right not given.
    QCOMPARE(p.database().scalar("SELECT RoomLog || '/' || typeof(RoomLog) || ' ' || CheckList || '/' || typeof(CheckList) "
                                 "FROM Housekeeping.tbUserSettings WHERE EmployeeID = 'HK002'"),
             QVariant("0/integer 0/integer"));
}

void TestUserSettings::rightsRoundTrip_data()
{
    QTest::addColumn<QStringList>("granted");
    // The columns must be listed in the screen's rights order, because rightsRoundTrip compares
    // the checked list with this one as an ordered list.
    QTest::newRow("a clerk's choice") << QStringList{"SR", "CL", "RoomStat", "RC", "Income", "Cleaning", "RoomLog"};
    QTest::newRow("nothing") << QStringList{};
    QStringList every;
    // These are all 21 rights in the screen's order, including RoomsCleaned and Activateroom,
    // which have no frame command.
    for (const char *c : {"SR", "CL", "CR", "RO", "DN", "RoomAvail", "RoomStat", "RecentAdm", "Cancellation", "Reprint",
                          "UpdateRoom", "RA", "RC", "RoomsCleaned", "Defective", "Income", "Cleaning", "Engineering",
                          "Activateroom", "RoomLog", "CheckList"})
        every << c;
    QTest::newRow("every right") << every;
}

void TestUserSettings::rightsRoundTrip()
{
    QFETCH(QStringList, granted);
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    {
        // The screen is scoped so that it is destroyed before the clerk logs in and the frame
        // loads.
        frmUserSettings screen(supervisor());
        screen.show();
        // HK003 starts without a rights row, so every box begins cleared and each click below
        // turns exactly one on.
        choose(screen, "HK003");
        for (const QString &column : granted)
            QTest::mouseClick(screen.checkBox(column), Qt::LeftButton, {}, QPoint(5, 5));
        // This passes only if each click toggled its box once and the data row keeps the screen's
        // order.
        QCOMPARE(checkedColumns(screen), granted);
        QTest::mouseClick(screen.cmdSave, Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{"User Settings Has Been Saved."});
    }

    // The clerk logs in and the frame opens with exactly the rights chosen.
    QVERIFY(startup::program().CurrentUser->logIn("HK003", "LINEN"));
    mainwindow::MDIHousekeeping frame;
    // After Load, each frame command is expected to match the rights just saved.
    frame.Load();
    QCOMPARE(startup::program().UserEmployeeCode, QStringLiteral("HK003"));
    // This second screen is built only to walk its rights list in order; it is never shown.
    frmUserSettings shown(supervisor());
    for (const auto &r : shown.rights) {
        if (r.column == "RoomsCleaned" || r.column == "Activateroom")
            continue; // stored, but no command of the frame follows them
        // The column name is the failure message, so a mismatch names the right at fault.
        QVERIFY2(frameShows(frame, r.column) == granted.contains(r.column), qPrintable(r.column));
    }
}

void TestUserSettings::search_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("part of a last name") << "rey" << "rey" << QStringList{"HK002"};
    // The screen doubles the apostrophe before sending. HK010 is added by the test itself.
    QTest::newRow("an apostrophe") << "O'BRIEN" << "O''BRIEN" << QStringList{"HK010"};
    QTest::newRow("nobody") << "ZZZ" << "ZZZ" << QStringList{};
}

void TestUserSettings::search()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QFETCH(QStringList, found);
    test::TestProgram p;
    // This adds an HK staff member with an apostrophe in the last name, which makes the full staff
    // list eight.
    p.database().seed({"INSERT INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, DepartmentID, "
                       "Password, Status) VALUES ('HK010', 'O''BRIEN', 'MARY', 'ANN', 'HK', 'x', 'A')"});
    ui::MsgBoxScript boxes;
    frmUserSettings screen(supervisor());
    screen.show();
    p.database().takeSent();

    // Setting the text alone starts the search; no key or button is needed.
    screen.txtSearch->setText(typed);

    QCOMPARE(p.database().takeSent(), QStringList{searchFor(sent)});
    QCOMPARE(test::gridColumn(*screen.grdEmployee, 1), found);
    QVERIFY(boxes.shown().isEmpty());
    // A search picks nobody: Save says to pick a row and saves nothing.
    QCOMPARE(screen.chosenEmployee(), QString());
    // With no row picked, Save shows "Select a row first." and sends no statement.
    QTest::mouseClick(screen.cmdSave, Qt::LeftButton);
    QVERIFY(p.database().takeSent().isEmpty());
    QCOMPARE(boxes.texts(), QStringList{"Select a row first."});
    // No rights row with a blank code was written.
    QCOMPARE(p.database().scalar("SELECT count(*) FROM Housekeeping.tbUserSettings WHERE trim(EmployeeID) = ''"),
             QVariant(0));
    if (!found.isEmpty()) {
        choose(screen, found.value(0));
        QCOMPARE(screen.chosenEmployee(), found.value(0));
        QVERIFY(screen.cmdSave->isEnabled());
    }

    // Clearing the text lists both departments again.
    screen.show();
    // Clearing the text runs the unfiltered query: the seven demo staff plus HK010 make eight
    // rows.
    screen.txtSearch->clear();
    QCOMPARE(test::gridColumn(*screen.grdEmployee, 1).size(), 8);
}

void TestUserSettings::savesTheCodeAsTheGridShowsIt()
{
    test::TestProgram p;
    // This employee code has two trailing spaces, which the grid shows unchanged.
    p.database().seed({"INSERT INTO Password.tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, DepartmentID, "
                       "Password, Status) VALUES ('HK011  ', 'ZABALA', 'LINA', 'CRUZ', 'HK', 'x', 'A')"});
    ui::MsgBoxScript boxes;
    frmUserSettings screen(supervisor());
    screen.show();
    // choose matches the padded code exactly, so the padding must survive into the grid.
    choose(screen, "HK011  ");
    QCOMPARE(screen.chosenEmployee(), QStringLiteral("HK011  "));
    QTest::mouseClick(screen.checkBox("SR"), Qt::LeftButton, {}, QPoint(5, 5));
    p.database().takeSent();
    QTest::mouseClick(screen.cmdSave, Qt::LeftButton);
    // The code goes as the grid shows it; the procedure trims it.
    QVERIFY(p.database().takeSent().first().startsWith("Housekeeping..spSave_UserSettings 'HK011  ','1', '0'"));
    // The stored row has the trimmed code, so it is looked up without the spaces.
    QCOMPARE(p.database().scalar("SELECT SR FROM Housekeeping.tbUserSettings WHERE EmployeeID = 'HK011'"), QVariant(1));
}

void TestUserSettings::saveWaitsForTheRights()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmUserSettings screen(supervisor());
    screen.show();
    // The rights of the employee clicked cannot be read: the form shows none and cannot be saved.
    p.database().failStatement(1);
    // The click's rights read is the statement made to fail; its error is the single box counted
    // below.
    test::clickRow(screen.grdEmployee, int(test::gridColumn(*screen.grdEmployee, 1).indexOf("HK002")) + 1);
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY(checkedColumns(screen).isEmpty());
    QVERIFY(!screen.cmdSave->isEnabled());
    // Comparing full snapshots before and after Save would reveal any write at all.
    const QString before = p.database().snapshot();
    QTest::mouseClick(screen.cmdSave, Qt::LeftButton);
    QCOMPARE(p.database().snapshot(), before);

    // Chosen again, the rights are read and the form can be saved.
    test::clickRow(screen.grdEmployee, int(test::gridColumn(*screen.grdEmployee, 1).indexOf("HK003")) + 1);
    // Moving to another row and back reads HK002's rights again, and this time the read succeeds.
    test::clickRow(screen.grdEmployee, int(test::gridColumn(*screen.grdEmployee, 1).indexOf("HK002")) + 1);
    QVERIFY(screen.cmdSave->isEnabled());
    QVERIFY(checkedColumns(screen).contains("CL"));
}

void TestUserSettings::adminGateOpensTheScreen()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    mainwindow::MDIHousekeeping frame;
    QString opened;
    // onNextModal runs when the next modal window opens. Here that is the administration gate,
    // where the code is typed and confirmed with Return.
    test::onNextModal([&opened](QWidget *gate) {
        auto *code = gate->findChild<QLineEdit *>("txtPassword");
        QTest::keyClicks(code, "1234");
        QTest::keyClick(code, Qt::Key_Return);
        // This handler is registered inside the first one, so it waits for the screen that the
        // gate opens next.
        test::onNextModal([&opened](QWidget *screen) {
            opened = screen->objectName() + "|" + screen->windowTitle();
            // Exit closes the screen, so trigger() can return.
            QTest::mouseClick(screen->findChild<QPushButton *>("cmdExit"), Qt::LeftButton);
        });
    });
    frame.mnuUserSettings->trigger();
    // The screen's title begins with a space before "Housekeeping".
    QCOMPARE(opened, QStringLiteral("frmUserSettings| Housekeeping"));
    // No box means the gate accepted the code and the screen raised no error.
    QVERIFY(boxes.shown().isEmpty());
}
