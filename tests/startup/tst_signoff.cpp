/*
 * Tests the sign-off dialog that checks a user code and access code. It drives the dialog with
 * typed keys and reads its result through blnUserVerifies, the dialog's result, and the code and
 * name it keeps. The database double records the statements it receives, and the message box
 * script lists any boxes raised.
 */
#include "tst_signoff.h"

#include "startup/frmTransaction_UserValidation.h"
#include "support/TestProgram.h"
#include "ui/MsgBox.h"

#include <QLineEdit>
#include <QTest>

using namespace hk;
using startup::frmTransaction_UserValidation;

void TestSignOff::correctPairSignsOff()
{
    test::TestProgram p;
    // Empties the record of statements sent during setup, so the later comparison sees only the
    // dialog's check.
    p.database().takeSent();
    ui::MsgBoxScript boxes;
    frmTransaction_UserValidation dialog(startup::program().connection());
    dialog.show();
    // Blanks around the code are trimmed away: the dialog keeps "HK001".
    QTest::keyClicks(dialog.txtUserID, " HK001 ");
    QTest::keyClick(dialog.txtUserID, Qt::Key_Return);
    // Return moves focus on to the access code, unless no widget has focus at all.
    QVERIFY(dialog.txtPassword->hasFocus() || QApplication::focusWidget() == nullptr);
    QTest::keyClicks(dialog.txtPassword, "1234");
    QTest::keyClick(dialog.txtPassword, Qt::Key_Return);
    QVERIFY(dialog.blnUserVerifies);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.strUserCode_Transaction, QStringLiteral("HK001"));
    // The name is read back in a form joined by ", ".
    QVERIFY(dialog.strUserName_Transaction.contains(", "));
    // The enciphered code travels bound; the statement's text shows it masked.
    QCOMPARE(p.database().takeSent(),
             QStringList{"Housekeeping..sp_Check_User_Department_Access 'HK001','********'"});
    QVERIFY(boxes.shown().isEmpty());
}

void TestSignOff::wrongPairKeepsDialogOpen()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmTransaction_UserValidation dialog(startup::program().connection());
    dialog.show();
    QTest::keyClicks(dialog.txtUserID, "HK001");
    // With the wrong code, the dialog stays open and keeps both fields, without raising a message
    // box.
    QTest::keyClicks(dialog.txtPassword, "9999");
    QTest::keyClick(dialog.txtPassword, Qt::Key_Return);
    QVERIFY(!dialog.blnUserVerifies);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.txtUserID->text(), QStringLiteral("HK001"));
    QCOMPARE(dialog.txtPassword->text(), QStringLiteral("9999"));
    QVERIFY(boxes.shown().isEmpty());
    // Corrected, the same dialog signs off.
    dialog.txtPassword->clear();
    QTest::keyClicks(dialog.txtPassword, "1234");
    QTest::keyClick(dialog.txtPassword, Qt::Key_Return);
    QVERIFY(dialog.blnUserVerifies);
}

void TestSignOff::escapeAfterEarlierSuccessGivesFalse()
{
    test::TestProgram p;
    // Sets the pair that the next confirm() receives; the static confirm() returns true for a
    // correct pair.
    test::answerSignOff("HK001", "1234");
    QVERIFY(frmTransaction_UserValidation::confirm());
    test::answerSignOff({}, {});
    // With empty answers, confirm() returns false; the earlier success does not carry over.
    QVERIFY(!frmTransaction_UserValidation::confirm());

    frmTransaction_UserValidation dialog(startup::program().connection());
    dialog.show();
    QTest::keyClicks(dialog.txtUserID, "HK001");
    // Escape from the user field rejects the dialog and keeps no user code, even though one was
    // typed.
    QTest::keyClick(dialog.txtUserID, Qt::Key_Escape);
    QVERIFY(!dialog.blnUserVerifies);
    QVERIFY(dialog.strUserCode_Transaction.isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestSignOff::apostropheIsDiscarded()
{
    test::TestProgram p;
    frmTransaction_UserValidation dialog(startup::program().connection());
    dialog.show();
    // Apostrophes are dropped from both fields as they are typed.
    QTest::keyClicks(dialog.txtUserID, "HK'001");
    QTest::keyClicks(dialog.txtPassword, "12'34");
    QCOMPARE(dialog.txtUserID->text(), QStringLiteral("HK001"));
    QCOMPARE(dialog.txtPassword->text(), QStringLiteral("1234"));
}
