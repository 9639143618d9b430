/*
 * Drives the charging screens the way a clerk does: commands given to the MDI frame through
 * test::UserPath, clicks on grid rows, and keys sent to whatever has the focus. Each test then
 * checks the message boxes that ui::MsgBoxScript collected and the rows that ChargeFixture::scalar
 * reads back from the embedded database. Tests that use the frame point the program's mdiArea at
 * the frame's area before building the UserPath, so the screens the commands open land in that
 * frame. A modal dialog is worked by a handler registered with test::whenModal before the press or
 * command that opens it, and the handler closes the dialog so the call returns. The helpers in the
 * anonymous namespace find a grid row by its text, seed two nurse requests, serve them through
 * Nurse Requests, and post charges through the modal slip.
 */
#include "tst_clerkpath.h"

#include "ChargeFixture.h"

#include "charging/frmCancellation.h"
#include "charging/frmChargedItem.h"
#include "charging/frmItemList.h"
#include "charging/frmLinenCharge.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/EmbeddedDatabase.h"
#include "mainwindow/MDIHousekeeping.h"
#include "mainwindow/Polling.h"
#include "patients/frmCommunication.h"
#include "patients/frmList.h"
#include "support/GridActions.h"
#include "support/UserPath.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace hk;
using charging::frmLinenCharge;
using mainwindow::MDIHousekeeping;

namespace {

// Returns the first row whose cell in `col` equals `text` once trimmed, or -1. The scan starts at
// row 1, so row 0 is never matched. For a request list showing 9001 then 9002 in RequestReference,
// asking for "9001" gives 1. Most callers pass the result straight to clickGridRow without
// checking it for -1.
int rowOf(const ui::Grid *grid, int col, const QString &text)
{
    for (int row = 1; row < grid->rows(); ++row)
        if (grid->textMatrix(row, col).trimmed() == text)
            return row;
    return -1;
}

// Saves the slip that the user works in, answering the sign-off.
void saveSlip()
{
    // The answer is given before the press, because the save asks for the sign-off while the press
    // is still under way.
    test::answerSignOff("HK001", "1234");
    test::press("Save/Print");
}

// Two requests of T0001 to the section, pending.
QStringList requests(const QString &firstItem, const QString &firstQuantity, const QString &secondItem,
                     const QString &secondQuantity)
{
    // Item codes are quoted and quantities spliced in bare, so a quantity such as "2.7" or "40000"
    // reaches the table as a number. Request 9001 is a minute older than 9002, and the slip lists
    // 9001 first. The result is a one-statement list in the form that seed takes.
    return {"INSERT INTO Station.tbNurseLogbook (RequestNum, IDNum, RequestDate, ItemID, Quantity) VALUES (9001, 'T0001', "
            "'2026-12-12 08:00:00', '" + firstItem + "', " + firstQuantity + "), (9002, 'T0001', '2026-12-12 08:01:00', '"
            + secondItem + "', " + secondQuantity + ")"};
}

// Nurse Requests › Process on request 9001, and the slip of its patient's requests saved.
bool serveRequests(MDIHousekeeping &frame, test::UserPath &user)
{
    // The frame's pending-request poll is run once by hand before Nurse Requests opens, as every
    // test in this file that opens that list does.
    frame.polling().PendingRequests();
    user.command("Nurse Requests");
    auto *requestList = test::screen<patients::frmCommunication>();
    if (!requestList)
        return false;
    // The row is found by its request number, so the click lands on 9001 wherever the list puts
    // it.
    test::clickGridRow(requestList->grdPending,
                       rowOf(requestList->grdPending, patients::frmCommunication::RequestReference, "9001"));
    test::press("Process", requestList);
    // The slip that Process opens is looked for among the frame's children; when there is none,
    // the helper returns false for the caller's QVERIFY.
    auto *nurse = frame.findChild<frmLinenCharge *>();
    if (!nurse)
        return false;
    test::answerSignOff("HK001", "1234");
    test::press("Save/Print", nurse);
    return true;
}

// The slip that "Post Charges" opens, worked on by `steps` while the frame waits.
void postCharges(test::UserPath &user, std::function<void(frmLinenCharge *)> steps)
{
    // The handler must be set before the command, because Post Charges shows the slip modally and
    // the command returns only after the slip closes. The handler closes a slip that `steps` left
    // open, so the command always returns. A failed QVERIFY returns from this handler only; QTest
    // still records the failure.
    test::whenModal([steps](QWidget *w) {
        auto *slip = qobject_cast<frmLinenCharge *>(w);
        QVERIFY(slip);
        steps(slip);
        if (slip->isVisible())
            test::press("Close", slip);
    });
    user.command("Post Charges");
}

} // namespace

