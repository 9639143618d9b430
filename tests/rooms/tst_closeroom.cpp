/*
 * Drives the close-room screen through its Save, Close and ACTIVATE controls on the test program's
 * default database, whose rooms these tests use. Each test checks the exact statements sent, the
 * room's stored state afterwards and the message shown. Each screen is created by opened() and
 * discards itself when it closes, which its QPointer lets the tests observe. A save first checks
 * that the room exists, then asks for a sign-off, whose answer must be scripted before the click,
 * and only then claims the room's shown state and writes. A refused check or a cancelled sign-off
 * sends nothing further.
 */
#include "tst_closeroom.h"

#include "support/ScreenDrivers.h"

#include "rooms/frmCloseRoom.h"
#include "support/TestProgram.h"
#include "ui/MsgBox.h"
#include "ui/TitleStrip.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace hk;
using rooms::frmCloseRoom;

namespace {

// This sign-off statement is sent second in every accepted save and is computed once for all
// tests.
const QString signOff = test::signOffStatement();

// The screen as an opener fills and shows it; it discards itself when it closes.
QPointer<frmCloseRoom> opened(const QString &room, const QString &housekeeper, const QString &remarks)
{
    auto *f = new frmCloseRoom;
    f->setRoom(room, QStringLiteral("Surgical Station"), housekeeper, QStringLiteral("03 / 05 / 2027"), remarks);
    f->show();
    return f;
}

} // namespace

void TestCloseRoom::save_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("housekeeper");
    QTest::addColumn<QString>("remarks");
    QTest::addColumn<bool>("activate");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("after");

    // The room's state and housekeeping record; then, for an activation, its latest cleaning.
    const QString record = "select r.Status || '|' || h.Closed || '|' || h.ForCleaning || '|' || ifnull(h.Housekeeper, '') "
                           "|| '|' || ifnull(h.Remarks, '') || '|' || ifnull(h.Updateby, '') %2"
                           "from Build_File.tbCoRoom r join Housekeeping.tbHousekeeping h on h.RoomID = r.RoomID "
                           "where r.RoomID = '%1'";
    // Appends the latest cleaning's housekeeper and shift. A NULL shift would print 'null', so the
    // trailing '/' in the activate row shows the shift was stored empty.
    const QString cleaning = "|| '|' || (select Housekeeper || '/' || ifnull(Shift, 'null') from "
                             "Housekeeping.tbHouseRoomCleaned c where c.RoomID = r.RoomID order by CleanID desc limit 1) ";

    // With ACTIVATE, the room check, sign-off, claim of the shown state 'C' and a status read come
    // first. The screen then saves the closed record in mode '2', updates the room, records a
    // cleaning with the form's housekeeper, and logs the change from C to A. The stored record
    // keeps its own housekeeper; the form's housekeeper goes into the new cleaning.
    QTest::newRow("activate")
        << "312" << "DELA CRUZ, JUAN R." << "Cleaned and disinfected" << true
        << QStringList{test::roomCheckStatement("312"), signOff,
                       "Housekeeping..sp_House_ClaimRoomState '312','C'", test::storedStatusStatement("312"),
                       "Housekeeping..sp_House_SaveRoomClosed '2','312','Cleaned and disinfected','HK001'",
                       "Housekeeping..sp_House_UpdateRoom '312','1','HK001'",
                       "Housekeeping..sp_House_SaveRoomCleaned '1','312', 'DELA CRUZ, JUAN R.','' ",
                       test::storedStatusStatement("312"), test::statusLogStatement("312", "C", "A")}
        << record.arg("312", cleaning) << "A|0|1|SANTIAGO, LOURDES MANALO|Cleaned and disinfected|HK001|DELA CRUZ, JUAN R./";
    // Without ACTIVATE, the record is saved in mode '3' with the typed housekeeper, SaveClosedBy
    // stores the signed-in user separately, and the room stays 'C'.
    QTest::newRow("update the closed-room record")
        << "312" << "DELA CRUZ, JUAN R." << "Waiting for new mattress" << false
        << QStringList{test::roomCheckStatement("312"), signOff,
                       "Housekeeping..sp_House_ClaimRoomState '312','C'", test::storedStatusStatement("312"),
                       "Housekeeping..sp_House_SaveRoomClosed '3','312','Waiting for new mattress','DELA CRUZ, JUAN R.'",
                       "Housekeeping..sp_House_SaveClosedBy '312','HK001'",
                       test::storedStatusStatement("312"), test::statusLogStatement("312", "C", "C")}
        << record.arg("312", "") << "C|1|1|DELA CRUZ, JUAN R.|Waiting for new mattress|HK001";
    // Empty fields are sent as empty strings and stored blank. Room 213 was 'A', so that state is
    // claimed and logged unchanged.
    QTest::newRow("from the board: empty housekeeper and remarks")
        << "213" << "" << "" << false
        << QStringList{test::roomCheckStatement("213"), signOff,
                       "Housekeeping..sp_House_ClaimRoomState '213','A'", test::storedStatusStatement("213"),
                       "Housekeeping..sp_House_SaveRoomClosed '3','213','',''",
                       "Housekeeping..sp_House_SaveClosedBy '213','HK001'",
                       test::storedStatusStatement("213"), test::statusLogStatement("213", "A", "A")}
        << record.arg("213", "") << "A|0|0|||HK001";
    // Apostrophes are doubled in the statement while the newline is kept as is; the stored text is
    // exactly as typed.
    QTest::newRow("remarks as typed")
        << "228" << "O'BRIEN, MARY" << "Don't open:\nwalls still wet" << false
        << QStringList{test::roomCheckStatement("228"), signOff,
                       "Housekeeping..sp_House_ClaimRoomState '228','C'", test::storedStatusStatement("228"),
                       "Housekeeping..sp_House_SaveRoomClosed '3','228','Don''t open:\nwalls still wet','O''BRIEN, MARY'",
                       "Housekeeping..sp_House_SaveClosedBy '228','HK001'",
                       test::storedStatusStatement("228"), test::statusLogStatement("228", "C", "C")}
        << record.arg("228", "") << "C|1|1|O'BRIEN, MARY|Don't open:\nwalls still wet|HK001";
}

