/*
 * Tests the rooms-for-cleaning list and the room update screen it opens, against the test
 * program's scripted database. Helpers read back the room's state string and its latest and
 * counted cleanings, and pick a housekeeper by number through the search dialog. Each test
 * compares the exact statements sent, the resulting rows, the message boxes and how many times the
 * recount callback ran. takeSent clears the recorded statements, so tests call it just before the
 * action under test. Further cases cover a cancelled sign-off, a second workstation recording the
 * room first, a search closed without a pick, and a failing statement that must leave the database
 * as it was.
 */
#include "tst_roomsforcleaning.h"

#include "SecondWorkstation.h"

#include "cleaning/frmLoad_HouseKeepers.h"
#include "cleaning/frmRoomsforCleaning.h"
#include "cleaning/frmUpdateRoom.h"
#include "support/GridActions.h"
#include "support/ScreenDrivers.h"
#include "support/TestProgram.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace hk;
using cleaning::frmRoomsforCleaning;
using cleaning::frmUpdateRoom;

namespace {

// Builds the statement that takes the room off the waiting list. In every save checked here it
// comes first, after the sign-off check when there is one, and it is sent even by the save that is
// then refused.
QString offTheWaitingList(const QString &room)
{
    return "Housekeeping..sp_House_EndRoomForCleaning '" + room + "'";
}

// Clicks " ... " and, in the housekeeper search, the housekeeper of that number.
void pickHousekeeper(frmUpdateRoom *f, const QString &number)
{
    // Finds the housekeeper's row by the number in column 2, plus one for the header row.
    test::onNextModal([number](QWidget *dialog) {
        auto *grid = static_cast<cleaning::frmLoad_HouseKeepers *>(dialog)->grdHousekeepers;
        test::clickRow(grid, int(test::gridColumn(*grid, 2).indexOf(number)) + 1);
    });
    QTest::mouseClick(f->cmdSearch, Qt::LeftButton);
}

// The room's state, whether it waits, whether it is closed, its open defective period, and its
// latest log line.
QString roomState(test::TestDatabase &db, const QString &room)
{
    // Unlike RoomRecord's state, this uses an inner join, so the room must have a housekeeping
    // row. The last field is the newest log line rather than the room's remarks. For example:
    // "C|1|1||Updated Status for Room : 213 : from A to C".
    return db.scalar(QStringLiteral(
                         "select r.Status || '|' || h.ForCleaning || '|' || h.Closed || '|' "
                         "|| ifnull((select Kind || IsOpen from Housekeeping.tbHouseDefectiveRoom d where d.RoomID = r.RoomID), '') "
                         "|| '|' || ifnull((select Remarks from Housekeeping.tbHouseKeepingLog l where l.RoomID = r.RoomID "
                         "order by LogID desc limit 1), '') "
                         "from Build_File.tbCoRoom r join Housekeeping.tbHousekeeping h on h.RoomID = r.RoomID "
                         "where r.RoomID = '%1'")
                         .arg(room))
        .toString();
}

// The room's latest cleaning: housekeeper, shift and remarks; empty when it has none.
QString latestCleaning(test::TestDatabase &db, const QString &room)
{
    // Orders by CleanID descending so the newest cleaning wins. Tests expect the remarks to be
    // stored trimmed, as with "Ready".
    return db.scalar(QStringLiteral("select Housekeeper || '|' || ifnull(Shift, '') || '|' || ifnull(Remarks, '') "
                                    "from Housekeeping.tbHouseRoomCleaned where RoomID = '%1' order by CleanID desc limit 1")
                         .arg(room))
        .toString();
}

// Counts every cleaning of the room. Tests compare the count before and after to show that no
// cleaning was written.
int cleanings(test::TestDatabase &db, const QString &room)
{
    return db.scalar(QStringLiteral("select count(*) from Housekeeping.tbHouseRoomCleaned where RoomID = '%1'").arg(room))
        .toInt();
}

} // namespace

