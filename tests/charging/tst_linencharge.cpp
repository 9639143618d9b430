/*
 * Tests the linen charge slip by itself, built with no frame around it, together with the core
 * helpers that write money, reversals, slip numbers and month-first dates. Lines go in through
 * test::enter and test::enterLine, and saves go through save(), which answers the sign-off and
 * clicks Save/Print. Database traffic is checked with takeSent, which each test calls once first
 * to drop the statements from before, and the charges filter keeps only the posting statements.
 * Several tests then call the stored procedures directly, to show that the database refuses the
 * same things the slip refuses.
 */
#include "tst_linencharge.h"

#include "support/ScreenDrivers.h"

#include "ChargeFixture.h"

#include "core/SlipNumbers.h"
#include "charging/frmChargedItem.h"
#include "charging/frmLinenCharge.h"
#include "db/DbError.h"
#include "startup/Program.h"
#include "support/GridActions.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace hk;
using charging::frmLinenCharge;

namespace {

// Saves the slip, answering the sign-off.
void save(frmLinenCharge *slip)
{
    // The answer is given before the click, because the click is where the sign-off is asked.
    test::answerSignOff("HK001", "1234");
    slip->cmdSave->click();
}

// Keeps, in the order sent, only the statements that post a charge or mark a nurse request served.
// Lookups and slip-number draws are dropped, so the comparisons check only what was posted.
QStringList charges(const QStringList &sent)
{
    QStringList posted;
    for (const QString &statement : sent)
        if (statement.contains("sp_House_UpdateCharging") || statement.contains("sp_House_Update_Nurse_Logbook"))
            posted << statement;
    return posted;
}

} // namespace

// Money text drops trailing zeros and rounds to the cent, half away from zero. The double nearest
// 1.005 lies just below it, yet 1.01 is expected, and -0.001 must give "0", never "-0".
void TestLinenCharge::moneyText_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("cents kept") << 37.5 << "37.5";
    QTest::newRow("whole") << 40.0 << "40";
    QTest::newRow("two decimals") << 18.75 << "18.75";
    QTest::newRow("binary noise") << 0.1 + 0.2 << "0.3";
    QTest::newRow("rounded to the cent") << 1234567.891 << "1234567.89";
    QTest::newRow("negative") << -112.5 << "-112.5";
    QTest::newRow("never -0") << -0.001 << "0";
    QTest::newRow("half a cent away from zero") << 1.005 << "1.01";
    QTest::newRow("negative half a cent away from zero") << -1.005 << "-1.01";
}

void TestLinenCharge::moneyText()
{
    QFETCH(double, amount);
    // fromValue gives an empty optional when it cannot make Money of the value; every row here
    // expects a value.
    const std::optional<db::Money> money = db::Money::fromValue(amount);
    QVERIFY(money);
    QTEST(core::moneyText(*money), "text");
}

// reversalText takes a grid cell's text and gives the negated amount: "37.50" gives "-37.5", and
// an empty cell gives "0".
void TestLinenCharge::reversalText_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");
    QTest::newRow("a listed amount") << "37.50" << "-37.5";
    QTest::newRow("a reversal of a reversal") << "-12.25" << "12.25";
    QTest::newRow("an empty cell is 0") << "" << "0";
    QTest::newRow("zero is never -0") << "0.00" << "0";
    QTest::newRow("half a cent away from zero") << "1.005" << "-1.01";
}

void TestLinenCharge::reversalText()
{
    QFETCH(QString, cell);
    QTEST(core::reversalText(cell), "text");
}

