/*
 * Drives the housekeeper build file screen against a fresh test database in each test, checking
 * both what it shows and the exact statements it sends. Each test makes its TestProgram before the
 * form, because the form queries the database as it is built. takeSent returns and clears the
 * statements recorded so far, so tests call it once to drop the opening queries before the action
 * they check. Saves go through a scripted sign-off, and message boxes are caught by MsgBoxScript
 * instead of waiting for a click.
 */
#include "tst_housekeepers.h"

#include "SecondWorkstation.h"

#include "cleaning/frmHousekeepers.h"
#include "support/FrameDriver.h"
#include "support/GridActions.h"
#include "support/ScreenDrivers.h"
#include "support/TestProgram.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace hk;
using cleaning::frmHousekeepers;

namespace {

// The highest number on file; New shows one more, which is 13 over the twelve seeded housekeepers
// and 1 on an empty file.
const QString nextNumber = "Select Isnull(Max(isnull(RecCount,0)),0) [RecCount] from housekeeping..tbHousekeepers";
// Compared word for word with what the form sends, so spacing such as the double space before
// "from" matters; the in-active list differs only in its status filter.
const QString activeList = "Select recCount as ID, (LastName + ', ' + FirstName + ' ' + MiddleName) as Housekeepers, "
                           "Status  from Housekeeping..tbhousekeepers where status = 1";
const QString inActiveList = "Select recCount as ID, (LastName + ', ' + FirstName + ' ' + MiddleName) as Housekeepers, "
                             "Status  from Housekeeping..tbhousekeepers where status = 0";

// Reads one housekeeper back as Last|First|Middle|Status; an empty middle name gives two bars
// together, as in "CRUZ|BEN||1".
QString housekeeper(test::TestDatabase &db, int number)
{
    return db.scalar(QStringLiteral("select LastName || '|' || FirstName || '|' || MiddleName || '|' || Status "
                                    "from Housekeeping.tbhousekeepers where RecCount = %1")
                         .arg(number))
        .toString();
}

// Clears all three boxes first so only the given parts remain; typing goes key by key, so the
// boxes' own input rules apply, as "o'brien" ends as "OBRIEN".
void typeName(frmHousekeepers &f, const QString &first, const QString &middle, const QString &last)
{
    for (QLineEdit *box : {f.txtFirstName, f.txtMiddleName, f.txtLastName})
        box->clear();
    test::typeText(f.txtFirstName, first);
    test::typeText(f.txtMiddleName, middle);
    test::typeText(f.txtLastName, last);
}

// The New Entry page is tab 1; its tab is enabled while an entry is open and disabled again after
// a save.
bool newEntrySelectable(const frmHousekeepers &f) { return f.tabHousekeepers->tabBar()->isTabEnabled(1); }

} // namespace

void TestHousekeepers::opening()
{
    test::TestProgram p;
    frmHousekeepers f;

    QCOMPARE(p.database().takeSent(), (QStringList{nextNumber, activeList}));
    QCOMPARE(f.windowTitle(), QStringLiteral("Build File for Housekeepers"));
    QCOMPARE(f.tabHousekeepers->tabText(0), QStringLiteral("Housekeepers"));
    QCOMPARE(f.tabHousekeepers->tabText(1), QStringLiteral("New Entry"));
    QCOMPARE(f.tabHousekeepers->currentIndex(), 0);
    QVERIFY(!newEntrySelectable(f));
    const ui::Grid *grid = f.grdHousekeepers;
    // Header texts keep their padding spaces, and the 11 rows are the header plus ten active
    // housekeepers.
    QCOMPARE(grid->textMatrix(0, 1), QStringLiteral("CODE          "));
    QCOMPARE(grid->textMatrix(0, 2), QStringLiteral(" HOUSEKEEPER NAME                 "));
    QCOMPARE(grid->colWidth(1), 800);
    QCOMPARE(grid->colWidth(2), 3000);
    QCOMPARE(grid->rows(), 11);
    // indexOf gives -1 when the code is missing, which makes row 0 and fails the check below; the
    // +1 steps past the header row.
    const int row = int(test::gridColumn(*grid, 1).indexOf("1")) + 1;
    QVERIFY(row >= 1);
    QCOMPARE(grid->textMatrix(row, 2), QStringLiteral("DELA CRUZ, JUAN RIVERA"));
    QCOMPARE(grid->textMatrix(row, 3), QStringLiteral("1"));
}