void TestCloseRoom::save()
{
    QFETCH(QString, room);
    QFETCH(QString, housekeeper);
    QFETCH(QString, remarks);
    QFETCH(bool, activate);
    QFETCH(QStringList, statements);
    QFETCH(QString, check);
    QFETCH(QString, after);
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    QPointer<frmCloseRoom> f = opened(room, housekeeper, remarks);
    QCOMPARE(f->lblTitle->text(), QStringLiteral("Update Room Status"));
    if (activate)
        test::clickRadio(f->optActivate);
    // Drains what opening and the radio click sent, so only the save's statements are compared.
    p.database().takeSent();

    // Scripted before the click, because the sign-off is asked for inside the click.
    test::answerSignOff("HK001", "1234");
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);

    QCOMPARE(p.database().takeSent(), statements);
    QCOMPARE(p.database().scalar(check).toString(), after);
    QCOMPARE(boxes.texts(), QStringList{"Room Number " + room + " is updated"});
    QCOMPARE(boxes.shown().first().title, QStringLiteral("MESSAGE"));
    QCOMPARE(boxes.shown().first().icon, ui::MsgIcon::Information);
    // A successful save discards the screen at once.
    QVERIFY2(test::discardedNow(f), "the screen is still open");
}

void TestCloseRoom::fromTheBoardKeepsTheStoredRecord()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    const QString record = "select ifnull(Housekeeper, '') || '|' || ifnull(Remarks, '') from Housekeeping.tbHousekeeping "
                           "where RoomID = '312'";
    const QString stored = p.database().scalar(record).toString();
    // Guards the final comparison: both stored fields are non-empty, so an overwrite with the
    // blank form would show.
    QVERIFY(!stored.startsWith('|') && !stored.endsWith('|'));
    auto *f = new frmCloseRoom;
    f->setRoomWithoutRecord("312", "Surgical Station", "03 / 05 / 2027");
    f->show();
    QVERIFY(f->txtHousekeeper->text().isEmpty());
    QVERIFY(f->txtRemarks->toPlainText().isEmpty());
    p.database().takeSent();

    test::answerSignOff("HK001", "1234");
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);

    const QStringList sent = p.database().takeSent();
    // The fourth statement reads the stored housekeeper and remarks, which are kept in place of
    // the blank fields.
    QCOMPARE(sent.at(3), QStringLiteral("select Housekeeper, Remarks from Housekeeping..tbHousekeeping where RoomID = '312'"));
    QCOMPARE(p.database().scalar(record).toString(), stored);
    QCOMPARE(boxes.texts(), QStringList{"Room Number 312 is updated"});
}

