/*
 * Drives the room check-list screen: its item grid, Add, which draws the next code, Edit or a
 * double-click, which loads an item, and Save with its section and status. The entry frame and
 * Save start disabled. Add or Edit enables them, and a successful save clears the fields and
 * disables Save again while the frame stays enabled. The section text is sent as a code: 'BedRoom'
 * becomes 1, 'CR' becomes 2 whatever its case and surrounding spaces, and any other text becomes
 * empty.
 */
#include "tst_rmchecklist.h"

#include "rooms/frmRmCheckList.h"
#include "support/GridActions.h"
#include "support/TestProgram.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace hk;
using rooms::frmRmCheckList;

namespace {

const QString listStatement = QStringLiteral("HouseKeeping..spHouse_ShowRoomCheckList");
// Add reads the highest ItemID and offers the next one: 12 gives 13, and an empty table gives 1.
const QString nextCodeStatement =
    QStringLiteral("Select top 1 ItemID From HouseKeeping..tbHouse_BuildCheckList order by itemID desc");

// Returns the first data row whose column 1 holds the code, or -1. Row 0 is the header and is
// skipped.
int rowOf(const ui::Grid *grid, const QString &code)
{
    for (int row = 1; row < grid->rows(); ++row)
        if (grid->textMatrix(row, 1) == code)
            return row;
    return -1;
}

} // namespace

void TestRmCheckList::opensWithTheItems()
{
    test::TestProgram p;
    // Drains whatever setting up the program sent, so only the constructor's list statement is
    // compared.
    p.database().takeSent();
    frmRmCheckList screen;

    QCOMPARE(p.database().takeSent(), QStringList{listStatement});
    const ui::Grid *grid = screen.grdRoomCheckList;
    // Thirteen rows are the header plus the twelve seeded items.
    QCOMPARE(grid->rows(), 13);
    QCOMPARE(grid->textMatrix(0, 2), QStringLiteral("Description"));
    const int tv = rowOf(grid, "12");
    QCOMPARE(grid->textMatrix(tv, 2), QStringLiteral("Television dusted"));
    QCOMPARE(grid->textMatrix(tv, 4), QStringLiteral("I"));
    QCOMPARE(grid->textMatrix(rowOf(grid, "9"), 3), QStringLiteral("CR"));
    QCOMPARE(grid->textMatrix(rowOf(grid, "1"), 3), QStringLiteral("BedRoom"));
    // The status code travels in a column too narrow to see.
    QCOMPARE(grid->colWidth(4), 1);
    QVERIFY(!screen.fraEntry->isEnabled());
    QVERIFY(!screen.cmdSave->isEnabled());
    QVERIFY(screen.optActive->isChecked());
}

void TestRmCheckList::addSavesTheNextCode()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmRmCheckList screen;
    screen.show();
    p.database().takeSent();

    QTest::mouseClick(screen.cmdAdd, Qt::LeftButton);
    QCOMPARE(p.database().takeSent(), QStringList{nextCodeStatement});
    // Twelve items exist, so the next code is 13. The field is read-only, so the drawn code cannot
    // be typed over.
    QCOMPARE(screen.txtCode->text(), QStringLiteral("13"));
    QVERIFY(screen.txtCode->isReadOnly());
    QVERIFY(screen.fraEntry->isEnabled() && screen.cmdSave->isEnabled());

    QTest::keyClicks(screen.txtDescription, "Check patient's call bell");
    QTest::keyClicks(screen.txtSection->lineEdit(), "BedRoom");
    QTest::mouseClick(screen.cmdSave, Qt::LeftButton);

    // The save is followed by the list statement, which reloads the grid. 'BedRoom' is sent as
    // '1', and the apostrophe is doubled in the statement text.
    QCOMPARE(p.database().takeSent(),
             (QStringList{"HouseKeeping..spHouse_SaveRoomCheckList '13', 'Check patient''s call bell','1', 'A', '1'", listStatement}));
    QCOMPARE(boxes.texts(), QStringList{"Data Already Saved."});
    QCOMPARE(boxes.shown().first().title, QStringLiteral("Message Alert"));
    QCOMPARE(boxes.shown().first().icon, ui::MsgIcon::Information);
    QCOMPARE(p.database().scalar("SELECT Description || '|' || Section || '|' || Status "
                                 "FROM Housekeeping.tbHouse_BuildCheckList WHERE ItemID = 13").toString(),
             QStringLiteral("Check patient's call bell|1|A"));
    QVERIFY(screen.txtCode->text().isEmpty() && screen.txtDescription->text().isEmpty());
    QVERIFY(screen.txtSection->currentText().isEmpty());
    QVERIFY(!screen.cmdSave->isEnabled());
    QVERIFY(screen.fraEntry->isEnabled());
    QCOMPARE(screen.grdRoomCheckList->textMatrix(rowOf(screen.grdRoomCheckList, "13"), 2),
             QStringLiteral("Check patient's call bell"));
}