void TestRoomsForCleaning::list()
{
    test::TestProgram p;
    frmRoomsforCleaning f;

    // Constructing the form alone sends the list query, with '1' and an empty room.
    QCOMPARE(p.database().takeSent(), QStringList{"Housekeeping..sp_House_RoomForCleaning '1',''"});
    const ui::Grid *grid = f.flgRoomsGrid;
    QCOMPARE(grid->textMatrix(0, 1).trimmed(), QStringLiteral("Room #"));
    QCOMPARE(grid->textMatrix(0, 6).trimmed(), QStringLiteral("Discharge/TransferDate"));
    QCOMPARE(grid->colWidth(1), 1000);
    // Column 7 has width 0, so it is hidden while column 1 gets 1000.
    QCOMPARE(grid->colWidth(7), 0);
    const QStringList rooms = test::gridColumn(*grid, 1);
    // The default seed holds exactly these ten rooms waiting.
    QCOMPARE(rooms.size(), 10);
    for (const QString room : {"213", "214", "229", "313", "314", "331", "406", "412", "215", "102"})
        QVERIFY2(rooms.contains(room), qPrintable(room));
    QVERIFY(test::gridColumn(*grid, 5).contains("Transferred"));
}

void TestRoomsForCleaning::emptyList()
{
    // Seed::Empty leaves only the header row, so a double-click near the top-left of the grid
    // picks no room. The dialog then stays Rejected with RoomtoClean empty.
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    frmRoomsforCleaning f;
    QCOMPARE(f.flgRoomsGrid->rows(), 1);
    QCOMPARE(f.flgRoomsGrid->textMatrix(0, 1).trimmed(), QStringLiteral("Room #"));
    QTest::mouseDClick(f.flgRoomsGrid->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    QVERIFY(f.RoomtoClean.isEmpty());
    QCOMPARE(f.result(), int(QDialog::Rejected));
}

void TestRoomsForCleaning::transferFromTheList()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    int recounts = 0;
    QString shownRoom, shownNewRoom, shownDisposition;
    test::onNextModal([&](QWidget *list) {
        auto *grid = static_cast<frmRoomsforCleaning *>(list)->flgRoomsGrid;
        test::onNextModal([&](QWidget *dialog) {
            auto *f = static_cast<frmUpdateRoom *>(dialog);
            shownRoom = f->txtRoomNumber->text();
            shownNewRoom = f->txtNewRoomNumber->text();
            shownDisposition = f->txtDisposition->text();
            test::clickRadio(f->optStatus[frmUpdateRoom::Cleaned]);
            pickHousekeeper(f, "7");
            f->cboShift->setCurrentIndex(2);
            f->txtRemarks->setPlainText("  Ready  ");
            test::answerSignOff("HK001", "1234");
            QTest::mouseClick(f->cmdSave, Qt::LeftButton);
        });
        test::doubleClickRow(grid, int(test::gridColumn(*grid, 1).indexOf("412")) + 1);
    });
    // Clears anything sent during setup, so that sent holds only what open() causes.
    p.database().takeSent();

    frmRoomsforCleaning::open(nullptr, [&] { ++recounts; });

    // The room the patient left comes first, the room of the transfer second.
    QCOMPARE(shownRoom, QStringLiteral("412"));
    QCOMPARE(shownNewRoom, QStringLiteral("401"));
    QCOMPARE(shownDisposition, QStringLiteral("Transferred"));
    const QStringList sent = p.database().takeSent();
    // The first three statements are the list load, the shift list, and the procedure with '2' and
    // the room. The last one supplies the screen's room, new room 401 and disposition Transferred.
    QCOMPARE(sent.mid(0, 3), (QStringList{"Housekeeping..sp_House_RoomForCleaning '1',''",
                                          "select isnull(Shift,'') [Shift] from housekeeping..tbHouse_shift",
                                          "Housekeeping..sp_House_RoomForCleaning '2','412'"}));
    QVERIFY(sent.contains(offTheWaitingList("412")));
    // Shift index 2 is sent as 'Night Shift', with housekeeper 7 as picked in the search.
    QVERIFY(sent.contains("Housekeeping..sp_House_SaveRoomCleaned '1','412','7', 'Night Shift' "));
    // The remarks typed as "  Ready  " are sent trimmed.
    QVERIFY(sent.contains("Housekeeping..sp_House_SaveRoomLeft '412','Ready'"));
    QCOMPARE(latestCleaning(p.database(), "412"), QStringLiteral("7|Night Shift|Ready"));
    // The room stays active: its cleaning changed no state, so no change is logged.
    QCOMPARE(roomState(p.database(), "412").section('|', 0, 3), QStringLiteral("A|1|0|"));
    // A cleaning that leaves the room active sends no A-to-A log statement.
    QVERIFY(!sent.contains(test::statusLogStatement("412", "A", "A")));
    QCOMPARE(recounts, 1);
    QCOMPARE(boxes.texts(), QStringList{"Room Number 412 is updated"});
}