// Process must check the request again in the database, not trust the list it loaded, and must
// open no slip when nothing is left pending.
void TestClerkPath::nurseSlipWithNothingPendingNeverOpens()
{
    ChargeFixture f;
    f.database().seed(requests("ZS01", "2", "ZP01", "1"));
    ui::MsgBoxScript boxes;
    MDIHousekeeping frame;
    f.program.values().mdiArea = frame.mdiArea();
    test::UserPath user(frame);
    frame.polling().PendingRequests();
    user.command("Nurse Requests");
    auto *list = test::screen<patients::frmCommunication>();
    QVERIFY(list);
    // Another workstation serves and revokes both requests while the list shows them.
    f.database().seed({"UPDATE Station.tbNurseLogbook SET RequestStatus = 'S' WHERE RequestNum = 9001",
                       "UPDATE Station.tbNurseLogbook SET RequestStatus = 'R' WHERE RequestNum = 9002"});
    // The list was loaded before the two updates, so it still shows 9001 as pending.
    test::clickGridRow(list->grdPending, rowOf(list->grdPending, patients::frmCommunication::RequestReference, "9001"));
    test::press("Process", list);
    QCOMPARE(boxes.texts(), QStringList{"There is no pending request for this patient: it was served or revoked already."});
    // No slip was opened, and the request list stays open for the clerk.
    QVERIFY(!frame.findChild<frmLinenCharge *>());
    QVERIFY(list->isVisible());

    // A slip without lines closes by its Close button without a question.
    frmLinenCharge empty(nullptr, QStringLiteral("T0001"), true);
    // The third argument true loads the patient's pending requests, as the nurse slips do; both
    // requests are served or revoked, so the slip opens with no lines.
    test::showActive(&empty);
    test::press("Close", &empty);
    QVERIFY(!empty.isVisible());
    // Still only the box from Process: closing the empty slip showed nothing.
    QCOMPARE(boxes.texts().size(), 1);
}

// Two patient lists stay open at once. Post Charges must charge the patient clicked last, in the
// list where the click was made, and not a patient taken from the window opened last.
void TestClerkPath::postChargesChargesTheClickedPatient()
{
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    MDIHousekeeping frame;
    f.program.values().mdiArea = frame.mdiArea();
    test::UserPath user(frame);
    patients::frmList *first = listFound(user, "ZAMORA");
    patients::frmList *second = listFound(user, "YBANEZ");
    // The two searches gave two separate list windows.
    QVERIFY(first && second && first != second);

    // The user goes back to the first list and picks the patient there.
    test::click(first->txtSearch);
    // Return in the first list's search box runs its search again; the click that follows on row
    // 1, column 2 is what picks the patient.
    test::key(Qt::Key_Return);
    test::clickGridRow(first->grdPatient, 1, 2);
    QVERIFY(user.canUse("Post Charges"));
    QString charged;
    postCharges(user, [&](frmLinenCharge *slip) { charged = slip->txtAdmNum->text(); });
    // T0001 is ZAMORA's admission from the first list, not YBANEZ's T0002 from the list opened
    // last.
    QCOMPARE(charged, QStringLiteral("T0001"));
}

// A search that reloads the list must drop the earlier pick, even when row 1 now holds a different
// patient.
void TestClerkPath::findChoosesNoPatient()
{
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    MDIHousekeeping frame;
    f.program.values().mdiArea = frame.mdiArea();
    test::UserPath user(frame);
    patients::frmList *list = listFound(user, "ZAMORA");
    QVERIFY(list);
    test::clickGridRow(list->grdPatient, 1, 2);
    QVERIFY(user.canUse("Post Charges"));
    // A new search lists another patient in row 1: nobody is chosen until a row is clicked.
    test::click(list->txtSearch);
    // Ctrl+A selects the earlier search text, so the typed name replaces it and is not appended to
    // it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    test::type("YBANEZ");
    test::key(Qt::Key_Return);
    // Only YBANEZ's admission is listed now.
    QCOMPARE(test::gridColumn(*list->grdPatient, 1), QStringList{"T0002"});
    QVERIFY(!user.canUse("Post Charges"));
    // The list reports no chosen admission, and Post Charges is disabled, until a row is clicked
    // again.
    QCOMPARE(list->selectedAdmission(), QString());
    test::clickGridRow(list->grdPatient, 1, 2);
    QString charged;
    postCharges(user, [&](frmLinenCharge *slip) { charged = slip->txtAdmNum->text(); });
    // Clicked again, row 1 gives the patient now listed, T0002.
    QCOMPARE(charged, QStringLiteral("T0002"));
}

