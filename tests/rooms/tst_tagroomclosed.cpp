/*
 * Tests the screen that tags a room as closed or defective: the room lookup on Return, the
 * refusals on save, the procedure calls and log entry of a signed-off save, and a cancelled
 * sign-off. Each test runs against the default seeded program, with message boxes captured by
 * MsgBoxScript and the sign-off dialog answered in advance with answerSignOff. Saves are checked
 * both through the recorded statements and by reading room status, the defective-room rows and the
 * housekeeping log back from the database.
 */
#include "tst_tagroomclosed.h"

#include "support/ModalWatch.h"

#include "rooms/frmTagRoomClosed.h"
#include "support/TestProgram.h"
#include "ui/MsgBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace hk;
using rooms::frmTagRoomClosed;

namespace {

// None leaves both radio buttons clear, for the refusal that asks for a choice.
enum class Choice { None, Close, Defective };

// The room's latest housekeeping log entry: who and what.
QString lastLogEntry(test::TestProgram &p, const QString &room)
{
    // The highest LogID is taken as the latest, and "UserID|Remarks" is returned as a single
    // string for one comparison.
    return p.database()
        .scalar(QStringLiteral("SELECT UserID || '|' || Remarks FROM Housekeeping.tbHouseKeepingLog WHERE RoomID = '%1' "
                               "ORDER BY LogID DESC LIMIT 1")
                    .arg(room))
        .toString();
}

} // namespace

// Lets Choice be used as a QTest data column type.
Q_DECLARE_METATYPE(Choice)

void TestTagRoomClosed::enterChecksTheRoom_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("exists");

    QTest::newRow("known room") << "214" << true;
    QTest::newRow("unknown room") << "9999" << false;
}

void TestTagRoomClosed::enterChecksTheRoom()
{
    QFETCH(QString, room);
    QFETCH(bool, exists);

    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmTagRoomClosed screen;
    screen.show();
    // Save stays disabled until a room is confirmed or a choice is made.
    QVERIFY(!screen.cmdSave2->isEnabled());
    p.database().takeSent();

    QTest::keyClicks(screen.txtRoomNo, room);
    QTest::keyClick(screen.txtRoomNo, Qt::Key_Return);

    // Return sends exactly one existence lookup, with the typed number quoted into it.
    QCOMPARE(p.database().takeSent(),
             QStringList{QStringLiteral("select RoomID from Build_File..tbCoRoom where RoomID = '%1'").arg(room)});
    QCOMPARE(screen.cmdSave2->isEnabled(), exists);
    QCOMPARE(boxes.texts(), exists ? QStringList{} : QStringList{"The Room Number You Entered does not Exist"});
    // Only the refusal has a box to check the title of.
    if (!exists)
        QCOMPARE(boxes.shown().first().title, QStringLiteral("Housekeeping"));
}

void TestTagRoomClosed::saveRefusesIncompleteEntry_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");

    const QString noRoom = QStringLiteral("The Room Number You Entered does not Exist");
    // An unknown room and an empty room number get the same existence message.
    QTest::newRow("unknown room") << "9999" << Choice::Close << noRoom << "Housekeeping";
    QTest::newRow("no room") << "" << Choice::Defective << noRoom << "Housekeeping";
    // 101 has a patient; the number was typed here, not chosen from the list.
    QTest::newRow("occupied room") << "101" << Choice::Close << "You cannot close a room which is occupied." << "Messgae";
    // Save is disabled without a choice, so the test below enables it by hand to reach this check.
    QTest::newRow("neither Close nor Defective") << "214" << Choice::None
                                                 << "Please Select if Room is to be Closed or Defective" << "Housekeeping";
}

void TestTagRoomClosed::saveRefusesIncompleteEntry()
{
    QFETCH(QString, room);
    QFETCH(Choice, choice);
    QFETCH(QString, message);
    QFETCH(QString, title);

    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmTagRoomClosed screen;
    screen.show();
    // setText does not press Return, so the room is not looked up here and the save must validate
    // it.
    screen.txtRoomNo->setText(room);
    QTest::keyClicks(screen.txtRemarks2, "Needs work");
    // Clicking a radio button is what enables save; the None case forces it on instead.
    if (choice == Choice::Close)
        QTest::mouseClick(screen.optClosed, Qt::LeftButton);
    else if (choice == Choice::Defective)
        QTest::mouseClick(screen.optDefective, Qt::LeftButton);
    else
        screen.cmdSave2->setEnabled(true);
    // Counts sign-off dialogs; every refusal must come before sign-off is asked.
    test::ModalWatch signOff;
    // A snapshot of every room's ID and status, so that a change to any room is caught, not only
    // the typed one.
    const QString before = p.database().scalar("SELECT group_concat(RoomID || Status) FROM Build_File.tbCoRoom").toString();

    QTest::mouseClick(screen.cmdSave2, Qt::LeftButton);

    QCOMPARE(boxes.texts(), QStringList{message});
    QCOMPARE(boxes.shown().first().title, title);
    QCOMPARE(signOff.opened(), 0);
    QCOMPARE(p.database().scalar("SELECT group_concat(RoomID || Status) FROM Build_File.tbCoRoom").toString(), before);
    // A refused save keeps what was typed so it can be corrected.
    QCOMPARE(screen.txtRoomNo->text(), room);
    QCOMPARE(screen.txtRemarks2->toPlainText(), QStringLiteral("Needs work"));
}

