/*
 * Tests core::ChargeStore and core::ChargeSlip against a test database seeded with two admitted
 * patients in class-A room T01 and two linen items. Fixture seeds that data, builds a store for
 * user HK001 and turns typed lines into a slip. canCharge and the charging procedure run over the
 * same rows of discharge states, so the screen's check and the procedure's own check must give the
 * same answer. Posting and revoking go through an AskerDouble, whose counts show whether a
 * question or sign-off came first, and TestDatabase's record of sent statements shows what reached
 * the database.
 */
#include "tst_chargestore.h"

#include "AskerDouble.h"

#include "core/ChargeStore.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace hk;

namespace {

// Two admitted patients in a class-A room: T0001 (H0001) and T0002 (H0002); two items whose
// class-A rates have cents.
const QStringList admitted{
    "INSERT INTO Build_File.tbCoRoomClass (RoomClassID, RoomClass) VALUES ('A', 'Class A')",
    "INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES ('S1', 'Station 1')",
    "INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, RoomClassID) VALUES ('TST', 'Test', 'A')",
    "INSERT INTO Build_File.tbCoRoom (RoomID, Description, StationID, AccomodationID, NoOfBeds, Status) "
    "VALUES ('T01', 'Test room', 'S1', 'TST', 2, 'A')",
    "INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES "
    "('H0001', 'ZAMORA', 'LUZ', 'MAGSINO'), ('H0002', 'YBANEZ', 'RUEL', '')",
    "INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, RoomID) VALUES "
    "('T0001', 'H0001', '2026-12-10 17:52:00', 'T01'), ('T0002', 'H0002', '2026-12-11 08:05:00', 'T01')",
    "INSERT INTO Housekeeping.tbHouseItems (ItemID, Description, ItemType, UnitPrice, RateA, RateB, RateC, RateD, "
    "RateE, RateF) VALUES ('ZS01', 'TEST SHEET', 'L', 30, 37.5, 30, 25, 22.5, 20, 18.75), "
    "('ZP01', 'TEST PILLOW', 'L', 15, 20, 18, 16, 15, 14, 13)",
};

// Each test builds its own Fixture, so each starts from a fresh database holding only the admitted
// data plus what the test seeds itself.
struct Fixture
{
    Fixture() { database.seed(admitted); }

    core::ChargeStore store() { return core::ChargeStore(database.connection(), {QStringLiteral("HK001")}, false); }
    // Builds a slip for H0001 in room T01, class A, on the given admission; a refused take is only
    // logged and the slip is returned anyway, so a test must check lines() to see that every line
    // was kept.
    core::ChargeSlip slip(const QString &admission, const QList<core::TypedLine> &lines)
    {
        core::ChargeSlip s({admission, QStringLiteral("H0001"), {}, QStringLiteral("T01"), QStringLiteral("A"),
                            QStringLiteral("2026-12-10 17:52:00")});
        const core::Verdict refusal = s.take(lines);
        if (refusal)
            qWarning() << refusal->text;
        return s;
    }
    QString scalar(const QString &query) { return database.scalar(query).toString(); }

    test::TestDatabase database;
};

// The state of a patient's discharge, as the stations and billing leave it.
const QStringList noticeWaiting{"INSERT INTO Station.tbNurseDischargeNotice (IDNum, NoticeDate) VALUES ('T0001', '2026-12-12')"};

} // namespace