void TestCloseRoom::cancelledSignOffKeepsTheScreen()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    QPointer<frmCloseRoom> f = opened("312", "DELA CRUZ, JUAN R.", "Cleaned");
    test::clickRadio(f->optActivate);
    p.database().takeSent();

    // Empty credentials cancel the sign-off.
    test::answerSignOff({}, {});
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);

    // Only the existence check ran before the sign-off was cancelled; the room stays 'C' and
    // closed ('1').
    QCOMPARE(p.database().takeSent(), QStringList{test::roomCheckStatement("312")});
    QCOMPARE(p.database().scalar("select r.Status || h.Closed from Build_File.tbCoRoom r join Housekeeping.tbHousekeeping h "
                                 "on h.RoomID = r.RoomID where r.RoomID = '312'").toString(),
             "C1");
    QVERIFY(boxes.shown().isEmpty());
    // The clerk's entry stays for another try.
    QVERIFY(f && f->isVisible());
    QVERIFY(f->optActivate->isChecked());
    QCOMPARE(f->txtRemarks->toPlainText(), QStringLiteral("Cleaned"));
    f->close();
    QVERIFY2(test::discardedNow(f), "the screen is still open");
}

// The screen showed a closed room; another workstation marks it defective meanwhile. ACTIVATE
// must not reopen it, end its defective period or record a cleaning.
void TestCloseRoom::roomChangedMeanwhileIsRefused()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    QPointer<frmCloseRoom> f = opened("312", "DELA CRUZ, JUAN R.", "Cleaned");
    test::clickRadio(f->optActivate);
    // Simulates another workstation's change by writing the room straight to the database after
    // the screen showed it as 'C'.
    p.database().seed({"UPDATE Build_File.tbCoRoom SET Status = 'D' WHERE RoomID = '312'"});
    const QString cleanings = "select count(*) from Housekeeping.tbHouseRoomCleaned where RoomID = '312'";
    const QString before = p.database().scalar(cleanings).toString();
    test::answerSignOff("HK001", "1234");
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    QCOMPARE(boxes.texts(),
             QStringList{"Room Number 312 was changed at another workstation since it was shown here. Nothing was saved."});
    // Nothing is written: the room keeps 'D', and the count of cleanings is unchanged.
    QCOMPARE(p.database().scalar("select Status from Build_File.tbCoRoom where RoomID = '312'").toString(), "D");
    QCOMPARE(p.database().scalar(cleanings).toString(), before);
    // The screen is closed only if it is still alive after the refusal.
    if (f)
        f->close();
}

void TestCloseRoom::unknownRoomIsRefused()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    // The spaces around the room number are trimmed before the check, as its statement for '999'
    // shows.
    QPointer<frmCloseRoom> f = opened(" 999 ", "", "");
    p.database().takeSent();

    // No sign-off answer is scripted, since the refusal comes before a sign-off is asked for.
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);

    // Refused before the sign-off; the screen stays for a correction.
    QCOMPARE(p.database().takeSent(), QStringList{test::roomCheckStatement("999")});
    QCOMPARE(boxes.texts(), QStringList{"The Room Number You Entered does not Exist"});
    QVERIFY(f->isVisible());
    f->close();
    QVERIFY2(test::discardedNow(f), "the screen is still open");
}

void TestCloseRoom::activateCannotBeTakenBack()
{
    test::TestProgram p;
    QPointer<frmCloseRoom> f = opened("312", "", "");
    QVERIFY(!f->optActivate->isChecked());
    test::clickRadio(f->optActivate);
    // A second click on the checked option does not clear it.
    test::clickRadio(f->optActivate);
    QVERIFY(f->optActivate->isChecked());
    // Closing without saving also discards the screen.
    QTest::mouseClick(f->cmdClose, Qt::LeftButton);
    QVERIFY2(test::discardedNow(f), "the screen is still open");
}
