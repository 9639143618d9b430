#include "tst_cancellation.h"

#include "charging/frmCancellation.h"
#include "mainwindow/MDIHousekeeping.h"
#include "support/GridActions.h"
#include "support/ScreenDrivers.h"
#include "support/TestProgram.h"
#include "support/UserPath.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace hk;
using charging::frmCancellation;

namespace {

QString scalar(test::TestProgram &p, const QString &query) { return p.database().scalar(query).toString(); }

// A linen charge of an admitted patient that nothing reversed: its key, admission, slip, item
// and quantity.
// Extra beds are left out: their daily bed lines share the slip and item, so the slip's bill
// lines would not add up to the one charge.
QStringList openCharge(test::TestProgram &p)
{
    return scalar(p, "SELECT c.ChargeID || '|' || c.IDNum || '|' || c.CSNumber || '|' || c.ItemID || '|' || c.Quantity FROM "
                     "Housekeeping.tbHouseCharges c JOIN PATIENT_DATA.tbPatient p ON p.IDNum = c.IDNum JOIN "
                     "Housekeeping.tbHouseItems i ON i.ItemID = c.ItemID WHERE p.DcrDate IS NULL AND i.ItemType <> 'B' "
                     "AND c.ChargeType = 'C' AND NOT EXISTS (SELECT 1 FROM Housekeeping.tbHouseCharges r WHERE "
                     "r.RefChargeID = c.ChargeID) ORDER BY c.ChargeID LIMIT 1")
        .split('|');
}

int rowOf(const ui::Grid *grid, const QString &slip, const QString &item)
{
    for (int row = 1; row < grid->rows(); ++row)
        if (grid->textMatrix(row, frmCancellation::SlipNumber) == slip && grid->textMatrix(row, frmCancellation::ItemCode) == item)
            return row;
    return -1;
}

void search(frmCancellation &screen, const QString &text)
{
    screen.txtSearch->setText(text);
    QTest::keyClick(screen.txtSearch, Qt::Key_Return);
}

} // namespace

void TestCancellation::chargeCancelledTwice()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    const QStringList charge = openCharge(p);
    QCOMPARE(charge.size(), 5);
    const QString &admission = charge[1];
    const QString &slip = charge[2];
    const QString &item = charge[3];
    // The charge's quantity as the database holds it, not as the screen under test shows it.
    const QString &quantity = charge[4];

    // Two workstations list the same charge; both cancel it.
    frmCancellation first;
    frmCancellation second;
    for (frmCancellation *screen : {&first, &second}) {
        search(*screen, admission);
        const int row = rowOf(screen->grdCharges, slip, item);
        QVERIFY(row > 0);
        screen->grdCharges->setCurrentCell(row, 1);
    }
    p.database().takeSent();
    test::answerSignOff("HK001", "1234");
    first.cmdRevoke->click();
    const QStringList sent = p.database().takeSent();
    // The procedure decides whether the charge is still open: no check is read before it.
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent[0], test::signOffStatement());
    QVERIFY2(sent[1].startsWith("Housekeeping..sp_House_RequestCancellation '" + slip + "','"), qPrintable(sent[1]));
    QVERIFY2(sent[1].contains("','" + item + "','" + quantity + "','-") && sent[1].endsWith("','HK001'"), qPrintable(sent[1]));
    QCOMPARE(sent[2], "Housekeeping..sp_House_GetLinenCharges '" + admission + "'");

    test::answerSignOff("HK001", "1234");
    second.cmdRevoke->click();
    QCOMPARE(boxes.texts(), (QStringList{"Data Successfully Revoked!", "This item is already revoked."}));

    QCOMPARE(scalar(p, "SELECT count(*) || '|' || group_concat(ChargeType) FROM Housekeeping.tbHouseCharges WHERE RefChargeID = " + charge[0]),
             QStringLiteral("1|X"));
    QCOMPARE(scalar(p, "SELECT count(*) FROM Billing.tbBillDailyBill WHERE RefNum = '" + slip + "' AND ItemID = '" + item
                           + "' AND Quantity < 0"),
             QStringLiteral("1"));
    QCOMPARE(scalar(p, "SELECT sum(Amount) = 0 FROM Billing.tbBillDailyBill WHERE RefNum = '" + slip + "' AND ItemID = '" + item + "'"),
             QStringLiteral("1"));
}

void TestCancellation::cancelledSignOffSendsNothing()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    const QStringList charge = openCharge(p);
    frmCancellation screen;
    search(screen, charge[1]);
    screen.grdCharges->setCurrentCell(rowOf(screen.grdCharges, charge[2], charge[3]), 1);
    const QString before = p.database().snapshot();
    test::answerSignOff(QString(), QString());
    screen.cmdRevoke->click();
    QVERIFY(boxes.texts().isEmpty());
    QCOMPARE(p.database().snapshot(), before);
    QVERIFY(rowOf(screen.grdCharges, charge[2], charge[3]) > 0);

    // A search without a match keeps the previous list.
    search(screen, "NO-SUCH");
    QVERIFY(rowOf(screen.grdCharges, charge[2], charge[3]) > 0);
}

void TestCancellation::searchIgnoresCase()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    const QStringList charge = openCharge(p);
    frmCancellation screen;
    search(screen, charge[2].toLower());
    const QStringList slips = test::gridColumn(*screen.grdCharges, frmCancellation::SlipNumber);
    QVERIFY(!slips.isEmpty());
    QCOMPARE(slips.filter(charge[2]).size(), slips.size());
}

// After a revoke the list is read again with nothing picked: a second Revoke asks for a row, in
// a box over the dialog and on the frame's status line, and reverses nothing, instead of taking
// whichever line came first.
void TestCancellation::secondRevokeAfterReloadAsksForARow()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    const QStringList charge = openCharge(p);
    QCOMPARE(charge.size(), 5);
    mainwindow::MDIHousekeeping frame;
    test::UserPath user(frame);
    int reversals = -1;
    bool signOffAgain = false;
    test::whenModal([&](QWidget *w) {
        auto *screen = qobject_cast<frmCancellation *>(w);
        QVERIFY(screen);
        // Nothing is picked as the list opens.
        QVERIFY(screen->grdCharges->rows() > 2);
        QVERIFY(!screen->grdCharges->selectionModel()->hasSelection());
        test::click(screen->txtSearch);
        test::type(charge[1]);
        test::key(Qt::Key_Return);
        const int row = rowOf(screen->grdCharges, charge[2], charge[3]);
        QVERIFY(row > 0);
        test::clickGridRow(screen->grdCharges, row);
        test::answerSignOff("HK001", "1234");
        test::press("Revoke", screen);
        QVERIFY(!screen->grdCharges->selectionModel()->hasSelection());

        // Any dialog the second Revoke opened, the sign-off first of all, is noted and closed.
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != w) {
                signOffAgain = true;
                modal->close();
            }
        });
        watch.start();
        test::press("Revoke", screen);
        watch.stop();
        reversals = scalar(p, "SELECT count(*) FROM Housekeeping.tbHouseCharges WHERE RefChargeID = " + charge[0]).toInt();
        test::press("Close", screen);
    });
    user.command("Cancellation");
    // The second Revoke says so over the dialog, where the user is looking, as well as below.
    QCOMPARE(boxes.texts(), (QStringList{"Data Successfully Revoked!", "Select a row first."}));
    QVERIFY(!signOffAgain);
    QCOMPARE(reversals, 1);
    QCOMPARE(frame.panelMessage->text(), QStringLiteral("Select a row first."));
}