void TestChargeStore::canCharge_data()
{
    QTest::addColumn<QStringList>("seed");
    QTest::addColumn<QString>("admission");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("admitted") << QStringList{} << "T0001" << true;
    QTest::newRow("notice waiting") << noticeWaiting << "T0001" << false;
    // Clearing the notice alone is not enough: with ClearDate set but no BilledDate the patient
    // stays refused.
    QTest::newRow("notice cleared, not billed")
        << QStringList{noticeWaiting.first(),
                       "UPDATE Station.tbNurseDischargeNotice SET ClearDate = '2026-12-12 10:00:00', ClearedBy = 'HK001'"}
        << "T0001" << false;
    // The billing closed the notice: the patient is charged again, as the hospital has it.
    QTest::newRow("notice billed") << QStringList{noticeWaiting.first(),
                                                  "UPDATE Station.tbNurseDischargeNotice SET BilledDate = '2026-12-12'"}
                                   << "T0001" << true;
    // The waiting notice belongs to T0001, so T0002 in the same room may still be charged.
    QTest::newRow("another patient's notice") << noticeWaiting << "T0002" << true;
    QTest::newRow("discharged") << QStringList{"UPDATE PATIENT_DATA.tbPatient SET DcrDate = '2026-12-12 09:00:00' "
                                               "WHERE IDNum = 'T0001'"}
                                << "T0001" << false;
    // An admission that does not exist is refused rather than charged.
    QTest::newRow("no such admission") << QStringList{} << "T9999" << false;
}

void TestChargeStore::canCharge()
{
    QFETCH(QStringList, seed);
    QFETCH(QString, admission);
    QFETCH(bool, allowed);
    Fixture f;
    f.database.seed(seed);
    const core::Verdict verdict = f.store().canCharge(admission);
    // A Verdict reads as false when there is no refusal, so !verdict equals the expected
    // permission.
    QCOMPARE(!verdict, allowed);
    if (verdict) {
        QCOMPARE(verdict->text, QStringLiteral("Patient was already billed or cleared by your department"));
        QCOMPARE(verdict->title, QStringLiteral("Message"));
    }
}

// A slip opened before another workstation cleared or discharged the patient: the procedure
// itself refuses the charge, so nothing is posted on any road.
void TestChargeStore::procedureRefusesWhatCanChargeRefuses_data() { canCharge_data(); }

void TestChargeStore::procedureRefusesWhatCanChargeRefuses()
{
    QFETCH(QStringList, seed);
    QFETCH(QString, admission);
    QFETCH(bool, allowed);
    Fixture f;
    f.database.seed(seed);
    bool posted = true;
    try {
        // The procedure is called directly, as a slip opened before the change would call it: slip
        // C00001Z, one ZS01 at the class-A rate of 37.5.
        f.database.connection().execute(db::Sql(
            QStringLiteral("Housekeeping..sp_House_UpdateCharging {},{}, {}, {},{},{},{},{},{}"),
            {"C00001Z", "H0001", admission, "T01", "12/10/2026 5:52:00 PM", "ZS01", "1", "37.5", "HK001"}));
    } catch (const db::DbError &e) {
        posted = false;
        QCOMPARE(e.description(), QStringLiteral("Patient was already billed or cleared by your department"));
    }
    // Either the call posted without an error, or it threw the same text canCharge gives; the bill
    // row count then confirms whether the one line landed.
    QCOMPARE(posted, allowed);
    QCOMPARE(f.scalar("SELECT count(*) FROM Billing.tbBillDailyBill"), allowed ? QStringLiteral("1") : QStringLiteral("0"));
}