// Two workstations serve the same nurse request; only the one that saves first may charge it.
void TestClerkPath::requestServedMeanwhileChargedOnce()
{
    ChargeFixture f;
    f.database().seed(requests("ZS01", "2", "ZP01", "1"));
    ui::MsgBoxScript boxes;
    // Workstation A reads the requests onto its slip.
    frmLinenCharge slip(nullptr, QStringLiteral("T0001"), true);
    test::showActive(&slip);
    QCOMPARE(test::gridColumn(*slip.flgQuery, frmLinenCharge::RequestReference), (QStringList{"9001", "9002"}));

    // Workstation B serves the first request with its whole save meanwhile.
    db::Connection other(std::make_unique<db::EmbeddedDatabase>(f.database().folder()));
    // B posts the charge of request 9001 on slip C00127Z, then marks the request served; these are
    // the two statements a served nurse line posts.
    other.execute(db::Sql(test::chargeStatement("C00127Z", "ZS01", "2", "75")));
    other.execute(db::Sql(QStringLiteral("HOUSEKEEPING..sp_House_Update_Nurse_Logbook 'T0001', '9001', 'C00127Z'")));
    // The snapshot is taken after B's save, so A's attempt must leave the database exactly as B
    // left it.
    const QString before = f.database().snapshot();

    // A's save is refused whole: nothing of its slip is posted, nothing doubled.
    test::answerSignOff("HK001", "1234");
    test::press("Save/Print", &slip);
    QCOMPARE(boxes.texts(), QStringList{"The slip was not saved: This request is no longer pending: it was served or "
                                        "revoked already."});
    QCOMPARE(f.database().snapshot(), before);
    // The one bill line is B's: A's charge of the same request was undone with the rest of its
    // slip.
    QCOMPARE(f.scalar("SELECT count(*) FROM Billing.tbBillDailyBill WHERE IDNum = 'T0001'"), QStringLiteral("1"));

    // The procedure itself refuses a request already served.
    try {
        // Served with another slip number straight through the procedure, as a client that checks
        // nothing would do.
        other.execute(db::Sql(QStringLiteral("HOUSEKEEPING..sp_House_Update_Nurse_Logbook 'T0001', '9001', 'C00128Z'")));
        // Reached only if the call above throws no DbError.
        QFAIL("a served request was served again");
    } catch (const db::DbError &e) {
        QCOMPARE(e.description(), QStringLiteral("This request is no longer pending: it was served or revoked already."));
    }
}

// When the charge has been committed and a later step of Save/Print fails, the slip must act as
// saved, so that a second press cannot post the same lines again.
void TestClerkPath::failureAfterTheCommitPostsNothingTwice()
{
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    frmLinenCharge slip(nullptr, QStringLiteral("T0001"));
    test::showActive(&slip);
    test::typeLine("ZS01", "1");
    test::answerSignOff("HK001", "1234");
    // The sign-off check, the two checks of the patient, the slip number drawn, the revenue id,
    // the charge: the commit. Then the report reads the slip, and the new slip number fails.
    f.database().failStatement(8);
    // By the count in the comment above, the first six statements post the slip, the seventh reads
    // it for the report, and the eighth, drawing the next slip number, fails.
    test::press("Save/Print", &slip);
    QCOMPARE(f.scalar("SELECT count(*) FROM Housekeeping.tbHouseCharges WHERE IDNum = 'T0001'"), QStringLiteral("1"));
    QCOMPARE(boxes.texts().value(0), QStringLiteral("Record Has Been Saved."));
    // The grid was cleared to one empty line, as after a save that went through.
    QCOMPARE(test::gridColumn(*slip.flgQuery, frmLinenCharge::Code), QStringList{""});
    QVERIFY(!slip.cmdSave->isEnabled());
    // The clerk, unsure whether the slip went out, presses Save again: nothing more is posted.
    test::answerSignOff("HK001", "1234");
    // A mouse click on a disabled button emits nothing; the count below shows it posted nothing
    // either.
    QTest::mouseClick(slip.cmdSave, Qt::LeftButton);
    QCOMPARE(f.scalar("SELECT count(*) FROM Housekeeping.tbHouseCharges WHERE IDNum = 'T0001'"), QStringLiteral("1"));
}

