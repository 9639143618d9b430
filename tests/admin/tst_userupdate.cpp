/*
 * Tests the user update screen, which searches the housekeeping change log through a stored
 * procedure. The cases are what each kind of search text finds, the grid layout and the changes
 * box, the not-found message, masking of a confidential patient, and resetting with New Search.
 * Each test starts from a log seeded with one status-update change of room 206 and one linen
 * charge of room 310. Each compares the exact procedure call with the one searchSent builds.
 */
#include "tst_userupdate.h"

#include "admin/frmUserUpdate.h"
#include "rooms/RoomState.h"
#include "support/GridActions.h"
#include "startup/modFunctions.h"
#include "support/TestProgram.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"
#include "ui/DateField.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace hk;
using admin::frmUserUpdate;

namespace {

// The pass of the administration gate that the demo hospital's supervisor HK001 opens.
core::SupervisorPass supervisor()
{
    return {QStringLiteral("HK001"), startup::modFunctions::encipheredAccessCode(QStringLiteral("1234"))};
}

QString searchSent(const QString &quotedText)
{
    // Today fills both date slots of the call, so the expected text is built at run time rather
    // than fixed.
    const QString today = QDate::currentDate().toString("MM/d/yyyy");
    // The fixed '1' matches the default SearchType checked in newSearchStartsOver. quotedText must
    // already have its apostrophes doubled.
    return QStringLiteral("HOUSEKEEPING..sp_Housekeeping_SearchUserUpdates '%1','%1','1','%2','HK001','********'").arg(today, quotedText);
}

// A change of room 206 by the status update and one of another room, for a patient, by another
// module, on an empty log.
void seedLog(test::TestProgram &p)
{
    // Emptying the log first makes the seeded changes the only rows a search can find.
    p.database().seed({"DELETE FROM Housekeeping.tbHouseKeepingLog",
                       "INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName) VALUES ('9000001', 'O''BRIEN', 'MARY')",
                       "INSERT INTO Housekeeping.tbHouseKeepingLog (LogDate, RoomID, HospNum, UserID, Remarks, "
                       "ModuleName, Version) VALUES ('2026-01-02 09:00:00', '310', '9000001', 'HK004', "
                       "'Extra linen charged', 'Linen Charging', '1.0.0')"});
    // This row is written through the program's own logging call, as the status update writes it.
    rooms::SaveHKLogFile("206", "HK002", "Updated Status for Room : 206 : from A to D");
}

} // namespace

void TestUserUpdate::findsStatusUpdateChange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("quoted");
    QTest::addColumn<QStringList>("rooms");
    QTest::newRow("by room") << "206" << "206" << QStringList{"206"};
    // Lowercase hk002 still finds the row logged by HK002, so the match ignores case.
    QTest::newRow("by user ID") << "hk002" << "hk002" << QStringList{"206"};
    // "delos reyes" appears in none of the seeded log text, so this match comes through HK002's
    // name in the staff records.
    QTest::newRow("by user name") << "delos reyes" << "delos reyes" << QStringList{"206"};
    QTest::newRow("by module") << "Housekeeping" << "Housekeeping" << QStringList{"206"};
    QTest::newRow("by another module") << "linen charging" << "linen charging" << QStringList{"310"};
    // The apostrophe is doubled in the call, and it matches the seeded patient O'BRIEN of room
    // 310.
    QTest::newRow("an apostrophe") << "O'BRIEN" << "O''BRIEN" << QStringList{"310"};
    // An empty text finds both changes.
    QTest::newRow("everything") << "" << "" << QStringList{"206", "310"};
}

void TestUserUpdate::findsStatusUpdateChange()
{
    QFETCH(QString, typed);
    QFETCH(QString, quoted);
    QFETCH(QStringList, rooms);
    test::TestProgram p;
    seedLog(p);
    ui::MsgBoxScript boxes;
    frmUserUpdate screen(supervisor());
    screen.show();
    p.database().takeSent();

    QTest::keyClicks(screen.txtSearch, typed);
    QTest::mouseClick(screen.cmdSearch, Qt::LeftButton);

    // Typing and then clicking Search sends exactly one procedure call.
    QCOMPARE(p.database().takeSent(), QStringList{searchSent(quoted)});
    QVERIFY(boxes.shown().isEmpty());
    const ui::Grid &grid = *screen.grdUpdates;
    QCOMPARE(test::gridColumn(grid, 0), rooms);
    QCOMPARE(grid.textMatrix(0, 0), QStringLiteral("Room # "));
    QCOMPARE(grid.textMatrix(0, 4), QStringLiteral("Remarks"));
    // There are seven columns, and column 5 is one unit wide, too narrow to show its text.
    QCOMPARE(grid.cols(), 7);
    QCOMPARE(grid.colWidth(5), 1);
    // The changes box shows the whole change after the search, and the remarks after a move.
    const QString first = screen.txtChanges->toPlainText();
    // Right after a search, the box holds the first row's remarks followed by a "Room:" line,
    // which is more than a later click shows.
    QVERIFY2(first.startsWith(grid.textMatrix(1, 4) + "\nRoom: " + rooms.first()), qPrintable(first));
    if (rooms.size() > 1) {
        // Clicking a row replaces the box with just that row's remarks, in either direction.
        test::clickRow(screen.grdUpdates, 2, 3);
        QCOMPARE(screen.txtChanges->toPlainText(), grid.textMatrix(2, 4));
        test::clickRow(screen.grdUpdates, 1, 2);
        QCOMPARE(screen.txtChanges->toPlainText(), grid.textMatrix(1, 4));
    }
}