void TestRoomsForCleaning::outcomes_data()
{
    // outcome indexes optStatus. statements is the exact sequence sent by the save. state and
    // cleaning are the expected roomState and latestCleaning, the latter empty when none was
    // written. title is the box's title, and recounts is the number of expected callback runs.
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("cleaning");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("recounts");

    // Only the Cleaned row starts with the sign-off check. The other two rows are saved with
    // cmdSave2, and no sign-off is answered for them.
    const QString signOff = test::signOffStatement();
    // Cleaning stores the status before and after, trims the remarks, logs nothing because the
    // room stays A, recounts once, and shows a box titled MESSAGE.
    QTest::newRow("cleaned")
        << int(frmUpdateRoom::Cleaned)
        << QStringList{signOff, offTheWaitingList("213"), test::storedStatusStatement("213"),
                       "Housekeeping..sp_House_SaveRoomCleaned '1','213','3', 'Afternoon Shift' ",
                       "Housekeeping..sp_House_UpdateRoom '213','' ,'3'",
                       "Housekeeping..sp_House_SaveRoomLeft '213','Linen changed'",
                       test::storedStatusStatement("213")}
        << "A|1|0||" << "3|Afternoon Shift|Linen changed" << "MESSAGE" << 1;
    // Closing keeps the remarks' spaces as typed, sends '0' to the defective-status procedure,
    // logs A to C, writes no cleaning, and does not recount.
    QTest::newRow("closed for cleaning")
        << int(frmUpdateRoom::Closed)
        << QStringList{offTheWaitingList("213"), test::storedStatusStatement("213"),
                       "Housekeeping..sp_House_SaveRoomClosed '1','213',' Linen changed ','HK001'",
                       "Housekeeping..sp_House_SaveDefectiveRoomStatus '213','0','HK001'", test::storedStatusStatement("213"),
                       test::statusLogStatement("213", "A", "C")}
        << "C|1|1||Updated Status for Room : 213 : from A to C" << "" << "Housekeeping" << 0;
    // Marking the room defective sends '2', opens a period of kind D ("D1") and logs A to D.
    QTest::newRow("defective")
        << int(frmUpdateRoom::Defective)
        << QStringList{offTheWaitingList("213"), test::storedStatusStatement("213"),
                       "Housekeeping..sp_House_SaveDefectiveRoom '1','213',' Linen changed ','HK001'",
                       "Housekeeping..sp_House_SaveDefectiveRoomStatus '213','2','HK001'", test::storedStatusStatement("213"),
                       test::statusLogStatement("213", "A", "D")}
        << "D|1|0|D1|Updated Status for Room : 213 : from A to D" << "" << "Housekeeping" << 0;
}

