/*
 * Follows one charge from the main window to its revocation. The test searches for and picks a
 * patient, opens the linen slip from the toolbar, enters one line by its code and one through the
 * item picker, and saves with a sign-off. It then revokes one line from the charged-item list.
 * Each modal dialog is handled by a callback queued with test::onNextModal before the action that
 * opens it, and sign-off answers are queued with answerSignOff. The statement log, drained with
 * takeSent at each stage, is compared to exact lists, and the tables are then checked through
 * f.scalar.
 */
#include "tst_road.h"

#include "ChargeFixture.h"

#include "charging/frmChargedItem.h"
#include "charging/frmItemList.h"
#include "charging/frmLinenCharge.h"
#include "mainwindow/MDIHousekeeping.h"
#include "patients/frmList.h"
#include "support/GridActions.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace hk;
using charging::frmLinenCharge;

namespace {

void clickCell(ui::Grid *grid, int row, int col)
{
    // cellRect's centre is shifted by the viewport's top-left, giving a point in the viewport's
    // own coordinates, where the click is delivered.
    const QPoint at = grid->cellRect(row, col).center() - grid->viewport()->geometry().topLeft();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
}

int rowOf(const ui::Grid *grid, int col, const QString &text)
{
    // Row 0 is never searched; the first matching row is returned, or -1 when none matches.
    for (int row = 1; row < grid->rows(); ++row)
        if (grid->textMatrix(row, col) == text)
            return row;
    return -1;
}

} // namespace

