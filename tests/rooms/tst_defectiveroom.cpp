/*
 * Opens the defective-room screen as the room status board does and saves it with and without
 * "Activate Room". Each test checks the statements sent, the stored room and defect record, the
 * message shown, and whether the screen has discarded itself. The statement texts shared with
 * other room tests come from test helpers. The sent log is drained after setup, so only the
 * statements of the Save click are compared.
 */
#include "tst_defectiveroom.h"

#include "support/ScreenDrivers.h"

#include "rooms/frmDefectiveRoom.h"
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
using rooms::frmDefectiveRoom;

namespace {

// Built once and reused by every row that expects a sign-off.
const QString signOff = test::signOffStatement();
// The room's state code and its out-of-order / on-hold record.
const QString stateOf = QStringLiteral(
    "select r.Status || '|' || d.Kind || d.IsOpen || '|' || ifnull(d.ActivatedBy, '') || '|' || ifnull(d.Remarks, '') "
    "|| '|' || ifnull(r.Remarks, '') || '|' || ifnull((select l.Remarks from Housekeeping.tbHouseKeepingLog l "
    "where l.RoomID = r.RoomID order by l.LogID desc limit 1), '') "
    "from Build_File.tbCoRoom r join Housekeeping.tbHouseDefectiveRoom d on d.RoomID = r.RoomID where r.RoomID = '%1'");

// The screen as the room status board fills and shows it; it discards itself when it closes.
QPointer<frmDefectiveRoom> opened(const QString &room, const QString &remarks)
{
    // Made on the heap and handed back as a QPointer. The pointer turns null once the screen
    // deletes itself, and discardedNow checks for that.
    auto *f = new frmDefectiveRoom;
    f->setRoom(room, QStringLiteral("Medical Ward Station"), QStringLiteral("HK001"), QStringLiteral("2027-03-05 08:00"),
               remarks);
    f->show();
    return f;
}

} // namespace

void TestDefectiveRoom::save_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("remarks");
    QTest::addColumn<bool>("activate");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");

    // Activating sends these statements in order: a claim on the current kind, a status read, the
    // save with '3', the update with '2', a second status read, then the log. The stored state
    // then shows status A and a closed record.
    QTest::newRow("activate a room out of order")
        << "206" << "Ceiling repaired" << true
 
        << QStringList{test::roomCheckStatement("206"), signOff, "Housekeeping..sp_House_ClaimRoomState '206','D'",
                       test::storedStatusStatement("206"),
                       "Housekeeping..sp_House_SaveDefectiveRoom '3','206','Ceiling repaired','HK001'",
                       "Housekeeping..sp_House_UpdateRoom '206','2','HK001'", test::storedStatusStatement("206"), test::statusLogStatement("206", "D", "A")}
        << "A|D0|HK001|Ceiling repaired||Updated Status for Room : 206 : from D to A" << "Room Number 206 is now ready to use!";
    // The apostrophe in the remarks is doubled in the statement text but stored single.
    QTest::newRow("activate a room on hold")
        << "405" << "VIP admission cancelled, don't hold" << true

        << QStringList{test::roomCheckStatement("405"), signOff, "Housekeeping..sp_House_ClaimRoomState '405','H'",
                       test::storedStatusStatement("405"),
                       "Housekeeping..sp_House_SaveDefectiveRoom '3','405','VIP admission cancelled, don''t hold','HK001'",
                       "Housekeeping..sp_House_UpdateRoom '405','2','HK001'", test::storedStatusStatement("405"), test::statusLogStatement("405", "H", "A")}
        << "A|H0|HK001|VIP admission cancelled, don't hold||Updated Status for Room : 405 : from H to A" << "Room Number 405 is now ready to use!";
    // Without activation, only the claim and an update with '0' are sent. The stored state keeps
    // the seeded remarks, not the typed "Still leaking", and the record stays open.
    QTest::newRow("without the activation")
        << "206" << "Still leaking" << false
        << QStringList{test::roomCheckStatement("206"), signOff, "Housekeeping..sp_House_ClaimRoomState '206','D'",
                       "Housekeeping..sp_House_UpdateRoom '206','0','HK001'"}
        << "D|D1||Leaking ceiling above bed 3|Out Of Order|Updated Status for Room : 206 : from A to D" << "Room Number 206 was not activated.";
}