void TestRoomsForCleaning::outcomes()
{
    QFETCH(int, outcome);
    QFETCH(QStringList, statements);
    QFETCH(QString, state);
    QFETCH(QString, cleaning);
    QFETCH(QString, title);
    QFETCH(int, recounts);
    test::TestProgram p;
    // Removes the room's cleanings, so an empty latestCleaning proves that the Closed and
    // Defective saves wrote none.
    p.database().seed({"DELETE FROM Housekeeping.tbHouseRoomCleaned WHERE RoomID = '213'"});
    ui::MsgBoxScript boxes;
    int recounted = 0;
    // The room is passed with spaces, yet every expected statement uses "213", so the screen is
    // expected to trim it. The QPointer becomes null once WA_DeleteOnClose deletes the screen.
    QPointer<frmUpdateRoom> f = new frmUpdateRoom(" 213 ", [&] { ++recounted; });
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    QCOMPARE(f->cboShift->count(), 3);
    test::clickRadio(f->optStatus[outcome]);
    QCOMPARE(f->outcome(), QStringList({"1", "0", "2"}).at(outcome));
    // The cleaning frame shows only for Cleaned, and the remarks frame only for the other two
    // outcomes.
    QCOMPARE(f->fraCleaned->isVisible(), outcome == frmUpdateRoom::Cleaned);
    QCOMPARE(f->fraRemarks->isVisible(), outcome != frmUpdateRoom::Cleaned);
    // A housekeeper, a shift and both remark boxes are filled for every outcome. The expected
    // statements show which of them each save actually uses.
    pickHousekeeper(f, "3");
    f->cboShift->setCurrentIndex(1);
    f->txtRemarks->setPlainText(" Linen changed ");
    f->txtRemarks2->setPlainText(" Linen changed ");
    // Clears the statements from showing the screen and from the search, so the compare sees only
    // the save.
    p.database().takeSent();

    if (outcome == frmUpdateRoom::Cleaned) {
        test::answerSignOff("HK001", "1234");
        QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    } else {
        QTest::mouseClick(f->cmdSave2, Qt::LeftButton);
    }

    QCOMPARE(p.database().takeSent(), statements);
    QCOMPARE(roomState(p.database(), "213"), state);
    QCOMPARE(latestCleaning(p.database(), "213"), cleaning);
    QCOMPARE(boxes.texts(), QStringList{"Room Number 213 is updated"});
    QCOMPARE(boxes.shown().first().title, title);
    QCOMPARE(recounted, recounts);
    QVERIFY2(test::discardedNow(f), "the screen is still open");
}

void TestRoomsForCleaning::cancelledSignOffKeepsTheEntry()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    int recounted = 0;
    frmUpdateRoom f("213", [&] { ++recounted; });
    f.show();
    test::clickRadio(f.optStatus[frmUpdateRoom::Cleaned]);
    f.cboShift->setCurrentIndex(0);
    const int before = cleanings(p.database(), "213");
    p.database().takeSent();

    // Empty answers cancel the sign-off. The save must then send nothing at all, not even the
    // waiting-list statement.
    test::answerSignOff({}, {});
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);

    QVERIFY(p.database().takeSent().isEmpty());
    QCOMPARE(cleanings(p.database(), "213"), before);
    // Status A with ForCleaning 0 shows the room is still waiting.
    QCOMPARE(roomState(p.database(), "213").section('|', 0, 1), QStringLiteral("A|0"));
    QVERIFY(boxes.shown().isEmpty());
    // The entry stays as it was for another try; nothing changed, so nothing is recounted.
    QVERIFY(f.isVisible());
    QVERIFY(f.optStatus[frmUpdateRoom::Cleaned]->isChecked());
    QCOMPARE(f.cboShift->currentIndex(), 0);
    QCOMPARE(recounted, 0);
}