void TestUserUpdate::nothingFound()
{
    test::TestProgram p;
    seedLog(p);
    ui::MsgBoxScript boxes;
    frmUserUpdate screen(supervisor());
    screen.show();
    QTest::keyClicks(screen.txtSearch, "ABC");
    p.database().takeSent();
    // Return in the search field searches just as the button does.
    QTest::keyClick(screen.txtSearch, Qt::Key_Return);

    QCOMPARE(p.database().takeSent(), QStringList{searchSent("ABC")});
    // The not-found box quotes the text as typed and uses the default title.
    QCOMPARE(boxes.texts(), QStringList{"'ABC',Result search not found!"});
    QCOMPARE(boxes.shown().first().title, QStringLiteral("Housekeeping"));
    // The emptied grid keeps its header and one blank row.
    QCOMPARE(screen.grdUpdates->rows(), 2);
    QVERIFY(test::gridColumn(*screen.grdUpdates, 0).join("").isEmpty());
    QVERIFY(screen.txtChanges->toPlainText().isEmpty());
}

// A change of a confidential admission shows its patient masked and cannot be found by the name.
void TestUserUpdate::confidentialPatientMasked()
{
    test::TestProgram p;
    seedLog(p);
    // Admission A9000002 is flagged confidential in tbPatient2 and has its own log row for room
    // 311.
    p.database().seed({"INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName) VALUES ('9000002', 'SECRETO', 'LUZ')",
                       "INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, RoomID) VALUES ('A9000002', "
                       "'9000002', '2026-01-01 08:00:00', '311')",
                       "INSERT INTO PATIENT_DATA.tbPatient2 (IDNum, Confidential) VALUES ('A9000002', 1)",
                       "INSERT INTO Housekeeping.tbHouseKeepingLog (LogDate, RoomID, HospNum, IDNum, UserID, Remarks, "
                       "ModuleName, Version) VALUES ('2026-01-01 09:00:00', '311', '9000002', 'A9000002', 'HK004', "
                       "'Extra linen charged', 'Linen Charging', '1.0.0')"});
    ui::MsgBoxScript boxes;
    frmUserUpdate screen(supervisor());
    screen.show();

    // Searching by the admission ID still finds the change.
    QTest::keyClicks(screen.txtSearch, "A9000002");
    QTest::keyClick(screen.txtSearch, Qt::Key_Return);
    QCOMPARE(test::gridColumn(*screen.grdUpdates, 0), QStringList{"311"});
    // The name shows as asterisks, and the real last name appears nowhere in the box.
    QVERIFY2(screen.txtChanges->toPlainText().contains("Patient: *******, ***"), qPrintable(screen.txtChanges->toPlainText()));
    QVERIFY(!screen.txtChanges->toPlainText().contains("SECRETO"));

    screen.txtSearch->clear();
    // The real last name finds nothing, so the masking reaches the search as well as the display.
    QTest::keyClicks(screen.txtSearch, "secreto");
    QTest::keyClick(screen.txtSearch, Qt::Key_Return);
    QCOMPARE(boxes.texts(), QStringList{"'secreto',Result search not found!"});
}

void TestUserUpdate::newSearchStartsOver()
{
    test::TestProgram p;
    seedLog(p);
    frmUserUpdate screen(supervisor());
    screen.show();
    // The defaults are all dates, no sort by date, both date pickers disabled, and search type 1.
    QVERIFY(screen.chkAll->isChecked() && !screen.chkSortByDate->isChecked());
    QVERIFY(!screen.dtpStartDate->isEnabled() && !screen.dtpEndDate->isEnabled());
    QCOMPARE(screen.SearchType(), QStringLiteral("1"));
    QTest::keyClicks(screen.txtSearch, "206");
    QTest::mouseClick(screen.cmdSearch, Qt::LeftButton);
    // The options are moved away from their defaults so that the reset can be seen.
    screen.chkAll->setChecked(false);
    screen.chkSortByDate->setChecked(true);

    QTest::mouseClick(screen.cmdNewSearch, Qt::LeftButton);

    QVERIFY(screen.txtSearch->text().isEmpty());
    QVERIFY(screen.chkAll->isChecked() && !screen.chkSortByDate->isChecked());
    // Two rows remain: the header plus one blank row, as after a search that found nothing.
    QCOMPARE(screen.grdUpdates->rows(), 2);
    QVERIFY(screen.txtChanges->toPlainText().isEmpty());
    QCOMPARE(screen.grdUpdates->textMatrix(0, 1), QStringLiteral("Transaction Date "));
}