// One patient's two charges of the same item must be told apart when they are reversed: one from
// the patient slip's list of charged items, the other from the cancellation screen.
void TestClerkPath::sameItemTwiceReversedLineByLine()
{
    ChargeFixture f;
    f.database().seed(requests("ZS01", "2", "ZS01", "1"));
    ui::MsgBoxScript boxes;
    MDIHousekeeping frame;
    f.program.values().mdiArea = frame.mdiArea();
    test::UserPath user(frame);
    QVERIFY(serveRequests(frame, user));
    // Both requests posted under C00127Z, at 37.50 a sheet: 2 sheets for 75, 1 sheet for 37.5.
    QCOMPARE(f.scalar("SELECT group_concat(Quantity || ':' || Amount, ' ') FROM Housekeeping.tbHouseCharges "
                      "WHERE CSNumber = 'C00127Z'"),
             QStringLiteral("2:75.0 1:37.5"));

    // The single sheet is revoked from the list of charged items of the patient's slip.
    {
        // The slip lives in its own block and is destroyed before the Cancellation command opens
        // its screen.
        frmLinenCharge slip(&frame, QStringLiteral("T0001"));
        test::showActive(&slip);
        test::whenModal([&](QWidget *items) {
            auto *charged = qobject_cast<charging::frmChargedItem *>(items);
            QVERIFY(charged);
            // The 37.50 line is the charge of the single sheet, so this revokes that charge only.
            test::clickGridRow(charged->flgChargedItemGrid,
                               rowOf(charged->flgChargedItemGrid, charging::frmChargedItem::ChargedAmount, "37.50"));
            test::answerSignOff("HK001", "1234");
            test::press("Revoke", charged);
            test::press("Close", charged);
        });
        // The handler above works the modal list that this button opens.
        test::press("List of Charged Items", &slip);
    }

    // The pair of sheets is cancelled from the cancellation screen.
    test::whenModal([&](QWidget *w) {
        auto *cancel = qobject_cast<charging::frmCancellation *>(w);
        QVERIFY(cancel);
        QTest::keyClicks(cancel->txtSearch, "C00127Z");
        QTest::keyClick(cancel->txtSearch, Qt::Key_Return);
        // Searched by slip number, the screen lists only the two-sheet charge; the single sheet
        // revoked above is not offered again.
        QCOMPARE(test::gridColumn(*cancel->grdCharges, charging::frmCancellation::Qty), QStringList{"2"});
        test::clickGridRow(cancel->grdCharges, 1);
        test::answerSignOff("HK001", "1234");
        test::press("Revoke", cancel);
        test::press("Close", cancel);
    });
    user.command("Cancellation");

    // Neither revocation was refused as already revoked, which it would be if both had picked the
    // same charge.
    QVERIFY2(!boxes.texts().contains("This item is already revoked."), qPrintable(boxes.texts().join('|')));
    // 75 + 37.5 - 37.5 - 75 = 0: each charge was reversed once, for its own amount.
    QCOMPARE(f.scalar("SELECT sum(Amount) FROM Billing.tbBillDailyBill WHERE RefNum = 'C00127Z'"), QStringLiteral("0"));
    // Each reversal row points at its charge through RefChargeID. The R reversal from the list of
    // charged items undid the quantity 1 charge, and the X reversal from the cancellation screen
    // undid the quantity 2 charge.
    QCOMPARE(f.scalar("SELECT group_concat(r.ChargeType || ':' || r.Quantity || ':' || c.Quantity, ' ') FROM "
                      "Housekeeping.tbHouseCharges r JOIN Housekeeping.tbHouseCharges c ON c.ChargeID = r.RefChargeID "
                      "WHERE r.CSNumber = 'C00127Z' ORDER BY r.ChargeID"),
             QStringLiteral("R:-1:1 X:-2:2"));
}

// With the counter row deleted, slips must still get distinct numbers, starting from 1.
void TestClerkPath::emptyCounterNumbersEverySlip()
{
    ChargeFixture f;
    // A hospital that has never charged linen: no slips, and no row in the counter table.
    f.database().seed({"DELETE FROM Housekeeping.tbHouseExtraBed", "DELETE FROM Housekeeping.tbHouseCharges",
                       "DELETE FROM Housekeeping.tbHouseChargeSlip"});
    ui::MsgBoxScript boxes;
    // Each slip is destroyed at the end of its pass, so the second one is built after the first
    // was saved.
    for (const QString &admission : {QStringLiteral("T0001"), QStringLiteral("T0002")}) {
        frmLinenCharge slip(nullptr, admission);
        test::showActive(&slip);
        test::typeLine("ZS01", "1");
        test::answerSignOff("HK001", "1234");
        test::press("Save/Print", &slip);
    }
    // Both saves went through.
    QCOMPARE(boxes.texts(), (QStringList{"Record Has Been Saved.", "Record Has Been Saved."}));
    QCOMPARE(f.scalar("SELECT group_concat(IDNum || ':' || CSNumber, ' ') FROM Housekeeping.tbHouseCharges "
                      "WHERE IDNum IN ('T0001', 'T0002') ORDER BY ChargeID"),
             QStringLiteral("T0001:C00001Z T0002:C00002Z"));
    // The counter holds the number the next slip will take: after C00001Z and C00002Z it reads 3.
    QCOMPARE(f.scalar("SELECT ChargeSlip FROM Housekeeping.tbHouseChargeSlip"), QStringLiteral("3"));
}

// A slip number that was shown here but saved by another workstation for another patient must not
// print here.
void TestClerkPath::printRefusesAnotherPatientsSlip()
{
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    frmLinenCharge mine(nullptr, QStringLiteral("T0001"));
    test::showActive(&mine);
    // C00127Z is the next number in the fixture's counter.
    QCOMPARE(mine.txtChargeSlip->text(), QStringLiteral("C00127Z"));
    // Another workstation saves the number shown here for another patient.
    {
        // Opened while `mine` is open, this slip shows the same number, as
        // twoOpenSlipsPostUnderTwoNumbers also shows, and its save takes it for T0002.
        frmLinenCharge theirs(nullptr, QStringLiteral("T0002"));
        test::showActive(&theirs);
        test::typeLine("ZP01", "1");
        saveSlip();
    }
    // Boxes counted before the print, so the comparison below sees only the ones that came after.
    const int shown = int(boxes.texts().size());
    test::whenModal([&](QWidget *w) {
        auto *list = qobject_cast<charging::frmChargedItem *>(w);
        QVERIFY(list);
        test::press("Print", list);
        test::press("Close", list);
    });
    // The list opened from `mine` is asked to print slip C00127Z, which now holds T0002's charge.
    test::press("List of Charged Items", &mine);
    QCOMPARE(boxes.texts().mid(shown), QStringList{"Charge slip C00127Z was saved for another patient: it is not printed here."});
}