// Plain numbers are "C" + the counter padded to five digits + "Z": 4321 gives C04321Z, and 123456
// keeps all six digits, C123456Z. With no counter row the first number is 1. The registered row
// joins the prefix and the number from tbAdmNewLastNumber: "HK-" and 57 give HK-57.
void TestLinenCharge::slipNumbers_data()
{
    QTest::addColumn<QStringList>("fixture");
    QTest::addColumn<QString>("number");
    const QString counter = "DELETE FROM Housekeeping.tbHouseChargeSlip";
    QTest::newRow("no counter row") << QStringList{counter} << "C00001Z";
    QTest::newRow("four digits") << QStringList{"UPDATE Housekeeping.tbHouseChargeSlip SET ChargeSlip = 4321"} << "C04321Z";
    QTest::newRow("six digits") << QStringList{"UPDATE Housekeeping.tbHouseChargeSlip SET ChargeSlip = 123456"} << "C123456Z";
    QTest::newRow("registered") << QStringList{"UPDATE Housekeeping.tbHouseKeepingSetup SET isAllowBIRChargeslipSetting = 1",
                                               "DELETE FROM PATIENT_DATA.tbAdmNewLastNumber",
                                               "INSERT INTO PATIENT_DATA.tbAdmNewLastNumber (HouseKeeping, In_HKChargeslip) "
                                               "VALUES ('HK-', 57)"}
                                << "HK-57";
}

void TestLinenCharge::slipNumbers()
{
    QFETCH(QStringList, fixture);
    ChargeFixture f;
    f.database().seed(fixture);
    // The program's copy of the flag is set from the table, so the slip follows the row that the
    // fixture just seeded.
    f.program.values().HousekeepingSetup.isAllowBIRChargeslipSetting =
        f.scalar("SELECT isAllowBIRChargeslipSetting FROM Housekeeping.tbHouseKeepingSetup") == "1";
    frmLinenCharge slip(nullptr, QStringLiteral("T0001"));
    // The number is shown as soon as the slip is built, before show().
    QTEST(slip.txtChargeSlip->text(), "number");
}

// A registered number must be used up only by a slip that was saved.
void TestLinenCharge::registeredNumberOnlyForSavedSlip()
{
    ChargeFixture f;
    f.database().seed({"DELETE FROM PATIENT_DATA.tbAdmNewLastNumber",
                       "INSERT INTO PATIENT_DATA.tbAdmNewLastNumber (HouseKeeping, In_HKChargeslip) VALUES ('HK-', 57)"});
    f.program.values().HousekeepingSetup.isAllowBIRChargeslipSetting = true;
    ui::MsgBoxScript boxes;
    frmLinenCharge slip(nullptr, QStringLiteral("T0001"));
    slip.show();
    // Opening and showing the slip reads the number without taking it.
    QCOMPARE(f.scalar("SELECT In_HKChargeslip FROM PATIENT_DATA.tbAdmNewLastNumber"), QStringLiteral("57"));

    // A cancelled sign-off draws nothing.
    test::enterLine(&slip, "ZS01", "1");
    test::answerSignOff("", "");
    slip.cmdSave->click();
    // A save given up at the sign-off leaves the number where it was.
    QCOMPARE(f.scalar("SELECT In_HKChargeslip FROM PATIENT_DATA.tbAdmNewLastNumber"), QStringLiteral("57"));

    // A saved slip consumes its number; the cleared form that follows does not.
    frmLinenCharge second(nullptr, QStringLiteral("T0001"));
    second.show();
    test::enterLine(&second, "ZS01", "1");
    save(&second);
    QCOMPARE(f.scalar("SELECT group_concat(DISTINCT CSNumber) FROM Housekeeping.tbHouseCharges WHERE IDNum = 'T0001'"),
             QStringLiteral("HK-57"));
    // The save took 57, and the counter moved on to 58.
    QCOMPARE(f.scalar("SELECT In_HKChargeslip FROM PATIENT_DATA.tbAdmNewLastNumber"), QStringLiteral("58"));
    // The cleared slip shows the next number without taking it.
    QCOMPARE(second.txtChargeSlip->text(), QStringLiteral("HK-58"));
}