void TestRoomsForCleaning::recordedFromAnotherWorkstation()
{
    test::TestProgram p;
    test::SecondWorkstation other(p, "HK004");
    ui::MsgBoxScript boxes;
    // This screen is opened and filled before the other workstation saves, so its entry was made
    // while the room was still waiting.
    frmUpdateRoom mine("213", {});
    mine.show();
    test::clickRadio(mine.optStatus[frmUpdateRoom::Cleaned]);
    pickHousekeeper(&mine, "3");
    mine.cboShift->setCurrentIndex(0);
    {
        // Screens built inside this block run under other.use(); its scope ends at the closing
        // brace, before this workstation saves.
        const auto scope = other.use();
        frmUpdateRoom theirs("213", {});
        theirs.show();
        test::clickRadio(theirs.optStatus[frmUpdateRoom::Closed]);
        QTest::mouseClick(theirs.cmdSave2, Qt::LeftButton);
    }
    const int before = cleanings(p.database(), "213");
    p.database().takeSent();

    test::answerSignOff("HK001", "1234");
    QTest::mouseClick(mine.cmdSave, Qt::LeftButton);

    // The first write decides, and the refused save wrote nothing.
    QCOMPARE(p.database().takeSent(), (QStringList{test::signOffStatement(), offTheWaitingList("213")}));
    QCOMPARE(cleanings(p.database(), "213"), before);
    // The state is the one left by the other workstation's close.
    QCOMPARE(roomState(p.database(), "213"), QStringLiteral("C|1|1||Updated Status for Room : 213 : from A to C"));
    // The other workstation's save shows its box first, then this save shows the refusal.
    QCOMPARE(boxes.texts(), (QStringList{"Room Number 213 is updated",
                                         "Room Number 213 is no longer waiting for cleaning: its outcome was already "
                                         "recorded. Nothing was saved."}));
}

void TestRoomsForCleaning::searchClosedWithoutChoiceKeepsHousekeeper()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmUpdateRoom f("213", {});
    f.show();
    test::onNextModal([](QWidget *dialog) {
        test::clickRow(static_cast<cleaning::frmLoad_HouseKeepers *>(dialog)->grdHousekeepers, 2);
    });
    QTest::mouseClick(f.cmdSearch, Qt::LeftButton);
    // Row 2 of the search is housekeeper 3.
    QCOMPARE(f.txtHousekeeperID->text(), QStringLiteral("3"));
    QCOMPARE(f.txtHousekeeperName->text(), QStringLiteral("BAUTISTA, ROGELIO SALAZAR"));

    // A number typed over it names nobody; Enter searches for that number, and closing the
    // search without a click leaves nobody chosen.
    p.database().takeSent();
    QTest::keyClick(f.txtHousekeeperID, Qt::Key_Backspace);
    QTest::keyClick(f.txtHousekeeperID, Qt::Key_9);
    // Editing the number empties the name at once, before any search runs.
    QVERIFY(f.txtHousekeeperName->text().isEmpty());
    test::onNextModal([](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    // Enter in the number box opens the search with that text as strSearchLastName, sent to the
    // procedure as '9'. Esc leaves the search without a pick, and the typed 9 stays.
    QTest::keyClick(f.txtHousekeeperID, Qt::Key_Return);
    QCOMPARE(f.strSearchLastName, QStringLiteral("9"));
    QCOMPARE(p.database().takeSent(), QStringList{"Exec Housekeeping..sp_Load_HouseKeepers 1, '9'"});
    QCOMPARE(f.txtHousekeeperID->text(), QStringLiteral("9"));
    QVERIFY(f.txtHousekeeperName->text().isEmpty());
    QVERIFY(boxes.shown().isEmpty());
    f.close();
}

void TestRoomsForCleaning::failedStepWritesNothing()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmUpdateRoom f("213", {});
    f.show();
    test::clickRadio(f.optStatus[frmUpdateRoom::Cleaned]);
    pickHousekeeper(&f, "3");
    f.cboShift->setCurrentIndex(0);
    // Snapshot of the whole database, compared after the failure to show that nothing from the
    // save remains.
    const QString before = p.database().snapshot();

    test::answerSignOff("HK001", "1234");
    // The sign-off check, the room off the waiting list, the stored code, the cleaning, the room
    // state: the remarks fail.
    p.database().failStatement(6);
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);

    // The five statements that ran before the failure must also leave no trace, since the whole
    // database must equal the earlier snapshot.
    QCOMPARE(p.database().snapshot(), before);
    // The failure shows exactly one box and leaves the screen open for another try.
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY(f.isVisible());
}