void TestHousekeepers::newHousekeeper()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmHousekeepers f;
    f.show();
    // A housekeeper is entered as active unless the clerk says otherwise; "&New" keeps the choice.
    QVERIFY(f.optActive->isChecked());
    // New numbers the entry from the highest on file: 12 are seeded, so it shows 13.
    QTest::mouseClick(f.cmdNew, Qt::LeftButton);
    QCOMPARE(f.tabHousekeepers->currentIndex(), 1);
    QVERIFY(newEntrySelectable(f));
    QCOMPARE(f.txtRecCount->text(), QStringLiteral("13"));
    QVERIFY(f.optActive->isChecked());
    test::clickRadio(f.optInActive);
    // A second New keeps In-Active chosen rather than resetting it.
    QTest::mouseClick(f.cmdNew, Qt::LeftButton);
    QVERIFY(f.optInActive->isChecked());
    QVERIFY(!f.optActive->isChecked());
    test::clickRadio(f.optActive);
    QVERIFY(!f.optInActive->isChecked());
    typeName(f, "mary", "l'", "o'brien");
    QCOMPARE(f.txtLastName->text(), QStringLiteral("OBRIEN"));
    // Drops the statements so far so only the save's are compared.
    p.database().takeSent();

    test::answerSignOff("HK001", "1234");
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);

    // The save is preceded by the sign-off statement and followed by a reload of the next number
    // and the active list; its arguments are number, last, middle and first name, then the status.
    QCOMPARE(p.database().takeSent(),
             (QStringList{test::signOffStatement(),
                          "Exec Housekeeping..Save_Housekeepers '13', 'OBRIEN', 'L', 'MARY', '1', '1'", nextNumber, activeList}));
    QCOMPARE(housekeeper(p.database(), 13), QStringLiteral("OBRIEN|MARY|L|1"));
    QCOMPARE(boxes.texts(), QStringList{"Information was successfully saved!"});
    // The saved number stays shown; the reload does not move it on to 14.
    QCOMPARE(f.txtRecCount->text(), QStringLiteral("13"));
    QCOMPARE(boxes.shown().first().title, QStringLiteral("MESSAGE"));
    QCOMPARE(f.tabHousekeepers->currentIndex(), 0);
    QVERIFY(!newEntrySelectable(f));
    QVERIFY(test::gridColumn(*f.grdHousekeepers, 2).contains("OBRIEN, MARY L"));
}

void TestHousekeepers::editHousekeeper_data()
{
    // Both rows change the first name to PEDRO; an edit sends '0' as the last argument where the
    // new entry above sent '1'.
    QTest::addColumn<bool>("inActiveList");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("activeShown");
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("after");

    // Neither choice is on for an in-active housekeeper; saving keeps status 0.
    QTest::newRow("in-active") << true << 11 << false
                               << "Exec Housekeeping..Save_Housekeepers '11', 'DELGADO', 'REYES', 'PEDRO', '0', '0'"
                               << "DELGADO|PEDRO|REYES|0";
    // Numbers outgrow 16 bits.
    QTest::newRow("number 40000") << false << 40000 << true
                                  << "Exec Housekeeping..Save_Housekeepers '40000', 'YU', 'TAN', 'PEDRO', '1', '0'"
                                  << "YU|PEDRO|TAN|1";
}

void TestHousekeepers::editHousekeeper()
{
    QFETCH(bool, inActiveList);
    QFETCH(int, number);
    QFETCH(bool, activeShown);
    QFETCH(QString, save);
    QFETCH(QString, after);
    test::TestProgram p;
    p.database().seed({"INSERT INTO Housekeeping.tbhousekeepers (RecCount, LastName, FirstName, MiddleName, Status) "
                       "VALUES (40000, 'YU', 'ANA', 'TAN', 1)"});
    ui::MsgBoxScript boxes;
    frmHousekeepers f;
    // Switches the grid to the in-active list before the row is looked up.
    if (inActiveList)
        f.chkInActive->setChecked(true);
    const int row = int(test::gridColumn(*f.grdHousekeepers, 1).indexOf(QString::number(number))) + 1;
    QVERIFY(row >= 1);
    // Selects the row directly; Edit then loads the housekeeper of this row.
    f.grdHousekeepers->setRow(row);
    p.database().takeSent();

    QTest::mouseClick(f.cmdEdit, Qt::LeftButton);

    // Edit loads the row by its number, sent quoted as text even when it is 40000.
    QCOMPARE(p.database().takeSent(),
             QStringList{QStringLiteral("Select * from housekeeping..tbhousekeepers where reccount = '%1'").arg(number)});
    QCOMPARE(f.tabHousekeepers->currentIndex(), 1);
    QCOMPARE(f.txtRecCount->text(), QString::number(number));
    QCOMPARE(f.optActive->isChecked(), activeShown);
    QVERIFY(!f.optInActive->isChecked());
    // setText skips the key-by-key typing that typeName uses.
    f.txtFirstName->setText("PEDRO");
    test::answerSignOff("HK001", "1234");
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);

    const QStringList sent = p.database().takeSent();
    // Only the sign-off and the save are compared; what the form sends after them is left out.
    QCOMPARE(sent.mid(0, 2), (QStringList{test::signOffStatement(), save}));
    QCOMPARE(housekeeper(p.database(), number), after);
    QCOMPARE(boxes.texts(), QStringList{"Information was successfully saved!"});
}