// Up to 10 is taken with no question; 11 to 32767 asks for confirmation; above 32767 is refused
// without a question, however long the text. Zero, given in any number of digits, and text that is
// not a whole number are refused. An empty expected quantity means the cell stays blank.
void TestLinenCharge::quantityRules_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("quantity");

    const QString zero = "Quantity to enter should be greater than Zero";
    const QString maximum = "Quantity to enter should not be greater than 32767";
    const QString question = "Is the Quantity you entered Correct?";
    QTest::newRow("zero") << "0" << true << QStringList{zero} << "";
    QTest::newRow("zeros") << "00" << true << QStringList{zero} << "";
    QTest::newRow("ten, no question") << "10" << true << QStringList{} << "10";
    QTest::newRow("eleven confirmed") << "11" << true << QStringList{question} << "11";
    QTest::newRow("eleven denied") << "11" << false << QStringList{question} << "";
    QTest::newRow("the maximum") << "32767" << true << QStringList{question} << "32767";
    QTest::newRow("above the maximum, no question") << "32768" << true << QStringList{maximum} << "";
    QTest::newRow("far above") << "99999999999999999999" << true << QStringList{maximum} << "";
    QTest::newRow("pasted text") << "1A" << true << QStringList{"Quantity to enter should be a whole number"} << "";
}

void TestLinenCharge::quantityRules()
{
    QFETCH(QString, typed);
    QFETCH(bool, answerYes);
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    // The scripted answer is for the confirmation question; rows that ask none never use it.
    boxes.answer(answerYes ? ui::MsgResult::Yes : ui::MsgResult::No);
    frmLinenCharge slip(nullptr, QStringLiteral("T0001"));
    slip.show();
    test::enter(&slip, "ZS01");
    // Pasted: the text arrives whole, past the key filter.
    slip.txtEnter->setText(typed);
    QTest::keyClick(slip.txtEnter, Qt::Key_Return);
    QTEST(boxes.texts(), "messages");
    QTEST(slip.flgQuery->textMatrix(1, frmLinenCharge::Quantity), "quantity");
    // An accepted quantity adds a new empty line, giving 3 rows; otherwise the grid keeps 2.
    QCOMPARE(slip.flgQuery->rows(), slip.flgQuery->textMatrix(1, frmLinenCharge::Quantity).isEmpty() ? 2 : 3);
}

// An item already on the slip is refused, under the title MESSAGE, and the entry box is cleared;
// the grid keeps one ZS01 line and the empty line.
void TestLinenCharge::duplicateItem()
{
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    frmLinenCharge slip(nullptr, QStringLiteral("T0001"));
    slip.show();
    test::enterLine(&slip, "ZS01", "1");
    test::enter(&slip, "ZS01");
    QCOMPARE(boxes.texts(), QStringList{"You have already selected that item"});
    QCOMPARE(boxes.shown().first().title, QStringLiteral("MESSAGE"));
    QCOMPARE(test::gridColumn(*slip.flgQuery, frmLinenCharge::Code), (QStringList{"ZS01", ""}));
    QCOMPARE(slip.txtEnter->text(), QString());
}

// The fixture's patient is in room class G. The rates in this file's seeds run from A to F, so the
// line is priced 0, and the only statement sent is the item lookup.
void TestLinenCharge::roomClassOutsideAtoF()
{
    ChargeFixture f(QStringLiteral("G"));
    ui::MsgBoxScript boxes;
    frmLinenCharge slip(nullptr, QStringLiteral("T0001"));
    slip.show();
    // Drops the statements from opening the slip, so only the line's own lookups are compared.
    f.database().takeSent();
    test::enterLine(&slip, "ZS01", "2");
    QCOMPARE(slip.flgQuery->textMatrix(1, frmLinenCharge::Amount), QStringLiteral("0"));
    QCOMPARE(f.database().takeSent(), QStringList{"Housekeeping..sp_House_ShowItems '1','ZS01'"});
    QCOMPARE(slip.txtTotal->text(), QStringLiteral("0.00"));
}

// A line's amount must come from that line's item, not from the item that was looked up last.
void TestLinenCharge::eachLinePricedFromItsOwnItem()
{
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    frmLinenCharge slip(nullptr, QStringLiteral("T0001"));
    slip.show();
    test::enterLine(&slip, "ZS01", "1");
    test::enterLine(&slip, "ZP01", "1");
    // Back to the first line's quantity, after the pillow was looked up last.
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Right, Qt::Key_Right})
        QTest::keyClick(slip.txtEnter, key);
    test::enter(&slip, "2");
    QCOMPARE(test::gridColumn(*slip.flgQuery, frmLinenCharge::Amount), (QStringList{"75", "20", "", ""}));
    QCOMPARE(slip.txtTotal->text(), QStringLiteral("95.00"));

    f.database().takeSent();
    save(&slip);
    QCOMPARE(charges(f.database().takeSent()),
             (QStringList{test::chargeStatement("C00127Z", "ZS01", "2", "75"),
                          test::chargeStatement("C00127Z", "ZP01", "1", "20")}));
}