// Built on an empty database with no ChargeFixture: the Cancellation screen opens with nothing
// listed.
void TestClerkPath::cancellationWithoutListDoesNothing()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    ui::MsgBoxScript boxes;
    MDIHousekeeping frame;
    p.values().mdiArea = frame.mdiArea();
    test::UserPath user(frame);
    bool pressed = false;
    // The handler presses Revoke on whatever modal shows, and sets `pressed` so the test knows the
    // dialog came up at all.
    test::whenModal([&](QWidget *w) {
        test::press("Revoke", w);
        pressed = true;
        test::press("Close", w);
    });
    user.command("Cancellation");
    QVERIFY(pressed);
    // Nothing to revoke: the dialog asks for a row, and revokes nothing.
    QCOMPARE(boxes.texts(), QStringList{"Select a row first."});
}

// Nurse quantities reach the save as the logbook holds them. The whole part of a fraction is
// charged, so 2.7 posts 2, while 0.5 and anything above 32767 refuse the slip. An empty `posted`
// means no charge row was written.
void TestClerkPath::nurseQuantities_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("posted");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("whole") << "2" << "2" << "";
    QTest::newRow("whole part of a fraction") << "2.7" << "2" << "";
    QTest::newRow("the largest") << "32767" << "32767" << "";
    QTest::newRow("above the largest") << "40000" << ""
                                       << "Line 1 has no quantity that can be charged: 40000 (a whole number from 1 to 32767)";
    QTest::newRow("below one") << "0.5" << ""
                               << "Line 1 has no quantity that can be charged: 0.5 (a whole number from 1 to 32767)";
}

// A nurse quantity the slip cannot charge must refuse the whole slip with the line's number, and
// post nothing.
void TestClerkPath::nurseQuantities()
{
    QFETCH(QString, quantity);
    QFETCH(QString, posted);
    QFETCH(QString, refusal);
    ChargeFixture f;
    f.database().seed({"INSERT INTO Station.tbNurseLogbook (RequestNum, IDNum, RequestDate, ItemID, Quantity) VALUES (9001, "
                       "'T0001', '2026-12-12 08:00:00', 'ZP01', " + quantity + ")"});
    ui::MsgBoxScript boxes;
    frmLinenCharge slip(nullptr, QStringLiteral("T0001"), true);
    test::showActive(&slip);
    // The sign-off is answered only for the cases that save; the refused cases are expected to
    // stop before any sign-off is asked.
    if (refusal.isEmpty())
        test::answerSignOff("HK001", "1234");
    test::press("Save/Print", &slip);
    QCOMPARE(boxes.texts().value(0), refusal.isEmpty() ? QStringLiteral("Record Has Been Saved.") : refusal);
    // group_concat joins every posted quantity, so a second charge row would show up here too.
    QCOMPARE(f.scalar("SELECT group_concat(Quantity) FROM Housekeeping.tbHouseCharges WHERE IDNum = 'T0001'"), posted);
}

void TestClerkPath::quantityWithoutCodeRefused()
{
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    frmLinenCharge slip(nullptr, QStringLiteral("T0001"));
    test::showActive(&slip);
    test::key(Qt::Key_Right);
    test::key(Qt::Key_Right);
    QCOMPARE(slip.flgQuery->col(), int(frmLinenCharge::Quantity));
    test::type("2");
    test::key(Qt::Key_Return);
    QCOMPARE(boxes.texts(), QStringList{"Enter the item code of this line before its quantity"});
    // The quantity was not kept, and no new line was added: the grid still has its first row plus
    // one line.
    QCOMPARE(test::gridColumn(*slip.flgQuery, frmLinenCharge::Quantity), QStringList{""});
    QCOMPARE(slip.flgQuery->rows(), 2);
}

// Save/Print must take in a quantity still being typed in an open cell, not save the line without
// it.
void TestClerkPath::openCellCommittedBySave()
{
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    frmLinenCharge slip(nullptr, QStringLiteral("T0001"));
    test::showActive(&slip);
    test::type("ZS01");
    // Return after the item code moves the cursor to that line's quantity.
    test::key(Qt::Key_Return);
    // The quantity is typed, and Save/Print pressed before Enter.
    test::type("2");
    saveSlip();
    QCOMPARE(boxes.texts(), QStringList{"Record Has Been Saved."});
    // 2 sheets at 37.5 each: ZS01:2:75.0.
    QCOMPARE(f.scalar("SELECT group_concat(ItemID || ':' || Quantity || ':' || Amount) FROM Housekeeping.tbHouseCharges "
                      "WHERE IDNum = 'T0001'"),
             QStringLiteral("ZS01:2:75.0"));
}