void TestHousekeepers::editOnEmptyListDoesNothing()
{
    // Seed::Empty starts with no housekeepers on file.
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    ui::MsgBoxScript boxes;
    frmHousekeepers f;
    p.database().takeSent();

    QTest::mouseClick(f.cmdEdit, Qt::LeftButton);

    // With no row, Edit sends nothing and stays on the list.
    QVERIFY(p.database().takeSent().isEmpty());
    QCOMPARE(f.tabHousekeepers->currentIndex(), 0);
    QVERIFY(f.txtRecCount->text().isEmpty());
    // Edit says why it did nothing, over the screen.
    QCOMPARE(boxes.texts(), QStringList{"Select a row first."});
    // The first housekeeper of an empty file is number 1.
    QTest::mouseClick(f.cmdNew, Qt::LeftButton);
    QCOMPARE(f.txtRecCount->text(), QStringLiteral("1"));
    // Still only the one box from Edit, so New raised none.
    QCOMPARE(boxes.shown().size(), 1);
}

void TestHousekeepers::cancelledSignOffSavesNothing()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmHousekeepers f;
    QTest::mouseClick(f.cmdNew, Qt::LeftButton);
    typeName(f, "ANA", "", "REYES");
    p.database().takeSent();

    // The sign-off is answered with no code and no password, and the save must stop before any
    // statement is sent.
    test::answerSignOff({}, {});
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);

    // Nothing is sent, and the entry stays as it was typed for the clerk to save again.
    QVERIFY(p.database().takeSent().isEmpty());
    // Twelve is the seeded count, so nothing was added.
    QCOMPARE(p.database().scalar("select count(*) from Housekeeping.tbhousekeepers").toInt(), 12);
    QVERIFY(boxes.shown().isEmpty());
    QCOMPARE(f.tabHousekeepers->currentIndex(), 1);
    QCOMPARE(f.txtFirstName->text(), QStringLiteral("ANA"));
    QCOMPARE(f.txtLastName->text(), QStringLiteral("REYES"));
}

void TestHousekeepers::noInActiveKeepsActiveList()
{
    test::TestProgram p;
    // With no in-active housekeepers left, the in-active list comes back empty.
    p.database().seed({"DELETE FROM Housekeeping.tbhousekeepers WHERE Status = 0"});
    frmHousekeepers f;
    const QStringList active = test::gridColumn(*f.grdHousekeepers, 2);
    p.database().takeSent();

    f.chkInActive->setChecked(true);
    QCOMPARE(p.database().takeSent(), QStringList{inActiveList});
    // The empty result leaves the active names in the grid.
    QCOMPARE(test::gridColumn(*f.grdHousekeepers, 2), active);
    f.chkInActive->setChecked(false);
    // Unchecking reloads the next number as well as the active list.
    QCOMPARE(p.database().takeSent(), (QStringList{nextNumber, activeList}));
}

void TestHousekeepers::twoClerksAddAtOnce()
{
    test::TestProgram p;
    // A second workstation signed in as HK001 on the same data folder.
    test::SecondWorkstation other(p, "HK001");
    ui::MsgBoxScript boxes;
    frmHousekeepers mine;
    QTest::mouseClick(mine.cmdNew, Qt::LeftButton);
    typeName(mine, "ANA", "", "REYES");
    {
        // While the scope lives, the second form works on the other workstation; it ends at the
        // brace, before the first form saves.
        const auto scope = other.use();
        frmHousekeepers theirs;
        QTest::mouseClick(theirs.cmdNew, Qt::LeftButton);
        // Both forms show the same next number, 13, before either of them saves.
        QCOMPARE(theirs.txtRecCount->text(), mine.txtRecCount->text());
        typeName(theirs, "BEN", "", "CRUZ");
        test::answerSignOff("HK001", "1234");
        QTest::mouseClick(theirs.cmdSave, Qt::LeftButton);
    }
    test::answerSignOff("HK001", "1234");
    QTest::mouseClick(mine.cmdSave, Qt::LeftButton);

    // The form saved first keeps 13; the later save gets 14 rather than writing over it.
    QCOMPARE(housekeeper(p.database(), 13), QStringLiteral("CRUZ|BEN||1"));
    QCOMPARE(housekeeper(p.database(), 14), QStringLiteral("REYES|ANA||1"));
    QCOMPARE(boxes.texts(), (QStringList{"Information was successfully saved!", "Information was successfully saved!"}));
    // The number kept is the one the form shows.
    QCOMPARE(mine.txtRecCount->text(), QStringLiteral("14"));
}