void TestLinenCharge::nothingToSave()
{
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    // The reports folder is set, so the check below that no report was shown is not met only
    // because no report could be found.
    f.program.values().programFolder = QFINDTESTDATA("../../reports");
    frmLinenCharge slip(nullptr, QStringLiteral("T0001"));
    slip.show();
    // A key enables Save/Print; the letter is taken back, so no cell is left open.
    QTest::keyClick(slip.txtEnter, Qt::Key_A);
    QTest::keyClick(slip.txtEnter, Qt::Key_Backspace);
    f.database().takeSent();
    const auto shownBefore = test::shownReport();
    slip.cmdSave->click();
    QCOMPARE(boxes.texts(), QStringList{"There is nothing to save: the slip has no complete line."});
    // Refused before any statement was sent and before any report was shown; the slip stays open.
    QVERIFY(f.database().takeSent().isEmpty());
    QCOMPARE(test::shownReport(), shownBefore);
    QVERIFY(slip.isVisible());
}

// A line with an item code but no quantity refuses the whole slip, naming the line, before any
// statement is sent.
void TestLinenCharge::partlyFilledLineRefused()
{
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    frmLinenCharge slip(nullptr, QStringLiteral("T0001"));
    slip.show();
    test::enterLine(&slip, "ZS01", "1");
    test::enter(&slip, "ZP01");
    f.database().takeSent();
    slip.cmdSave->click();
    QCOMPARE(boxes.texts(), QStringList{"Line 2 is not complete: give it an item code and a quantity, or leave it empty, "
                                        "before saving."});
    QVERIFY(f.database().takeSent().isEmpty());
    QCOMPARE(f.scalar("SELECT count(*) FROM Housekeeping.tbHouseCharges WHERE IDNum = 'T0001'"), QStringLiteral("0"));
}

// Two slips open at once show the same next number; the one saved second must post under a new
// number.
void TestLinenCharge::twoOpenSlipsPostUnderTwoNumbers()
{
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    frmLinenCharge first(nullptr, QStringLiteral("T0001"));
    first.show();
    frmLinenCharge second(nullptr, QStringLiteral("T0002"));
    second.show();
    // Both show C00127Z. The first save takes it, and the second posts under C00128Z.
    QCOMPARE(first.txtChargeSlip->text(), second.txtChargeSlip->text());
    test::enterLine(&first, "ZS01", "1");
    test::enterLine(&second, "ZP01", "1");
    save(&first);
    save(&second);
    QCOMPARE(f.scalar("SELECT group_concat(IDNum || ':' || CSNumber, ' ') FROM Housekeeping.tbHouseCharges "
                      "WHERE IDNum IN ('T0001', 'T0002') ORDER BY ChargeID"),
             QStringLiteral("T0001:C00127Z T0002:C00128Z"));
    QCOMPARE(boxes.texts(), (QStringList{"Record Has Been Saved.", "Record Has Been Saved."}));

    // The procedure itself refuses a slip number of another admission.
    try {
        // C00128Z now belongs to T0002, and the procedure is asked to charge under it for another
        // admission.
        f.database().connection().execute(db::Sql(test::chargeStatement("C00128Z", "ZS01", "1", "37.5")));
        QFAIL("a slip number of another admission was taken");
    } catch (const db::DbError &e) {
        QCOMPARE(e.description(), QStringLiteral("Charge slip C00128Z already belongs to another admission."));
    }
}