// A save that fails must leave the slip as it was, total included, so the clerk can press Save
// again.
void TestClerkPath::failedSaveKeepsTheTotal()
{
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    frmLinenCharge slip(nullptr, QStringLiteral("T0001"));
    test::showActive(&slip);
    test::typeLine("ZS01", "1");
    test::typeLine("ZP01", "2");
    // 1 × 37.50 for ZS01 plus 2 × 20 for ZP01 = 77.50.
    QCOMPARE(slip.txtTotal->text(), QStringLiteral("77.50"));
    test::answerSignOff("HK001", "1234");
    // One statement of the save is made to fail, so the save is rolled back.
    f.database().failStatement(4);
    test::press("Save/Print", &slip);
    QVERIFY2(boxes.texts().value(0).startsWith("The slip was not saved: "), qPrintable(boxes.texts().join('|')));
    QCOMPARE(slip.txtTotal->text(), QStringLiteral("77.50"));
    QVERIFY(slip.cmdSave->isEnabled());
}

// A code that matches no item opens the item picker; Enter on a picked row must fill the line and
// close the picker.
void TestClerkPath::enterOnThePickerPicks()
{
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    frmLinenCharge slip(nullptr, QStringLiteral("T0001"));
    test::showActive(&slip);
    test::whenModal([](QWidget *w) {
        auto *picker = qobject_cast<charging::frmItemList *>(w);
        QVERIFY(picker);
        // The picker has a fixed size: its minimum and maximum are equal.
        QCOMPARE(picker->minimumSize(), picker->maximumSize());
        test::clickGridRow(picker->flgItemGrid, rowOf(picker->flgItemGrid, 1, "ZP01"));
        QTest::keyClick(picker->flgItemGrid, Qt::Key_Return);
        // Still open means Enter picked nothing; the picker is closed by hand so the test can go
        // on, and the test is failed.
        if (picker->isVisible()) {
            test::press("Close", picker);
            QFAIL("Enter on the list picked nothing");
        }
    });
    test::type("TEST");
    // "TEST" is no item code, so Return opens the picker handled above.
    test::key(Qt::Key_Return);
    QCOMPARE(slip.flgQuery->textMatrix(1, frmLinenCharge::Code), QStringLiteral("ZP01"));
    // After the pick, the cursor moves on to the line's quantity.
    QCOMPARE(slip.flgQuery->col(), int(frmLinenCharge::Quantity));
}

// The charged-by field must show the user's whole name from its first letter, in a slip of fixed
// size.
void TestClerkPath::slipShowsWholeNamesAtFixedSize()
{
    // The demo supervisor, whose name is the longest of the demo hospital's users.
    ChargeFixture f;
    const QString name = QStringLiteral("VILLANUEVA, ROSALINDA MERCADO");
    frmLinenCharge slip(nullptr, QStringLiteral("T0001"));
    test::showActive(&slip);
    QCOMPARE(slip.txtChargedBy->text(), name);
    // Cursor at 0 keeps the start of the name in view.
    QCOMPARE(slip.txtChargedBy->cursorPosition(), 0);
    // The field's content area must be wider than the name's drawn width plus 4 pixels.
    QVERIFY(slip.txtChargedBy->contentsRect().width() > slip.txtChargedBy->fontMetrics().horizontalAdvance(name) + 4);
    QCOMPARE(slip.minimumSize(), slip.maximumSize());
}

// The grid cell shows the unrounded product, 3 × 1.005 = 3.015, and the total rounds it half away
// from zero to 3.02.
void TestClerkPath::halfCentRatePricedAlike_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("cents");
    QTest::newRow("once") << "1" << "1.005" << "1.01";
    QTest::newRow("three times") << "3" << "3.015" << "3.02";
}

// A rate of half a cent is priced with the same cents in the TOTAL, the charge and its bill
// line: half away from zero on the slip and in the procedure alike.
void TestClerkPath::halfCentRatePricedAlike()
{
    QFETCH(QString, quantity);
    QFETCH(QString, cell);
    QFETCH(QString, cents);
    ChargeFixture f;
    // Every rate and the unit price are set alike, so the room class cannot change the price.
    f.database().seed({"UPDATE Housekeeping.tbHouseItems SET UnitPrice = 1.005, RateA = 1.005, RateB = 1.005, "
                       "RateC = 1.005, RateD = 1.005, RateE = 1.005, RateF = 1.005 WHERE ItemID = 'ZP01'"});
    ui::MsgBoxScript boxes;
    frmLinenCharge slip(nullptr, QStringLiteral("T0001"));
    test::showActive(&slip);
    test::typeLine("ZP01", quantity);
    QCOMPARE(slip.flgQuery->textMatrix(1, frmLinenCharge::Amount), cell);
    QCOMPARE(slip.txtTotal->text(), cents);
    saveSlip();
    QCOMPARE(boxes.texts(), QStringList{"Record Has Been Saved."});
    // printf with %.4f writes 1.01 as 1.0100, so the expected text is the cents with "00" added.
    QCOMPARE(f.scalar("SELECT printf('%.4f', Amount) FROM Housekeeping.tbHouseCharges WHERE IDNum = 'T0001'"), cents + "00");
    QCOMPARE(f.scalar("SELECT printf('%.4f', Amount) FROM Billing.tbBillDailyBill WHERE IDNum = 'T0001'"), cents + "00");
}