void TestHousekeepers::editOfAHousekeeperNoLongerOnFile_data()
{
    QTest::addColumn<bool>("goneBeforeShown");
    QTest::newRow("gone before it was shown") << true;
    QTest::newRow("gone while it was shown") << false;
}

void TestHousekeepers::editOfAHousekeeperNoLongerOnFile()
{
    QFETCH(bool, goneBeforeShown);
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmHousekeepers f;
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // Housekeeper 5 is deleted either before its row is clicked or after its entry is already on
    // screen.
    const int row = int(test::gridColumn(*f.grdHousekeepers, 1).indexOf("5")) + 1;
    QVERIFY(row >= 1);
    const QString gone = "DELETE FROM Housekeeping.tbhousekeepers WHERE RecCount = 5";
    if (goneBeforeShown)
        p.database().seed({gone});
    test::clickRow(f.grdHousekeepers, row);
    QCOMPARE(f.tabHousekeepers->currentIndex(), 1);
    if (!goneBeforeShown)
        p.database().seed({gone});
    // Counted after the deletion, so the check below catches any row the save would add back.
    const int count = p.database().scalar("select count(*) from Housekeeping.tbhousekeepers").toInt();
    QVERIFY(test::typeInto(f.txtFirstName, "X"));

    test::answerSignOff("HK001", "1234");
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);

    QCOMPARE(boxes.texts(), QStringList{"This housekeeper is no longer on file. Nothing was saved."});
    QCOMPARE(boxes.shown().first().title, QStringLiteral("MESSAGE"));
    QCOMPARE(p.database().scalar("select count(*) from Housekeeping.tbhousekeepers").toInt(), count);
    // After the refusal the screen returns to the list.
    QCOMPARE(f.tabHousekeepers->currentIndex(), 0);
}

void TestHousekeepers::statusChoicesAreOneGroup()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmHousekeepers f;
    f.show();
    QTest::mouseClick(f.cmdNew, Qt::LeftButton);
    test::clickRadio(f.optInActive);
    // Clicks the Housekeepers tab in the middle of its tab rectangle, leaving the new entry with
    // In-Active chosen.
    QTest::mouseClick(f.tabHousekeepers->tabBar(), Qt::LeftButton, {}, f.tabHousekeepers->tabBar()->tabRect(0).center());
    // An active housekeeper shown after "In-Active" was chosen shows "Active" alone.
    test::clickRow(f.grdHousekeepers, int(test::gridColumn(*f.grdHousekeepers, 1).indexOf("3")) + 1);
    // Showing housekeeper 3 turns Active on and In-Active off together.
    QVERIFY(f.optActive->isChecked());
    QVERIFY(!f.optInActive->isChecked());
    // Choosing In-Active again clears Active, so the two act as one group.
    test::clickRadio(f.optInActive);
    QVERIFY(!f.optActive->isChecked());
    QVERIFY(f.optInActive->isChecked());
}

void TestHousekeepers::lastNameMayBeLeftEmpty()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmHousekeepers f;
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QTest::mouseClick(f.cmdNew, Qt::LeftButton);
    QVERIFY(test::typeInto(f.txtFirstName, "ANA"));
    test::answerSignOff("HK001", "1234");
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    QCOMPARE(boxes.texts(), QStringList{"Information was successfully saved!"});
    // The last name is saved empty, which gives the leading bar.
    QCOMPARE(housekeeper(p.database(), 13), QStringLiteral("|ANA||1"));
}

// A housekeeper without a last or a first name would head the cleaning update's list as ",".
void TestHousekeepers::namelessHousekeeperRefused()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmHousekeepers f;
    QTest::mouseClick(f.cmdNew, Qt::LeftButton);
    // Only a middle name is given.
    typeName(f, "", "SANTOS", "");
    p.database().takeSent();
    // No sign-off answer is scripted for this save.
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    QCOMPARE(boxes.texts(), QStringList{"Enter the housekeeper's last name or first name."});
    QVERIFY(p.database().takeSent().isEmpty());
    QCOMPARE(p.database().scalar("select count(*) from Housekeeping.tbhousekeepers").toInt(), 12);
    QCOMPARE(f.tabHousekeepers->currentIndex(), 1);
    QCOMPARE(f.txtMiddleName->text(), QStringLiteral("SANTOS"));
}