void TestDefectiveRoom::save()
{
    QFETCH(QString, room);
    QFETCH(QString, remarks);
    QFETCH(bool, activate);
    QFETCH(QStringList, statements);
    QFETCH(QString, after);
    QFETCH(QString, message);
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    QPointer<frmDefectiveRoom> f = opened(room, remarks);
    QCOMPARE(f->lblTitle->text(), QStringLiteral("Edit/ Activate Defective Rooms"));
    if (activate)
        test::clickRadio(f->optActivate);
    p.database().takeSent();

    // Queued before the click, because the sign-off prompt is modal and opens inside the Save
    // handler.
    test::answerSignOff("HK001", "1234");
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);

    QCOMPARE(p.database().takeSent(), statements);
    QCOMPARE(p.database().scalar(stateOf.arg(room)).toString(), after);
    QCOMPARE(boxes.texts(), QStringList{message});
    QCOMPARE(boxes.shown().first().title, QStringLiteral("MESSAGE"));
    QCOMPARE(boxes.shown().first().icon, ui::MsgIcon::Information);
    QVERIFY2(test::discardedNow(f), "the screen is still open");
}

void TestDefectiveRoom::cancelledSignOffKeepsTheScreen()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    QPointer<frmDefectiveRoom> f = opened("206", "Repaired");
    test::clickRadio(f->optActivate);
    p.database().takeSent();

    // Empty answers cancel the sign-off. Only the room check has run, so nothing is stored and no
    // box appears.
    test::answerSignOff({}, {});
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);

    QCOMPARE(p.database().takeSent(), QStringList{test::roomCheckStatement("206")});
    QCOMPARE(p.database().scalar(stateOf.arg("206")).toString(), "D|D1||Leaking ceiling above bed 3|Out Of Order|Updated Status for Room : 206 : from A to D");
    QVERIFY(boxes.shown().isEmpty());
    // The clerk's entry stays for another try.
    QVERIFY(f && f->isVisible());
    QVERIFY(f->optActivate->isChecked());
    f->close();
    QVERIFY2(test::discardedNow(f), "the screen is still open");
}

// The screen showed a defective room; another workstation closes it meanwhile. "Activate Room"
// must not reopen it.
void TestDefectiveRoom::roomClosedMeanwhileIsNotReopened()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    QPointer<frmDefectiveRoom> f = opened("206", "Repaired");
    test::clickRadio(f->optActivate);
    // Changes the status behind the screen's back after it was shown and the option picked, so the
    // claim made during Save no longer matches.
    p.database().seed({"UPDATE Build_File.tbCoRoom SET Status = 'C' WHERE RoomID = '206'"});
    test::answerSignOff("HK001", "1234");
    QTest::mouseClick(f->cmdSave, Qt::LeftButton);
    QCOMPARE(boxes.texts(),
             QStringList{"Room Number 206 was changed at another workstation since it was shown here. Nothing was saved."});
    QCOMPARE(p.database().scalar("select Status from Build_File.tbCoRoom where RoomID = '206'").toString(), "C");
    // The pointer may already be null if the screen discarded itself, so it is closed only while
    // it still exists.
    if (f)
        f->close();
}

void TestDefectiveRoom::unknownRoomIsRefused()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    // An empty room number fails the room check, so the sign-off prompt is never reached and no
    // answer is queued.
    QPointer<frmDefectiveRoom> f = opened("", "");
    test::clickRadio(f->optActivate);
    p.database().takeSent();

    QTest::mouseClick(f->cmdSave, Qt::LeftButton);

    // Refused before the sign-off; the screen stays for a correction.
    QCOMPARE(p.database().takeSent(), QStringList{test::roomCheckStatement("")});
    QCOMPARE(boxes.texts(), QStringList{"The Room Number You Entered does not Exist"});
    QVERIFY(f->isVisible());
    f->close();
    QVERIFY2(test::discardedNow(f), "the screen is still open");
}
