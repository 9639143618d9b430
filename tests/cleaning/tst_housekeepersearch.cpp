/*
 * Drives the housekeeper search dialog on its own. Each test builds a test program with a scripted
 * database and scripted message boxes, queues an action for the next modal showing, then calls
 * choose on the dialog returned by instance(). The queued action clicks a row, types, presses a
 * key or closes the window. After choose returns, the tests check the statements sent, the boxes
 * shown, strName and intID, and whether the dialog was discarded. One dialog is reused for several
 * showings in a test, so each showing is checked to start without the previous pick.
 */
#include "tst_housekeepersearch.h"

#include "cleaning/frmLoad_HouseKeepers.h"
#include "support/GridActions.h"
#include "support/ScreenDrivers.h"
#include "support/TestProgram.h"
#include "support/UserPath.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace hk;
using cleaning::frmLoad_HouseKeepers;

namespace {

// Builds the statement the search sends while the user types: active housekeepers (status = 1)
// whose last name contains the text, shown as "Last, First Middle" with their number. The tests
// pass the text upper-cased, so typing "santiago" is expected to send asYouType("SANTIAGO").
QString asYouType(const QString &text)
{
    return "Select (LastName + ', ' + FirstName + ' ' + MiddleName) as Housekeepers, recCount as ID from "
           "Housekeeping..tbhousekeepers where status = 1 and lastname like '%"
        + text + "%'";
}

} // namespace

void TestHousekeeperSearch::closedWithoutChoice()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    QWidget owner;
    QPointer<frmLoad_HouseKeepers> search = frmLoad_HouseKeepers::instance(&owner);

    test::onNextModal([](QWidget *dialog) { test::clickRow(static_cast<frmLoad_HouseKeepers *>(dialog)->grdHousekeepers, 1); });
    // The click on row 1 makes choose return true and fills strName and intID. Opening with
    // "santiago" sends both the as-you-type query and the stored procedure for the same
    // upper-cased name.
    QVERIFY(search->choose(&owner, "santiago"));
    QCOMPARE(p.database().takeSent(),
             (QStringList{asYouType("SANTIAGO"), "Exec Housekeeping..sp_Load_HouseKeepers 1, 'SANTIAGO'"}));
    QCOMPARE(search->strName, QStringLiteral("SANTIAGO, LOURDES MANALO"));
    QCOMPARE(search->intID, 2);
    QVERIFY(!search->isVisible());

    // Shown again for another name and left with Esc: the earlier pick is not reported.
    test::onNextModal([](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    // Esc makes choose return false and clears strName and intID to empty and 0, even though the
    // first showing had picked someone. This time only the as-you-type query is sent, and it
    // leaves its single match in the grid.
    QVERIFY(!search->choose(&owner, "bautista"));
    QCOMPARE(p.database().takeSent(), QStringList{asYouType("BAUTISTA")});
    QCOMPARE(test::gridColumn(*search->grdHousekeepers, 1), QStringList{"BAUTISTA, ROGELIO SALAZAR"});
    QVERIFY(search->strName.isEmpty());
    QCOMPARE(search->intID, 0);

    // Closed by its close box, nobody is chosen either, and the search is discarded.
    test::onNextModal([](QWidget *dialog) { dialog->close(); });
    // The close box sends nothing new and the dialog is discarded, so search is not used after
    // this check.
    QVERIFY(!search->choose(&owner, "bautista"));
    QVERIFY(p.database().takeSent().isEmpty());
    QVERIFY(test::discardedNow(search));
    QVERIFY(boxes.shown().isEmpty());
}

void TestHousekeeperSearch::noMatchAtEveryKeystroke()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    QWidget owner;
    QPointer<frmLoad_HouseKeepers> search = frmLoad_HouseKeepers::instance(&owner);
    test::onNextModal([](QWidget *dialog) {
        auto *f = static_cast<frmLoad_HouseKeepers *>(dialog);
        QTest::keyClicks(f->txtSearch, "xw");
        f->close();
    });

    // An empty starting name still loads the full list, with a single space ' ' as the procedure's
    // name. Each keystroke then sends asYouType for the text so far, "X" and then "XW", and each
    // miss shows its own box.
    QVERIFY(!search->choose(&owner, ""));

    QCOMPARE(p.database().takeSent(),
             (QStringList{"Exec Housekeeping..sp_Load_HouseKeepers 1, ' '", asYouType("X"), asYouType("XW")}));
    QCOMPARE(boxes.texts(), (QStringList{"Housekeeper not found!", "Housekeeper not found!"}));
    QCOMPARE(boxes.shown().first().title, QStringLiteral("MESSAGE"));
    // The list keeps every active housekeeper it found first.
    QCOMPARE(search->grdHousekeepers->rows(), 11);
    QVERIFY(test::discardedNow(search));
}

void TestHousekeeperSearch::keysChoose_data()
{
    // The key code is stored as an int because keysChoose hands it straight to test::key.
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestHousekeeperSearch::keysChoose()
{
    QFETCH(int, key);
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    QWidget owner;
    QPointer<frmLoad_HouseKeepers> search = frmLoad_HouseKeepers::instance(&owner);
    QString second;
    // From the search box, Down goes into the list and Down again to its second name; the key
    // chooses it.
    test::whenModal([&](QWidget *dialog) {
        auto *list = static_cast<frmLoad_HouseKeepers *>(dialog)->grdHousekeepers;
        // The list needs more than two rows, counting the header row, so that row 2 holds a name
        // to read before the key is pressed.
        QVERIFY(list->rows() > 2);
        test::click(dialog->findChild<QLineEdit *>("txtSearch"));
        test::key(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), list);
        test::key(Qt::Key_Down);
        // Reading the name before the key is pressed lets the final check compare against whatever
        // the list showed, not against a fixed name.
        second = list->textMatrix(2, 1);
        test::key(key);
    });
    QVERIFY(search->choose(&owner, ""));
    QCOMPARE(search->strName, second);
}