// One failing charge must undo every line of the slip.
void TestLinenCharge::failingLineLeavesNothing()
{
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    frmLinenCharge slip(nullptr, QStringLiteral("T0001"));
    slip.show();
    test::enterLine(&slip, "ZS01", "1");
    test::enterLine(&slip, "ZP01", "1");
    // The snapshot is taken before the sign-off, so the sign-off check and the first line's two
    // statements must leave no trace either.
    const QString before = f.database().snapshot();
    test::answerSignOff("HK001", "1234");
    // The sign-off check, the slip number, the first line's two statements, the second's revenue
    // id: the second charge fails.
    f.database().failStatement(6);
    // The sixth statement fails: the second line's charge, after the first line had posted its two
    // statements.
    slip.cmdSave->click();
    QCOMPARE(f.database().snapshot(), before);
    QCOMPARE(boxes.texts().size(), 1);
    QVERIFY2(boxes.texts().first().startsWith("The slip was not saved: "), qPrintable(boxes.texts().first()));
    QVERIFY(slip.isVisible());
    // The slip keeps both lines and its empty line for the clerk.
    QCOMPARE(test::gridColumn(*slip.flgQuery, frmLinenCharge::Code), (QStringList{"ZS01", "ZP01", ""}));
}

// A request served elsewhere after the slip loaded it must refuse the whole slip, including its
// other lines.
void TestLinenCharge::nurseRequestNoLongerPendingRefusesTheSlip()
{
    ChargeFixture f;
    // The second request's item has no description: a column the save does not read.
    f.database().seed({"INSERT INTO Housekeeping.tbHouseItems (ItemID, Description, RateA) VALUES ('ZE01', '', 12.25)",
                       "INSERT INTO Station.tbNurseLogbook (RequestNum, IDNum, RequestDate, ItemID, Quantity, Remarks) "
                       "VALUES (9001, 'T0001', '2026-12-12 08:00:00', 'ZS01', 2, NULL), "
                       "(9002, 'T0001', '2026-12-12 08:01:00', 'ZE01', 1, NULL)"});
    ui::MsgBoxScript boxes;
    frmLinenCharge slip(nullptr, QStringLiteral("T0001"), true);
    slip.show();
    QCOMPARE(test::gridColumn(*slip.flgQuery, frmLinenCharge::RequestReference), (QStringList{"9001", "9002"}));
    // Priced at loading: 2 × 37.5 = 75 for ZS01, and ZE01 at its RateA of 12.25.
    QCOMPARE(test::gridColumn(*slip.flgQuery, frmLinenCharge::Amount), (QStringList{"75", "12.25"}));
    QCOMPARE(test::gridColumn(*slip.flgQuery, frmLinenCharge::Description), (QStringList{"TEST SHEET", ""}));
    // 75 + 12.25 = 87.25.
    QCOMPARE(slip.txtTotal->text(), QStringLiteral("87.25"));
    // Another workstation served the first request meanwhile: the slip is refused whole.
    f.database().seed({"UPDATE Station.tbNurseLogbook SET RequestStatus = 'S', ChargeSlip = 'C09999Z' WHERE RequestNum = 9001"});
    const QString before = f.database().snapshot();
    f.database().takeSent();
    save(&slip);
    // The first line posted its charge and its logbook update; that update was refused, so ZE01's
    // charge was never sent.
    QCOMPARE(charges(f.database().takeSent()),
             (QStringList{test::chargeStatement("C00127Z", "ZS01", "2", "75"),
                          "HOUSEKEEPING..sp_House_Update_Nurse_Logbook 'T0001', '9001', 'C00127Z'"}));
    QCOMPARE(boxes.texts(), QStringList{"The slip was not saved: This request is no longer pending: it was served or "
                                        "revoked already."});
    // The charge that was sent was rolled back.
    QCOMPARE(f.database().snapshot(), before);
    QVERIFY(slip.isVisible());
}

// Month first, with no leading zeros, and a 12-hour clock with AM or PM. Midnight leaves out the
// time, a date with no time gives the date alone, and text that is not a moment is passed through
// unchanged.
void TestLinenCharge::monthFirstDateTime_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("sent");
    QTest::newRow("afternoon") << "2026-12-10 17:52:00" << "12/10/2026 5:52:00 PM";
    QTest::newRow("morning") << "2026-01-05 08:05:09" << "1/5/2026 8:05:09 AM";
    QTest::newRow("noon") << "2026-01-05 12:00:00" << "1/5/2026 12:00:00 PM";
    QTest::newRow("midnight leaves the time out") << "2026-01-05 00:00:00" << "1/5/2026";
    QTest::newRow("a day alone") << "2026-01-05" << "1/5/2026";
    QTest::newRow("no moment") << "yesterday" << "yesterday";
}