void TestChargeStore::postIsWholeAfterSignOff()
{
    Fixture f;
    test::AskerDouble asker;
    QString number;
    // Amounts are quantity times the class-A rate: 2 × 37.5 = 75 for the sheet and 1 × 20 = 20 for
    // the pillow.
    const core::ChargeSlip slip = f.slip("T0001", {{1, "ZS01", "2", "75", {}}, {2, "ZP01", "1", "20", {}}});
    QCOMPARE(slip.lines().size(), 2);
    // Clears the statements recorded while seeding and building the slip, so sent later holds only
    // what post sends.
    f.database.takeSent();
    const core::SaveResult result = f.store().post(asker, slip, number);
    QVERIFY(result.saved());
    // Posting asks for exactly one sign-off and no question.
    QCOMPARE(asker.signOffs, 1);
    QVERIFY(asker.asked.isEmpty());
    QCOMPARE(number, QStringLiteral("C00001Z"));
    const QStringList sent = f.database.takeSent();
    // The discharge-notice check is the first statement sent, ahead of any charge line.
    QCOMPARE(sent.first(), "SELECT * FROM STATION..tbNurseDischargeNotice WHERE IdNum = 'T0001' AND (billeddate is null)");
    // The admission time 2026-12-10 17:52:00 is sent as '12/10/2026 5:52:00 PM', and every value
    // is quoted into the procedure call.
    QVERIFY(sent.contains("Housekeeping..sp_House_UpdateCharging 'C00001Z','H0001', 'T0001', 'T01','12/10/2026 5:52:00 "
                          "PM','ZS01','2','75','HK001'"));
    // Stored as reals, quantity 2 reads back as 2.0 and amount 75 as 75.0.
    QCOMPARE(f.scalar("SELECT group_concat(ItemID || ':' || Quantity || ':' || Amount, ' ') FROM Billing.tbBillDailyBill"),
             QStringLiteral("ZS01:2.0:75.0 ZP01:1.0:20.0"));

    // Discharged meanwhile: the second slip posts nothing, not even its first line.
    f.database.seed({"UPDATE PATIENT_DATA.tbPatient SET DcrDate = '2026-12-12 09:00:00' WHERE IDNum = 'T0001'"});
    const core::SaveResult refused = f.store().post(asker, slip, number);
    // Posting the same slip after the discharge is refused as a whole, and the bill still holds
    // only the first post's two rows.
    QVERIFY(refused.refused());
    QCOMPARE(refused.refusal.text, QStringLiteral("Patient was already billed or cleared by your department"));
    QCOMPARE(f.scalar("SELECT count(*) FROM Billing.tbBillDailyBill"), QStringLiteral("2"));
    QCOMPARE(f.scalar("SELECT ChargeSlip FROM Housekeeping.tbHouseChargeSlip"), QStringLiteral("2"));
}

void TestChargeStore::cancelledSignOffSendsNothing()
{
    Fixture f;
    test::AskerDouble asker;
    asker.signsOff = false;
    QString number;
    const core::ChargeSlip slip = f.slip("T0001", {{1, "ZS01", "2", "75", {}}});
    f.database.takeSent();
    // With the sign-off refused, post reports cancelled, leaves number empty and sends no
    // statement.
    QVERIFY(f.store().post(asker, slip, number).cancelled());
    QVERIFY(number.isEmpty());
    QVERIFY(f.database.takeSent().isEmpty());

    // A question answered No asks for no sign-off either.
    asker.answerYes = false;
    asker.signsOff = true;
    // The revoke's question is answered No, so signOffs stays at the 1 left by the cancelled post
    // above.
    QVERIFY(f.store().revoke(asker, {"T0001", "H0001", {}, {}, {}, {}}, "1", "75").cancelled());
    QCOMPARE(asker.signOffs, 1);
    QCOMPARE(asker.asked, QStringList{"Are you sure to revoke the charged item? "});
    QVERIFY(f.database.takeSent().isEmpty());
}

void TestChargeStore::slipRefusesLines_data()
{
    QTest::addColumn<bool>("requests");
    QTest::addColumn<QStringList>("line");
    QTest::addColumn<QString>("refusal");

    const QString incomplete = "Line 1 is not complete: give it an item code and a quantity, or leave it empty, before saving.";
    QTest::newRow("no quantity") << false << QStringList{"ZS01", "", "", ""} << incomplete;
    QTest::newRow("no item") << false << QStringList{"", "2", "75", ""} << incomplete;
    QTest::newRow("amount no number") << false << QStringList{"ZS01", "2", "7x", ""}
                                      << "Line 1 has no amount that can be charged: 7x";
    // 40000 is over 32767, the largest quantity the slip accepts.
    QTest::newRow("quantity too large") << false << QStringList{"ZS01", "40000", "75", ""}
                                        << "Line 1 has no quantity that can be charged: 40000 (a whole number from 1 to 32767)";
    // On a slip made with requests true, the fourth value is needed as well, so item and quantity
    // alone are incomplete.
    QTest::newRow("request without reference") << true << QStringList{"ZS01", "1", "", ""} << incomplete;
    // A requested quantity must be whole, so 0.5 is refused even with a reference given.
    QTest::newRow("requested fraction below one") << true << QStringList{"ZS01", "0.5", "", "7"}
                                                  << "Line 1 has no quantity that can be charged: 0.5 (a whole number from 1 to 32767)";
    // A line with every field empty is skipped without a refusal.
    QTest::newRow("whole line empty") << false << QStringList{"", "", "", ""} << "";
}