// Charge Linen must charge only a patient picked in the list as it now stands, never one picked
// before a reload.
void TestClerkPath::chargeLinenChargesOnlyThePickNow()
{
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    MDIHousekeeping frame;
    f.program.values().mdiArea = frame.mdiArea();
    test::UserPath user(frame);
    patients::frmList *list = listFound(user, "ZAMORA");
    QVERIFY(list);
    test::clickGridRow(list->grdPatient, 1, 2);
    // A new search reloads the list: the patient picked before is picked no more.
    test::click(list->txtSearch);
    // Return in the search box reloads the list and drops the pick made on row 1.
    test::key(Qt::Key_Return);
    user.command("Charge Linen");
    auto *slip = test::screen<frmLinenCharge>();
    QVERIFY(slip);
    // With no patient picked, the slip opens with no admission and no name, and it cannot be
    // saved.
    QVERIFY(slip->txtAdmNum->text().isEmpty());
    QVERIFY(slip->txtName->text().isEmpty());
    QVERIFY(!slip->cmdSave->isEnabled());
    // Closed straight away: the slip has no lines, so closing asks nothing.
    slip->close();

    // Picked now, the same command charges that patient.
    test::clickGridRow(list->grdPatient, 1, 2);
    user.command("Charge Linen");
    slip = test::screen<frmLinenCharge>();
    QVERIFY(slip);
    QCOMPARE(slip->txtAdmNum->text(), QStringLiteral("T0001"));
    slip->close();
    // Neither slip showed a box.
    QVERIFY(boxes.texts().isEmpty());
}

// Each row names one way of reaching a slip for a patient; the test's branches read the name given
// here.
void TestClerkPath::everyRoadRefusesAPatientWithANotice_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("Post Charges") << "Post Charges";
    QTest::newRow("File > Charge Linen") << "Charge Linen";
    QTest::newRow("the slip's name search") << "name search";
    QTest::newRow("Nurse Requests > Process") << "Process";
}

// A patient with a discharge notice must be refused on every road, with the notice message, and
// nothing charged.
void TestClerkPath::everyRoadRefusesAPatientWithANotice()
{
    QFETCH(QString, road);
    ChargeFixture f;
    // Pending requests are seeded so that the Process road has a request for T0001 to act on.
    f.database().seed(requests("ZS01", "1", "ZP01", "1"));
    f.database().seed({"INSERT INTO Station.tbNurseDischargeNotice (IDNum, NoticeDate) VALUES ('T0001', '2026-12-12')"});
    ui::MsgBoxScript boxes;
    MDIHousekeeping frame;
    f.program.values().mdiArea = frame.mdiArea();
    test::UserPath user(frame);
    // On the slip itself the name search finds ZAMORA, yet fills in no admission and leaves Save
    // disabled.
    if (road == "name search") {
        user.command("Charge Linen");
        auto *slip = test::screen<frmLinenCharge>();
        QVERIFY(slip);
        test::click(slip->txtName);
        test::type("ZAMORA");
        test::key(Qt::Key_Return);
        QVERIFY(slip->txtAdmNum->text().isEmpty());
        QVERIFY(!slip->cmdSave->isEnabled());
        slip->close();
    } else if (road == "Process") {
        // The Process road: no slip opens for the patient who has a notice.
        frame.polling().PendingRequests();
        user.command("Nurse Requests");
        auto *requestList = test::screen<patients::frmCommunication>();
        QVERIFY(requestList);
        test::clickGridRow(requestList->grdPending,
                           rowOf(requestList->grdPending, patients::frmCommunication::RequestReference, "9001"));
        test::press("Process", requestList);
        QVERIFY(!frame.findChild<frmLinenCharge *>());
    } else {
        patients::frmList *list = listFound(user, "ZAMORA");
        QVERIFY(list);
        test::clickGridRow(list->grdPatient, 1, 2);
        // The Post Charges and Charge Linen roads: the command opens no slip.
        user.command(road);
        QVERIFY(!frame.findChild<frmLinenCharge *>());
    }
    // contains, not an exact list, since a road may show other boxes besides this one.
    QVERIFY(boxes.texts().contains("Patient was already billed or cleared by your department"));
    QCOMPARE(f.scalar("SELECT count(*) FROM Housekeeping.tbHouseCharges WHERE IDNum = 'T0001'"), QStringLiteral("0"));
}