void TestRmCheckList::failedAddLeavesNothingToSave()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmRmCheckList screen;
    screen.show();
    // Editing row 1 first fills the code and enables Save, so the test can show that a failed Add
    // clears both.
    screen.grdRoomCheckList->setRow(1);
    QTest::mouseClick(screen.cmdEdit, Qt::LeftButton);
    QVERIFY(screen.cmdSave->isEnabled());
    const QString before = p.database().snapshot();

    // Sets the database to fail so that the next-code query Add sends fails. The snapshot taken
    // just before proves that nothing was written.
    p.database().failStatement(1);
    QTest::mouseClick(screen.cmdAdd, Qt::LeftButton);

    // No code was drawn: the edited item's code is gone and Save cannot overwrite it.
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY(screen.txtCode->text().isEmpty());
    QVERIFY(!screen.cmdSave->isEnabled());
    QCOMPARE(p.database().snapshot(), before);
}

void TestRmCheckList::editSavesSectionAndStatus_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("code");

    // Each row gives the typed section and the code it should be saved under. The last row shows
    // that unknown text is saved as an empty code.
    QTest::newRow("BedRoom") << "BedRoom" << "1";
    QTest::newRow("CR") << "CR" << "2";
    QTest::newRow("CR in other letters") << " cr " << "2";
    QTest::newRow("any other section") << "Lobby" << "";
}

void TestRmCheckList::editSavesSectionAndStatus()
{
    QFETCH(QString, section);
    QFETCH(QString, code);

    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmRmCheckList screen;
    screen.show();
    p.database().takeSent();

    // Item 12 is in-active and has no section.
    test::doubleClickRow(screen.grdRoomCheckList, rowOf(screen.grdRoomCheckList, "12"), 2);
    QVERIFY(p.database().takeSent().isEmpty());
    QCOMPARE(screen.txtCode->text(), QStringLiteral("12"));
    QCOMPARE(screen.txtDescription->text(), QStringLiteral("Television dusted"));
    QVERIFY(screen.optInActive->isChecked());
    QVERIFY(screen.cmdSave->isEnabled());

    screen.txtSection->setCurrentText(section);
    QTest::mouseClick(screen.cmdSave, Qt::LeftButton);

    // Only the first statement, the save, is compared. The reload that follows is not.
    QCOMPARE(p.database().takeSent().first(),
             QStringLiteral("HouseKeeping..spHouse_SaveRoomCheckList '12', 'Television dusted','%1', 'I', '0'").arg(code));
    QCOMPARE(p.database().scalar("SELECT Section || '|' || Status FROM Housekeeping.tbHouse_BuildCheckList WHERE ItemID = 12")
                 .toString(),
             code + QStringLiteral("|I"));
    // The item was changed, not added.
    QVERIFY(p.database().scalar("SELECT ItemID FROM Housekeeping.tbHouse_BuildCheckList WHERE ItemID > 12").isNull());
}

void TestRmCheckList::incompleteEntryIsRefused_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("section");

    // Both an empty description and one made only of spaces are refused, as is a missing section.
    QTest::newRow("no description") << "" << "CR";
    QTest::newRow("blank description") << "   " << "CR";
    QTest::newRow("no section") << "Mirror wiped" << "";
}

void TestRmCheckList::incompleteEntryIsRefused()
{
    QFETCH(QString, description);
    QFETCH(QString, section);

    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmRmCheckList screen;
    screen.show();
    QTest::mouseClick(screen.cmdAdd, Qt::LeftButton);
    QTest::keyClicks(screen.txtDescription, description);
    screen.txtSection->setCurrentText(section);
    p.database().takeSent();

    QTest::mouseClick(screen.cmdSave, Qt::LeftButton);

    // The refusal sends nothing and keeps the drawn code 13 and the typed text, so the entry can
    // be corrected and saved again.
    QCOMPARE(boxes.texts(), QStringList{"Inclomplete Data Entry."});
    QCOMPARE(boxes.shown().first().title, QStringLiteral("Message Alert"));
    QCOMPARE(boxes.shown().first().icon, ui::MsgIcon::Critical);
    QVERIFY(p.database().takeSent().isEmpty());
    QCOMPARE(screen.txtCode->text(), QStringLiteral("13"));
    QCOMPARE(screen.txtDescription->text(), description);
    QVERIFY(screen.cmdSave->isEnabled());
    QVERIFY(p.database().scalar("SELECT ItemID FROM Housekeeping.tbHouse_BuildCheckList WHERE ItemID = 13").isNull());
}

void TestRmCheckList::emptyListStartsAtOne()
{
    // The empty seed leaves the check list without items, so the grid holds only its header.
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    ui::MsgBoxScript boxes;
    frmRmCheckList screen;
    screen.show();
    QCOMPARE(screen.grdRoomCheckList->rows(), 1);

    // Edit without an item to edit does nothing.
    QTest::mouseClick(screen.cmdEdit, Qt::LeftButton);
    QVERIFY(!screen.fraEntry->isEnabled() && !screen.cmdSave->isEnabled());

    QTest::mouseClick(screen.cmdAdd, Qt::LeftButton);
    // With no items, the next code starts at 1.
    QCOMPARE(screen.txtCode->text(), QStringLiteral("1"));
    QTest::keyClicks(screen.txtDescription, "Bed linen changed");
    screen.txtSection->setCurrentText("BedRoom");
    QTest::mouseClick(screen.cmdSave, Qt::LeftButton);
    QCOMPARE(p.database().scalar("SELECT Description FROM Housekeeping.tbHouse_BuildCheckList WHERE ItemID = 1").toString(),
             QStringLiteral("Bed linen changed"));
    QCOMPARE(screen.grdRoomCheckList->textMatrix(1, 2), QStringLiteral("Bed linen changed"));
}