void TestChargeStore::slipRefusesLines()
{
    QFETCH(bool, requests);
    QFETCH(QStringList, line);
    QFETCH(QString, refusal);
    core::ChargeSlip slip({"T0001", {}, {}, {}, {}, {}}, requests);
    const core::Verdict verdict = slip.take({{1, line[0], line[1], line[2], line[3]}});
    QCOMPARE(verdict ? verdict->text : QString(), refusal);
    // A refused line is not kept and an empty line adds nothing, so the slip stays empty in every
    // row.
    QVERIFY(slip.lines().isEmpty());
}

// The List of Charged Items revokes the line picked: the same item twice on one slip is
// revoked line by line, and the second line is not taken for the first one's revocation.
void TestChargeStore::secondLineOfRepeatedItemIsRevoked()
{
    Fixture f;
    test::AskerDouble asker;
    QString number;
    // Seeds the counter row at 5; the two charges below are posted straight through the procedure
    // on slip C00005Z.
    f.database.seed({"INSERT INTO Housekeeping.tbHouseChargeSlip (ChargeSlip) VALUES (5)"});
    // One slip with the sheet twice, as two lines of one quantity each.
    for (int i = 0; i < 2; ++i)
        f.database.connection().execute(db::Sql(
            QStringLiteral("Housekeeping..sp_House_UpdateCharging {},{}, {}, {},{},{},{},{},{}"),
            {"C00005Z", "H0001", "T0001", "T01", "12/10/2026 5:52:00 PM", "ZS01", "1", "37.5", "HK001"}));
    const core::SlipPatient patient{"T0001", "H0001", {}, {}, {}, "12/10/2026"};
    // Both lines share slip, item and amount, so only their ChargeIDs, the lowest and the highest,
    // tell them apart.
    const QString first = f.scalar("SELECT min(ChargeID) FROM Housekeeping.tbHouseCharges");
    const QString second = f.scalar("SELECT max(ChargeID) FROM Housekeeping.tbHouseCharges");
    QVERIFY(f.store().revoke(asker, patient, first, "37.50").saved());
    // The second line must be revoked in its own right, not refused as if the first line's
    // revocation had covered it.
    const core::SaveResult again = f.store().revoke(asker, patient, second, "37.50");
    QVERIFY2(again.saved(), qPrintable(again.refusal.text));
    QCOMPARE(f.scalar("SELECT count(*) FROM Billing.tbBillDailyBill WHERE Amount < 0"), QStringLiteral("2"));
    // Two charges of 37.5 and two reversals of -37.5 sum to 0.
    QCOMPARE(f.scalar("SELECT sum(Amount) FROM Billing.tbBillDailyBill").toDouble(), 0.0);
}

void TestChargeStore::revokedOnceOnly()
{
    Fixture f;
    test::AskerDouble asker;
    f.database.connection().execute(db::Sql(
        QStringLiteral("Housekeeping..sp_House_UpdateCharging {},{}, {}, {},{},{},{},{},{}"),
        {"C00005Z", "H0001", "T0001", "T01", "12/10/2026 5:52:00 PM", "ZS01", "2", "75", "HK001"}));
    const core::SlipPatient patient{"T0001", "H0001", {}, {}, {}, "12/10/2026"};
    const QString charge = f.scalar("SELECT ChargeID FROM Housekeeping.tbHouseCharges");
    QVERIFY(f.store().revoke(asker, patient, charge, "75.00").saved());
    // Revoking the same charge again is refused, so the bill keeps just the charge and its one
    // reversal.
    const core::SaveResult second = f.store().revoke(asker, patient, charge, "75.00");
    QVERIFY(second.refused());
    QCOMPARE(second.refusal.text, QStringLiteral("This item is already revoked."));
    QCOMPARE(f.scalar("SELECT count(*) FROM Billing.tbBillDailyBill"), QStringLiteral("2"));
}