void TestTagRoomClosed::tagWritesStateAndLog_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("logged");

    // Defective sends status code '2' to sp_House_UpdateRoom and logs the change from A to D.
    QTest::newRow("defective") << "214" << Choice::Defective
                               << QStringList{"Housekeeping..sp_House_SaveDefectiveRoom '1','214','Leaking faucet','HK001'",
                                              "Housekeeping..sp_House_UpdateRoom '214','2','HK001'",
                                              "HOUSEKEEPING..sp_HouseKeeping_UpdateLogfile '214','HK001',"
                                              "'Updated Status for Room: 214 : from A to D','Housekeeping','1.0.0'"}
                               << "D" << "HK001|Updated Status for Room: 214 : from A to D";
    // 228 is closed already: the tag is written again, but no change is logged.
    QTest::newRow("closed again") << "228" << Choice::Close
                                  << QStringList{"Housekeeping..sp_House_SaveRoomClosed '1','228','Leaking faucet','HK001'",
                                                 "Housekeeping..sp_House_UpdateRoom '228','0','HK001'"}
                                  << "C" << "";
}

void TestTagRoomClosed::tagWritesStateAndLog()
{
    QFETCH(QString, room);
    QFETCH(Choice, choice);
    QFETCH(QStringList, writes);
    QFETCH(QString, status);
    QFETCH(QString, logged);

    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmTagRoomClosed screen;
    screen.show();
    const QString logBefore = lastLogEntry(p, room);
    screen.txtRoomNo->setText(room);
    // The radio click enables save even though the room was set without Return.
    QTest::mouseClick(choice == Choice::Close ? screen.optClosed : screen.optDefective, Qt::LeftButton);
    QVERIFY(screen.cmdSave2->isEnabled());
    QTest::keyClicks(screen.txtRemarks2, "Leaking faucet");
    // Queues the answer for the sign-off dialog that the save opens; HK001 then appears in each
    // write.
    test::answerSignOff("HK001", "1234");
    p.database().takeSent();

    QTest::mouseClick(screen.cmdSave2, Qt::LeftButton);

    const QStringList sent = p.database().takeSent();
    // The first four statements are checks before the write; index 3 rereads the room's status,
    // the status the log line compares against.
    QCOMPARE(sent.mid(4), writes);
    QCOMPARE(sent.at(3), QStringLiteral("SELECT RoomID,ISNULL(Status,'') Status FROM BUILD_FILE..tbCoRoom where RoomID = '%1'").arg(room));
    QCOMPARE(boxes.texts(), QStringList{"Record Saved"});
    QCOMPARE(p.database().scalar(QStringLiteral("SELECT Status FROM Build_File.tbCoRoom WHERE RoomID = '%1'").arg(room)).toString(),
             status);
    // An empty expected entry means the latest log row must be the same as before the save.
    QCOMPARE(lastLogEntry(p, room), logged.isEmpty() ? logBefore : logged);
    if (choice == Choice::Defective)
        QCOMPARE(p.database()
                     .scalar("SELECT Kind || IsOpen || '|' || Remarks FROM Housekeeping.tbHouseDefectiveRoom WHERE RoomID = '214'")
                     .toString(),
                 QStringLiteral("D1|Leaking faucet"));
    // Ready for the next room.
    QVERIFY(screen.txtRoomNo->text().isEmpty() && screen.txtRemarks2->toPlainText().isEmpty());
    // The screen stays open after the save.
    QVERIFY(screen.isVisible());
}

void TestTagRoomClosed::closingEndsAPeriodWithoutActivatingIt()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmTagRoomClosed screen;
    screen.show();
    // Room 108 must already have a defective-room row for the join below to return one; ifnull
    // turns NULL into '-' so that an unset value can be told apart.
    screen.txtRoomNo->setText("108");
    QTest::mouseClick(screen.optClosed, Qt::LeftButton);
    test::answerSignOff("HK001", "1234");

    QTest::mouseClick(screen.cmdSave2, Qt::LeftButton);

    // Sign-off and save succeed as in tagWritesStateAndLog.
    QCOMPARE(boxes.texts(), QStringList{"Record Saved"});
    // The out-of-order period ended with the closing: nobody activated the room.
    QCOMPARE(p.database()
                 .scalar("SELECT r.Status || '|' || d.IsOpen || '|' || ifnull(d.ActivatedBy, '-') || '|' "
                         "|| ifnull(d.DateActivated, '-') FROM Build_File.tbCoRoom r JOIN Housekeeping.tbHouseDefectiveRoom d "
                         "ON d.RoomID = r.RoomID WHERE r.RoomID = '108'")
                 .toString(),
             QStringLiteral("C|0|-|-"));
}

void TestTagRoomClosed::cancelledSignOffWritesNothing()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmTagRoomClosed screen;
    screen.show();
    screen.txtRoomNo->setText("214");
    QTest::mouseClick(screen.optClosed, Qt::LeftButton);
    QTest::keyClicks(screen.txtRemarks2, "For general cleaning");
    // Empty user and password cancel the sign-off.
    test::answerSignOff({}, {});
    p.database().takeSent();

    QTest::mouseClick(screen.cmdSave2, Qt::LeftButton);

    // Only the existence and occupancy reads run, before sign-off; after the cancel, no status
    // read and no write follow.
    QCOMPARE(p.database().takeSent(),
             (QStringList{"select RoomID from Build_File..tbCoRoom where RoomID = '214'",
                          "select IDNum from PATIENT_DATA..tbPatient where RoomID = '214' and DcrDate is null"}));
    // A cancel is silent: no box, and the room and remarks stay filled in for another try.
    QVERIFY(boxes.shown().isEmpty());
    QCOMPARE(p.database().scalar("SELECT Status FROM Build_File.tbCoRoom WHERE RoomID = '214'").toString(), QStringLiteral("A"));
    QCOMPARE(screen.txtRoomNo->text(), QStringLiteral("214"));
    QCOMPARE(screen.txtRemarks2->toPlainText(), QStringLiteral("For general cleaning"));
}