// A notice recorded after the slip opened must still stop the save, so the check has to run at
// save time.
void TestClerkPath::noticeRecordedMeanwhilePostsNothing()
{
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    frmLinenCharge slip(nullptr, QStringLiteral("T0001"));
    test::showActive(&slip);
    test::typeLine("ZS01", "2");
    // Another workstation's station records the discharge notice while the slip is open.
    f.database().seed({"INSERT INTO Station.tbNurseDischargeNotice (IDNum, NoticeDate) VALUES ('T0001', '2026-12-12')"});
    saveSlip();
    QCOMPARE(boxes.texts(),
             QStringList{"The slip was not saved: Patient was already billed or cleared by your department"});
    // Nothing reached the bill.
    QCOMPARE(f.scalar("SELECT count(*) FROM Billing.tbBillDailyBill WHERE IDNum = 'T0001'"), QStringLiteral("0"));
    // The slip keeps its line for the clerk to see.
    QCOMPARE(slip.flgQuery->textMatrix(1, frmLinenCharge::Code), QStringLiteral("ZS01"));
}

// Giving up the sign-off must leave the slip as it was, with no message and nothing posted, and
// the same lines must still post on the next Save.
void TestClerkPath::cancelledSignOffKeepsTheSlip()
{
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    frmLinenCharge slip(nullptr, QStringLiteral("T0001"));
    test::showActive(&slip);
    test::typeLine("ZS01", "2");
    const QString total = slip.txtTotal->text();
    // The clerk gives up the sign-off with Esc.
    test::answerSignOff("", "");
    test::press("Save/Print", &slip);
    QVERIFY(slip.isVisible());
    QCOMPARE(slip.flgQuery->textMatrix(1, frmLinenCharge::Code), QStringLiteral("ZS01"));
    QCOMPARE(slip.flgQuery->textMatrix(1, frmLinenCharge::Quantity), QStringLiteral("2"));
    QCOMPARE(slip.txtTotal->text(), total);
    QVERIFY(boxes.texts().isEmpty());
    QCOMPARE(f.scalar("SELECT count(*) FROM Housekeeping.tbHouseCharges WHERE IDNum = 'T0001'"), QStringLiteral("0"));
    // Saved after all, the same lines post.
    test::answerSignOff("HK001", "1234");
    test::press("Save/Print", &slip);
    QCOMPARE(boxes.texts().value(0), QStringLiteral("Record Has Been Saved."));
    QCOMPARE(f.scalar("SELECT group_concat(ItemID || ':' || Quantity, ' ') FROM Housekeeping.tbHouseCharges "
                      "WHERE IDNum = 'T0001'"),
             QStringLiteral("ZS01:2"));
}

// Two equal lines from one slip must each be revoked once: a second revoke must not pick the
// charge already revoked.
void TestClerkPath::repeatedItemRevokedLineAfterLine()
{
    ChargeFixture f;
    // The same item requested twice, one each: two equal lines on one slip.
    f.database().seed(requests("ZS01", "1", "ZS01", "1"));
    ui::MsgBoxScript boxes;
    MDIHousekeeping frame;
    f.program.values().mdiArea = frame.mdiArea();
    test::UserPath user(frame);
    QVERIFY(serveRequests(frame, user));
    // One slip, C00127Z, with two charge rows of one sheet each.
    QCOMPARE(f.scalar("SELECT count(*) FROM Housekeeping.tbHouseCharges WHERE CSNumber = 'C00127Z'"), QStringLiteral("2"));

    frmLinenCharge slip(&frame, QStringLiteral("T0001"));
    test::showActive(&slip);
    for (int line = 0; line < 2; ++line) {
        test::whenModal([&](QWidget *items) {
            auto *charged = qobject_cast<charging::frmChargedItem *>(items);
            QVERIFY(charged);
            // The first charge line not yet revoked: a charge's revocation lists below it.
            const int row = rowOf(charged->flgChargedItemGrid, charging::frmChargedItem::ChargedAmount, "37.50");
            QVERIFY(row > 0);
            // The first pass clicks the first row reading 37.50, and the second pass the row just
            // below it. No "already revoked" box and two negative bill lines show that two
            // different charges were reversed.
            test::clickGridRow(charged->flgChargedItemGrid, row + line);
            test::answerSignOff("HK001", "1234");
            test::press("Revoke", charged);
            test::press("Close", charged);
        });
        // The handler above works the list that this press opens, once for each pass.
        test::press("List of Charged Items", &slip);
    }
    QVERIFY2(!boxes.texts().contains("This item is already revoked."), qPrintable(boxes.texts().join('|')));
    QCOMPARE(f.scalar("SELECT count(*) FROM Billing.tbBillDailyBill WHERE RefNum = 'C00127Z' AND Amount < 0"),
             QStringLiteral("2"));
}