void TestRoad::roadOfOneCharge()
{
    ChargeFixture f;
    // The program folder is pointed at the test tree's reports folder, from which the preview
    // after the save is expected to open.
    f.program.values().programFolder = QFINDTESTDATA("../../reports");
    ui::MsgBoxScript boxes;
    mainwindow::MDIHousekeeping frame;
    f.program.values().mdiArea = frame.mdiArea();
    frame.show();

    // 1. The patient list: a last-name search, then a click on the patient's row.
    frame.btnPatientSearch->trigger();
    patients::frmList *list = frame.patientList();
    QVERIFY(list);
    QTest::keyClicks(list->txtSearch, "zamora, luz");
    QTest::keyClick(list->txtSearch, Qt::Key_Return);
    QCOMPARE(test::gridColumn(*list->grdPatient, 1), QStringList{"T0001"});
    // Post Charges stays disabled until a patient row is clicked; the click on row 1 sets the
    // picked admission to T0001.
    QVERIFY(!frame.btnChargeLinen->isEnabled());
    clickCell(list->grdPatient, 1, 2);
    QCOMPARE(frame.pickedAdmission(), QStringLiteral("T0001"));
    QVERIFY(frame.btnChargeLinen->isEnabled());
    // Dropping the search's statements makes the expected list below begin with opening the slip.
    f.database().takeSent();

    // 2-6. "Post Charges" opens the slip; one line by its code, one through the picker; the save.
    QString shownNumber;
    QString shownPatient;
    QString shownTotal;
    // The slip runs modally, so trigger does not return until it closes; its handling is queued
    // first. Values are copied out because a failed check inside the lambda would return only from
    // the lambda, so the comparisons are made after trigger returns.
    test::onNextModal([&](QWidget *w) {
        auto *slip = qobject_cast<frmLinenCharge *>(w);
        QVERIFY(slip);
        shownNumber = slip->txtChargeSlip->text();
        shownPatient = slip->txtName->text() + '|' + slip->txtDateAdmitted->text() + '|' + slip->txtRoom->text();
        test::enterLine(slip, "ZS01", "3");
        // Queued before the second line because the unknown code "TEST" opens the item list: the
        // log shows "TEST" looked up twice, then ZP01 charged once its row is selected.
        test::onNextModal([](QWidget *picker) {
            auto *items = qobject_cast<charging::frmItemList *>(picker);
            QVERIFY(items);
            items->flgItemGrid->setCurrentCell(rowOf(items->flgItemGrid, 1, "ZP01"), 1);
            items->cmdSelect->click();
        });
        test::enterLine(slip, "TEST", "2");
        // 152.50 is 3 × 37.50 for ZS01 plus 2 × 20.00 for ZP01, that is 112.50 + 40.00.
        shownTotal = slip->txtTotal->text();
        test::answerSignOff("HK001", "1234");
        slip->cmdSave->click();
    });
    frame.btnChargeLinen->trigger();

    // The number shown when the slip opens comes from reading the counter; the save draws it again
    // with sp_House_DrawChargeSlip and posts both lines under C00127Z.
    QCOMPARE(shownNumber, QStringLiteral("C00127Z"));
    QCOMPARE(shownPatient, QStringLiteral("ZAMORA, LUZ MAGSINO|12/10/2026|T01"));
    QCOMPARE(shownTotal, QStringLiteral("152.50"));
    QCOMPARE(boxes.texts(), QStringList{"Record Has Been Saved."});
    QCOMPARE(boxes.shown().first().title, QStringLiteral("Record Save"));
    const QStringList sent = f.database().takeSent();
    const QStringList expected{
        "select * from Housekeeping..tbUserSettings where EmployeeID = 'HK001' ",
        "SELECT * FROM STATION..tbNurseDischargeNotice WHERE IdNum = 'T0001' AND (billeddate is null)",
        "SELECT IDNum FROM PATIENT_DATA..tbPatient WHERE IDNum = 'T0001' AND DcrDate IS NULL",
        "select ChargeSlip  from housekeeping..tbHouseChargeSlip",
        "Select LastName + ', ' + FirstName + ' ' + Middlename [UserName] from Password..tbPasswordMain where EmployeeId = 'HK001'",
        "Select p.IDNum, p.HospNum, p.AdmDate, p.RoomID, a.RoomClassID, m.LastName, m.FirstName, m.MiddleName from "
        "PATIENT_DATA..tbPatient p inner join PATIENT_DATA..tbMaster m on m.HospNum = p.HospNum left join "
        "Build_File..tbCoRoom r on r.RoomID = p.RoomID left join Build_File..tbCoAccomodation a on a.AccomodationID = "
        "r.AccomodationID where p.IDNum = 'T0001' order by p.AdmDate desc",
        "Housekeeping..sp_House_ShowItems '1','ZS01'",
        "Housekeeping..sp_House_ItemCharge 'A','ZS01'",
        "Housekeeping..sp_House_ShowItems '1','TEST'",
        "Housekeeping..sp_House_ShowItems '1','TEST'",
        "Housekeeping..sp_House_ItemCharge 'A','ZP01'",
        "Housekeeping..sp_Check_User_Department_Access 'HK001','********'",
        // Whether the patient may still be charged is asked again inside the save.
        "SELECT * FROM STATION..tbNurseDischargeNotice WHERE IdNum = 'T0001' AND (billeddate is null)",
        "SELECT IDNum FROM PATIENT_DATA..tbPatient WHERE IDNum = 'T0001' AND DcrDate IS NULL",
        // The save draws its number: one call reads it and moves the counter on.
        "Housekeeping..sp_House_DrawChargeSlip '1'",
        "Housekeeping..sp_House_GetOtherRevenueID 'ZS01'",
        test::chargeStatement("C00127Z", "ZS01", "3", "112.5"),
        "Housekeeping..sp_House_GetOtherRevenueID 'ZP01'",
        test::chargeStatement("C00127Z", "ZP01", "2", "40"),
    };
    // Only the first expected.size() statements are compared, so anything sent after the last
    // charge line, such as for the preview, cannot fail this check.
    QCOMPARE(sent.mid(0, expected.size()), expected);

    // The bill holds the lines with their cents; the counter moved on; the slip was previewed.
    QCOMPARE(f.scalar("SELECT group_concat(ItemID || ':' || Quantity || ':' || Amount, ' ') FROM Billing.tbBillDailyBill "
                      "WHERE RefNum = 'C00127Z' AND IDNum = 'T0001'"),
             QStringLiteral("ZS01:3.0:112.5 ZP01:2.0:40.0"));
    QCOMPARE(f.scalar("SELECT count(*) FROM Housekeeping.tbHouseCharges WHERE CSNumber = 'C00127Z' AND DailyBillID IS NOT NULL"),
             QStringLiteral("2"));
    // The counter stands one past the drawn slip number, 127.
    QCOMPARE(f.scalar("SELECT ChargeSlip FROM Housekeeping.tbHouseChargeSlip"), QStringLiteral("128"));
    QCOMPARE(frame.mdiArea()->subWindowList().size(), 2);

    // The charged items of the patient, and the revocation of the sheets.
    frmLinenCharge slip(&frame, QStringLiteral("T0001"));
    slip.show();
    f.database().takeSent();
    QStringList listed;
    test::onNextModal([&](QWidget *w) {
        auto *items = qobject_cast<charging::frmChargedItem *>(w);
        QVERIFY(items);
        // listed takes the descriptions before the revocation and the amounts after it, so one
        // comparison checks both the two lines and the -112.50 row the revocation adds.
        listed = test::gridColumn(*items->flgChargedItemGrid, charging::frmChargedItem::ItemDescription);
        const int row = rowOf(items->flgChargedItemGrid, charging::frmChargedItem::ItemDescription, "TEST SHEET");
        items->flgChargedItemGrid->setCurrentCell(row, 1);
        test::answerSignOff("HK001", "1234");
        items->cmdRevoke->click();
        listed << test::gridColumn(*items->flgChargedItemGrid, charging::frmChargedItem::ChargedAmount);
        items->cmdClose->click();
    });
    slip.cmdList->click();
    QCOMPARE(slip.SelMode(), QStringLiteral("0"));
    QCOMPARE(listed, (QStringList{"TEST SHEET", "TEST PILLOW", "112.50", "40.00", "-112.50"}));
    QCOMPARE(boxes.texts().last(), QStringLiteral("Are you sure to revoke the charged item? "));
    const QString chargeId = f.scalar("SELECT ChargeID FROM Housekeeping.tbHouseCharges WHERE CSNumber = 'C00127Z' AND ItemID = 'ZS01'");
    // Revoking lists the charges with mode '1', checks access, fetches the chosen charge with mode
    // '2' and its ChargeID, and posts the slip's line with quantity and amount negated. It then
    // lists the charges again.
    QCOMPARE(f.database().takeSent(),
             (QStringList{
                 "Housekeeping..sp_House_GetChargedItem '1','T0001',''",
                 "Housekeeping..sp_Check_User_Department_Access 'HK001','********'",
                 "Housekeeping..sp_House_GetChargedItem '2','T0001','" + chargeId + "'",
                 "Housekeeping..sp_House_UpdateCharging 'C00127Z','H0001','T0001','T01','12/10/2026','ZS01','-3','-112.5','HK001'",
                 "Housekeeping..sp_House_GetChargedItem '1','T0001',''",
             }));
    QCOMPARE(f.scalar("SELECT group_concat(ItemID || ':' || Quantity || ':' || Amount, ' ') FROM Billing.tbBillDailyBill "
                      "WHERE RefNum = 'C00127Z' AND Quantity < 0"),
             QStringLiteral("ZS01:-3.0:-112.5"));
    // The reversal row must carry ChargeType 'R' and point through RefChargeID at the original 'C'
    // row of the same slip and item; the comparison yields 1 when they match.
    QCOMPARE(f.scalar("SELECT r.ChargeType || ':' || (r.RefChargeID = c.ChargeID) FROM Housekeeping.tbHouseCharges r "
                      "JOIN Housekeeping.tbHouseCharges c ON c.CSNumber = r.CSNumber AND c.ItemID = r.ItemID AND c.ChargeType = 'C' "
                      "WHERE r.CSNumber = 'C00127Z' AND r.Quantity < 0"),
             QStringLiteral("R:1"));
}