void TestLinenCharge::monthFirstDateTime()
{
    QFETCH(QString, moment);
    QFETCH(QString, sent);
    // The workstation's language does not change the form.
    const QLocale before;
    // A German default locale orders dates day first; the output must stay month first all the
    // same.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString shown = core::monthFirstDateTime(moment);
    // Restored before the compare, because a failing QCOMPARE returns at once and would leave the
    // locale changed for later tests.
    QLocale::setDefault(before);
    QCOMPARE(shown, sent);
}

// Class A prices the sheet at 37.5, so its reversal is -37.5; class G prices it at 0, and a
// reversal of 0 must be refused the second time too.
void TestLinenCharge::secondRevocationRefused_data()
{
    QTest::addColumn<QString>("roomClass");
    QTest::addColumn<QString>("amount");
    QTest::newRow("a charged amount") << "A" << "-37.5";
    QTest::newRow("a line of amount 0") << "G" << "0";
}

void TestLinenCharge::secondRevocationRefused()
{
    QFETCH(QString, roomClass);
    QFETCH(QString, amount);
    ChargeFixture f(roomClass);
    ui::MsgBoxScript boxes;
    frmLinenCharge slip(nullptr, QStringLiteral("T0001"));
    slip.show();
    test::enterLine(&slip, "ZS01", "1");
    save(&slip);
    frmLinenCharge listing(nullptr, QStringLiteral("T0001"));
    listing.show();
    // Two lists open on the same charge: the second revokes from a stale list.
    const auto revokeOnce = [&] {
        test::onNextModal([&](QWidget *w) {
            auto *items = qobject_cast<charging::frmChargedItem *>(w);
            items->flgChargedItemGrid->setCurrentCell(1, 1);
            test::answerSignOff("HK001", "1234");
            items->cmdRevoke->click();
            items->cmdClose->click();
        });
        listing.cmdList->click();
    };
    revokeOnce();
    revokeOnce();
    // The second revocation of the same line was refused.
    QCOMPARE(boxes.texts().last(), QStringLiteral("This item is already revoked."));
    // Exactly one reversal reached the bill: "-1.0:-37.5" for class A and "-1.0:0.0" for class G.
    QCOMPARE(f.scalar("SELECT group_concat(Quantity || ':' || Amount, ' ') FROM Billing.tbBillDailyBill "
                      "WHERE IDNum = 'T0001' AND Quantity < 0"),
             "-1.0:" + QString::number(amount.toDouble(), 'f', 1));

    // The procedure refuses it too, whatever the client checked.
    try {
        // A quantity of -1 asks the procedure for a reversal of C00127Z's sheet, with no client
        // check in between.
        f.database().connection().execute(db::Sql("Housekeeping..sp_House_UpdateCharging 'C00127Z','H0001','T0001','T01',"
                                                  "'12/10/2026','ZS01','-1','" + amount + "','HK001'"));
        QFAIL("a charge was revoked twice");
    } catch (const db::DbError &e) {
        QCOMPARE(e.description(), QStringLiteral("This item is already revoked."));
    }
}

// Close asks for confirmation only when the slip holds an entered charge.
void TestLinenCharge::closeAsksOnlyWithEnteredCharges()
{
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    {
        frmLinenCharge slip(nullptr, QStringLiteral("T0001"));
        slip.show();
        // An empty slip closes at once, with no box.
        slip.cmdClose->click();
        QVERIFY(!slip.isVisible());
        QVERIFY(boxes.texts().isEmpty());
    }
    frmLinenCharge slip(nullptr, QStringLiteral("T0001"));
    slip.show();
    test::enterLine(&slip, "ZS01", "1");
    // The clerk answers No to the exit question, so the slip stays open.
    boxes.answer(ui::MsgResult::No);
    slip.cmdClose->click();
    QVERIFY(slip.isVisible());
    QCOMPARE(boxes.texts(), QStringList{"Entered Charges will not be saved. Do you want to exit?"});
    slip.cmdClose->click();
    QVERIFY(!slip.isVisible());
}
