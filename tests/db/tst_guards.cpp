/*
 * Checks that a save two workstations make on the same thing cannot succeed twice, and that the
 * stored procedures check charge slip numbers, amounts and quantities. Each Save in the anonymous
 * namespace splits one screen's save into two halves. The outer call reads what the screen reads
 * on a given connection. The Finish it returns does the writes later, so the test can run B's
 * whole save between A's read and A's write. The data functions build rows from targets found in
 * the demo hospital. Each test then opens a fresh demo database, seeds it, and compares snapshots,
 * counters or the description of a DbError.
 */
#include "tst_guards.h"

#include "core/SlipNumbers.h"
#include "db/DbError.h"
#include "db/Transaction.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace hk::db;
using hk::core::ChargeSlipNumbers;
using hk::test::TestDatabase;

namespace {

// One workstation's save: called with its connection and user, it reads what the screen reads
// and returns the rest of the save, to be run later.
using Finish = std::function<void()>;
using Save = std::function<Finish(Connection &, const QString &user)>;

// The demo hospital's targets, found as the screens find them.
QString pendingRequestAdmission(TestDatabase &db)
{
    // Picks the pending request with the lowest RequestNum in department 'HK' whose patient has no
    // DcrDate. The data function checks that the result is not empty before it builds any row.
    return db.scalar("SELECT n.IDNum FROM Station.tbNurseLogbook AS n JOIN PATIENT_DATA.tbPatient AS p ON p.IDNum = n.IDNum "
                     "WHERE n.RequestStatus = 'P' AND n.DepartmentID = 'HK' AND p.DcrDate IS NULL ORDER BY n.RequestNum LIMIT 1")
        .toString();
}

QString unreversedChargeSlip(TestDatabase &db)
{
    // Picks the newest charge of type 'C' that no other row refers to through RefChargeID. Both
    // the revocation rows and the cancellation rows then have an unreversed line to act on.
    return db.scalar("SELECT c.CSNumber FROM Housekeeping.tbHouseCharges AS c WHERE c.ChargeType = 'C' AND NOT EXISTS "
                     "(SELECT 1 FROM Housekeeping.tbHouseCharges AS r WHERE r.RefChargeID = c.ChargeID) "
                     "ORDER BY c.ChargeID DESC LIMIT 1")
        .toString();
}

// Builds only the write half of a slip save. The number is drawn by draw inside the transaction
// when the save is written, not when the screen opened. A workstation that saved earlier has
// already moved the counter on, so this one takes the next number. The charge and the optional
// logbook update share one transaction that commits only after the last call.
Finish postSlip(Connection &c, const QString &user, bool registered, const QString &admission, const QString &request = {})
{
    // The connection is captured by reference, so this Finish must run while that Connection is
    // alive. The guard test keeps both connections in scope until every Finish has run.
    return [&c, user, registered, admission, request] {
        Transaction tx(c);
        const QString slip = ChargeSlipNumbers(c, registered).draw();
        // Values in the procedure's order: slip, hospital number, admission, an empty field, date,
        // item, quantity 1, amount 40, then the user. The user is what later tells WSA's rows from
        // WSB's in the check queries.
        c.execute(Sql("Housekeeping..sp_House_UpdateCharging {},{}, {}, {},{},{},{},{},{}",
                      {slip, "H-" + admission, admission, "", "12/10/2026", "TW01", "1", "40", user}));
        // Only the nurse-mode save passes a request. The plain slip of chargeSlip passes none and
        // skips the logbook update.
        if (!request.isEmpty())
            c.execute(Sql("HOUSEKEEPING..sp_House_Update_Nurse_Logbook {}, {}, {}", {admission, request, slip}));
        tx.commit();
    };
}

// The slip in nurse mode: the admission's pending request, charged and served in one save.
Save serveRequest(const QString &admission)
{
    // The request number is read when the screen lists the admission. If B serves or revokes that
    // request before A finishes, A's logbook update is the write expected to fail with
    // stillPending.
    return [admission](Connection &c, const QString &user) -> Finish {
        const ResultSet lines = c.open(Sql("Housekeeping..sp_Housekeeping_Process_Request {}", {admission}));
        const QString request = lines.text("REQUEST #");
        return postSlip(c, user, false, admission, request);
    };
}

// The nurse requests' Revoke on the first pending request of the admission.
Save revokeRequest(const QString &admission)
{
    // Reads the same first pending request that serveRequest reads. This lets the mixed rows pair
    // a serve and a revoke on one request.
    return [admission](Connection &c, const QString &user) -> Finish {
        const QString request =
            c.open(Sql("Housekeeping..sp_Housekeeping_Process_Request {}", {admission})).text("REQUEST #");
        // The revocation is a single procedure call with no Transaction of its own. A refusal from
        // it is the whole outcome of A's save.
        return [&c, user, admission, request] {
            c.execute(Sql("Housekeeping..sp_House_CancelNurseRequest {},{},{}", {admission, user, request}));
        };
    };
}

// Loads the discharge notice in Change mode, as the clearing screen does. The write half clears it
// for discharge. It posts the extra bed charge only when the search's result is not at bof, all in
// one transaction.
Save clearNotice(const QString &admission)
{
    return [admission](Connection &c, const QString &user) -> Finish {
        c.open(Sql("Housekeeping..sp_House_LoadDischargeNoticePatient {}", {admission}), OpenMode::Change);
        return [&c, user, admission] {
            Transaction tx(c);
            c.execute(Sql("Housekeeping..sp_House_ClearPatientForDischarge {},{},{}", {admission, user, "cleared"}));
            if (!c.open(Sql("Housekeeping..sp_House_SearchExtraBedCharge {}", {admission})).bof())
                c.execute(Sql("Housekeeping..sp_House_UpdateBedCharging {},{}", {admission, user}));
            tx.commit();
        };
    };
}

// Charged items: the revocation of the slip's charge, as the list of the charge slip shows it.
Save revokeCharge(const QString &slip)
{
    // Reads the charge line back and builds its mirror: the same slip, patient, admission and
    // item, the date in its slot, and the quantity negated. The amount goes through
    // hk::core::reversalText. When the charge already has a reversal, A's posting must be refused
    // with `reversed`.
    return [slip](Connection &c, const QString &user) -> Finish {
        const ResultSet line = c.open(Sql("Housekeeping..sp_House_GetLinenCharges {}", {slip}));
        const QStringList values{slip,
                                 line.text("HospNum"),
                                 line.text("Adm.Number"),
                                 line.text("RoomID"),
                                 "12/10/2026",
                                 line.text("Code"),
                                 QString::number(-line.integer("Qty")),
                                 hk::core::reversalText(line.text("Amount")),
                                 user};
        return [&c, values] {
            Transaction tx(c);
            c.execute(Sql("Housekeeping..sp_House_UpdateCharging {},{},{},{},{},{},{},{},{}", values));
            tx.commit();
        };
    };
}

// Same line read as revokeCharge, but as the eight values of the cancellation procedure. There is
// no date slot, and the quantity is passed as shown, not negated.
Save cancelCharge(const QString &slip)
{
    return [slip](Connection &c, const QString &user) -> Finish {
        const ResultSet line = c.open(Sql("Housekeeping..sp_House_GetLinenCharges {}", {slip}));
        const QStringList values{slip,
                                 line.text("HospNum"),
                                 line.text("Adm.Number"),
                                 line.text("RoomID"),
                                 line.text("Code"),
                                 line.text("Qty"),
                                 hk::core::reversalText(line.text("Amount")),
                                 user};
        return [&c, values] {
            Transaction tx(c);
            c.execute(Sql("Housekeeping..sp_House_RequestCancellation {},{},{},{},{},{},{},{}", values));
            tx.commit();
        };
    };
}

// The cleaning update of the first room on the crew's list.
Save recordCleaned()
{
    // Targets the first room sp_House_RoomForCleaning lists for the arguments '1' and ''. Ending
    // the cleaning, saving the 'AM' outcome and updating the room commit together. A refusal at
    // any step is checked to leave the database as B left it.
    return [](Connection &c, const QString &user) -> Finish {
        const QString room = c.open(Sql("Housekeeping..sp_House_RoomForCleaning {},{}", {"1", ""})).text("RoomID");
        return [&c, user, room] {
            Transaction tx(c);
            c.execute(Sql("Housekeeping..sp_House_EndRoomForCleaning {}", {room}));
            c.execute(Sql("Housekeeping..sp_House_SaveRoomCleaned {},{},{}, {} ", {"1", room, user, "AM"}));
            c.execute(Sql("Housekeeping..sp_House_UpdateRoom {},{} ,{}", {room, "", user}));
            tx.commit();
        };
    };
}

// A new housekeeper under the number the screen showed when it opened.
Save addHousekeeper()
{
    // Reproduces the number the screen shows: the largest RecCount plus one, with nulls and an
    // empty table counting as 0. If the largest is 4, both workstations show 5. The expected 2
    // numbers: WSB WSA shows that A, saving second, is stored under another number instead of
    // being refused.
    return [](Connection &c, const QString &user) -> Finish {
        const qlonglong shown =
            c.open(Sql("Select Isnull(Max(isnull(RecCount,0)),0) [RecCount] from housekeeping..tbHousekeepers")).integer("RecCount")
            + 1;
        return [&c, user, shown] {
            Transaction tx(c);
            // Save_Housekeepers is sent through open as an Exec statement. The check query finds
            // these rows by LastName 'GUARD' and lists FirstName, which the expected text shows to
            // be the workstation's user.
            c.open(Sql("Exec Housekeeping..Save_Housekeepers {}, {}, {}, {}, {}, {}",
                       {QString::number(shown), "GUARD", "", user, "1", "1"}));
            tx.commit();
        };
    };
}

// peek only shows the next number, as the screen does when it opens. The number written comes from
// draw in postSlip. In the first slip row B saves first and gets C00127Z, and A then draws
// C00128Z.
Save chargeSlip(bool registered, const QString &admission)
{
    return [registered, admission](Connection &c, const QString &user) -> Finish {
        ChargeSlipNumbers(c, registered).peek();
        return postSlip(c, user, registered, admission);
    };
}

// Refusal texts are matched with contains, so each only needs to be part of the DbError's
// description.
const QString stillPending = "This request is no longer pending: it was served or revoked already.";
const QString reversed = "This item is already revoked.";

} // namespace

// Lets Save values sit in QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(Save)

void TestGuards::secondSaveIsRefusedOrDrawsAgain_data()
{
    // What the demo hospital is changed into first, where a case needs it.
    QTest::addColumn<QStringList>("fixture");
    QTest::addColumn<Save>("saveA");
    QTest::addColumn<Save>("saveB");
    // A's refusal, or empty when A's save takes the next free number instead.
    QTest::addColumn<QString>("refusal");
    // Without a refusal: what both saves left, by workstation.
    QTest::addColumn<QString>("check");
    // What check must return, compared as text. Refusal rows leave check and expected empty.
    QTest::addColumn<QString>("expected");

    // The targets are the demo hospital's; each save finds its own as its screen does.
    TestDatabase demo(TestDatabase::Seed::Demo);
    // These targets come from a throwaway demo database. Each row runs on the fresh demo database
    // its test opens. The rows therefore rely on the demo seed giving the same admission, slip and
    // notice every time.
    const QString request = pendingRequestAdmission(demo);
    const QString slip = unreversedChargeSlip(demo);
    QVERIFY(!request.isEmpty() && !slip.isEmpty());
    // An active notice ('A') that has neither a ClearDate nor a BilledDate, so the first clearing
    // is allowed.
    const QString notice = demo.scalar("SELECT IDNum FROM Station.tbNurseDischargeNotice WHERE RecordStatus = 'A' "
                                       "AND ClearDate IS NULL AND BilledDate IS NULL ORDER BY IDNum LIMIT 1")
                               .toString();
    const QString admitted = demo.scalar("SELECT IDNum FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL ORDER BY IDNum LIMIT 1")
                                 .toString();
    // Lists each workstation's distinct slips as user=number pairs in user order. WSA=C00128Z
    // WSB=C00127Z therefore reads: B saved first and took 127, and A drew the next number.
    const QString slips = "SELECT group_concat(UserID || '=' || CSNumber, ' ') FROM (SELECT DISTINCT UserID, CSNumber "
                          "FROM Housekeeping.tbHouseCharges WHERE UserID IN ('WSA', 'WSB') ORDER BY UserID)";

    QTest::newRow("a nurse request served twice") << QStringList() << serveRequest(request) << serveRequest(request)
                                                  << stillPending << QString() << QString();
    // Serving and revoking guard the same pending request. Whichever completes first makes the
    // other fail with the same stillPending text.
    QTest::newRow("a nurse request served after it was revoked")
        << QStringList() << serveRequest(request) << revokeRequest(request) << stillPending << QString() << QString();
    QTest::newRow("a nurse request revoked after it was served")
        << QStringList() << revokeRequest(request) << serveRequest(request) << stillPending << QString() << QString();
    QTest::newRow("a nurse request revoked twice") << QStringList() << revokeRequest(request) << revokeRequest(request)
                                                   << stillPending << QString() << QString();
    QTest::newRow("a discharge notice cleared twice") << QStringList() << clearNotice(notice) << clearNotice(notice)
                                                      << "This patient was already cleared for discharge." << QString()
                                                      << QString();
    QTest::newRow("a charge revoked twice") << QStringList() << revokeCharge(slip) << revokeCharge(slip) << reversed << QString()
                                            << QString();
    QTest::newRow("a charge cancelled twice") << QStringList() << cancelCharge(slip) << cancelCharge(slip) << reversed << QString()
                                              << QString();
    // Cancelling and revoking a charge are refused with the same `reversed` text once either has
    // been posted against the slip's charge.
    QTest::newRow("a charge cancelled after it was revoked")
        << QStringList() << cancelCharge(slip) << revokeCharge(slip) << reversed << QString() << QString();
    QTest::newRow("a charge revoked after it was cancelled")
        << QStringList() << revokeCharge(slip) << cancelCharge(slip) << reversed << QString() << QString();
    QTest::newRow("a room recorded cleaned twice") << QStringList() << recordCleaned() << recordCleaned()
                                                   << "is no longer waiting for cleaning: its outcome was already recorded."
                                                   << QString() << QString();
    QTest::newRow("two slips of one patient opened at once")
        << QStringList() << chargeSlip(false, admitted) << chargeSlip(false, admitted) << QString() << slips
        << "WSA=C00128Z WSB=C00127Z";
    // With both the counter row and all charges deleted, numbering starts at 1: B gets C00001Z and
    // A the next.
    QTest::newRow("two slips opened at once before the counter has its row")
        << QStringList{"DELETE FROM Housekeeping.tbHouseChargeSlip", "DELETE FROM Housekeeping.tbHouseCharges"}
        << chargeSlip(false, admitted)
        << chargeSlip(false, admitted) << QString() << slips << "WSA=C00002Z WSB=C00001Z";
    // Registered numbers have a form that is not fixed here. The row only checks that the two
    // workstations end with two distinct slips.
    QTest::newRow("two registered slips opened at once")
        << QStringList() << chargeSlip(true, admitted) << chargeSlip(true, admitted) << QString()
        << "SELECT count(DISTINCT CSNumber) || ' slips, ' || count(DISTINCT UserID) || ' workstations' "
           "FROM Housekeeping.tbHouseCharges WHERE UserID IN ('WSA', 'WSB')"
        << "2 slips, 2 workstations";
    QTest::newRow("two new housekeepers under one number")
        << QStringList() << addHousekeeper() << addHousekeeper() << QString()
        << "SELECT count(DISTINCT RecCount) || ' numbers: ' || group_concat(FirstName, ' ') FROM "
           "(SELECT RecCount, FirstName FROM Housekeeping.tbhousekeepers WHERE LastName = 'GUARD' ORDER BY RecCount)"
        << "2 numbers: WSB WSA";
}

void TestGuards::secondSaveIsRefusedOrDrawsAgain()
{
    QFETCH(QStringList, fixture);
    QFETCH(Save, saveA);
    QFETCH(Save, saveB);
    QFETCH(QString, refusal);
    QFETCH(QString, check);
    QFETCH(QString, expected);

    TestDatabase db(TestDatabase::Seed::Demo);
    // The fixture runs before the second connection opens, so both connections see the changed
    // data.
    db.seed(fixture);
    Connection &a = db.connection();
    // A second Connection on the same data folder plays workstation B. Workstation A uses the
    // database's own connection.
    Connection b(std::make_unique<EmbeddedDatabase>(db.folder()));

    const QString before = db.snapshot();
    // Only A's reading half runs now. Its Finish is kept and run after B.
    const Finish finishA = saveA(a, "WSA");
    // B's whole save, read and write, runs between A's read and A's write.
    saveB(b, "WSB")();
    const QString afterB = db.snapshot();
    // B must have changed the database; otherwise A's outcome would say nothing about the guard.
    QVERIFY2(afterB != before, "the first save wrote nothing");

    // Rows that expect no refusal let A finish and then compare the check query's text.
    if (refusal.isEmpty()) {
        finishA();
        QCOMPARE(db.scalar(check).toString(), expected);
        return;
    }
    try {
        // A must throw a DbError whose description contains the row's refusal. Completing normally
        // fails the row.
        finishA();
        QFAIL("the second save was not refused");
    } catch (const DbError &e) {
        QVERIFY2(e.description().contains(refusal), qPrintable(e.description()));
    }
    // The refused save must leave exactly the state B left, so no partial write of A may survive.
    QVERIFY2(db.snapshot() == afterB, "the refused save left a change behind");
}

void TestGuards::slipNumberIsDrawnInOneCall_data()
{
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("counter");
    // The counter each form moves: the section's ChargeSlip for plain slips, and In_HKChargeslip
    // for registered ones.
    QTest::newRow("counter") << false << "SELECT ChargeSlip AS n FROM Housekeeping.tbHouseChargeSlip";
    QTest::newRow("registered") << true << "SELECT In_HKChargeslip AS n FROM PATIENT_DATA.tbAdmNewLastNumber";
}

// The number shown is the number drawn, and one call both reads it and moves the counter on:
// no read the counter's write depends on, and no row count the number depends on.
void TestGuards::slipNumberIsDrawnInOneCall()
{
    QFETCH(bool, registered);
    QFETCH(QString, counter);
    TestDatabase db(TestDatabase::Seed::Demo);
    ChargeSlipNumbers numbers(db.connection(), registered);
    // The number shown is taken before the counter is read. The test then checks that draw gives
    // this same number.
    const QString shown = numbers.peek();
    const qlonglong before = db.connection().open(Sql(counter)).integer("n");
    // Clears the recorded statements, so the next comparison sees only what draw sent.
    db.takeSent();
    QCOMPARE(numbers.draw(), shown);
    // draw must send exactly one statement, the draw procedure with form '2' for registered slips
    // and '1' otherwise. No separate read or count is allowed.
    QCOMPARE(db.takeSent(),
             QStringList{QStringLiteral("Housekeeping..sp_House_DrawChargeSlip '%1'").arg(registered ? "2" : "1")});
    // That single call moves the counter by exactly one, and peek then shows a different number.
    QCOMPARE(db.connection().open(Sql(counter)).integer("n"), before + 1);
    QVERIFY(numbers.peek() != shown);
}

void TestGuards::hospitalWithoutRegisteredNumbersIsRefused()
{
    TestDatabase db(TestDatabase::Seed::Demo);
    db.seed({"DELETE FROM PATIENT_DATA.tbAdmNewLastNumber"});
    const QString before = db.snapshot();
    try {
        // The draw runs inside a Transaction that is never committed. The snapshot after the catch
        // shows nothing remained.
        Transaction tx(db.connection());
        ChargeSlipNumbers(db.connection(), true).draw();
        QFAIL("a number was drawn");
    } catch (const DbError &e) {
        QCOMPARE(e.description(), QStringLiteral("The hospital has no registered charge slip numbers."));
    }
    QVERIFY(db.snapshot() == before);
}

void TestGuards::amountThatIsNoNumberIsRefused_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("refused");
    const QString charge = "Housekeeping..sp_House_UpdateCharging {},{},{},{},{},{},{},{},{}";
    const QString cancellation = "Housekeeping..sp_House_RequestCancellation {},{},{},{},{},{},{},{}";
    // Seven texts that are not numbers, tried on both procedures, give fourteen rows that must be
    // refused.
    for (const auto &[procedure, what] :
         std::initializer_list<std::pair<QString, const char *>>{{charge, "charge"}, {cancellation, "cancellation"}}) {
        for (const char *amount : {"", "  ", "abc", "1.2.3", "12,50", "1e2", "--5"})
            QTest::addRow("%s of '%s'", what, amount) << procedure << "1" << amount << true;
    }
    QTest::newRow("charge of 40") << charge << "1" << "40" << false;
    // A sign with no whole part, such as +.5, is a number and must be posted.
    QTest::newRow("charge of +.5") << charge << "1" << "+.5" << false;
    QTest::newRow("cancellation of -40") << cancellation << "1" << "-40" << false;
}

void TestGuards::amountThatIsNoNumberIsRefused()
{
    QFETCH(QString, procedure);
    QFETCH(QString, quantity);
    QFETCH(QString, amount);
    QFETCH(bool, refused);
    TestDatabase db(TestDatabase::Seed::Demo);
    // A charge of 40 is posted first under slip C09000Z, so a cancellation has a line to match.
    const QString admission =
        db.scalar("SELECT IDNum FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL ORDER BY IDNum LIMIT 1").toString();
    // A cancellation finds the slip's charge of 40 that this fixture posts first.
    db.connection().execute(Sql("Housekeeping..sp_House_UpdateCharging {},{},{},{},{},{},{},{},{}",
                                {"C09000Z", "H1", admission, "", "", "TW01", "1", "40", "HK001"}));
    // The cancellation procedure takes eight values with no date slot. The charge procedure takes
    // nine.
    const QStringList values = procedure.contains("Cancellation")
                                   ? QStringList{"C09000Z", "H1", admission, "", "TW01", quantity, amount, "HK001"}
                                   : QStringList{"C09000Z", "H1", admission, "", "", "TW01", quantity, amount, "HK001"};
    const QString before = db.snapshot();
    try {
        // A post must change the snapshot. A refusal must carry the exact text and change nothing.
        db.connection().execute(Sql(procedure, values));
        QVERIFY2(!refused, "posted");
        QVERIFY(db.snapshot() != before);
    } catch (const DbError &e) {
        QVERIFY2(refused, qPrintable(e.description()));
        QCOMPARE(e.description(), QStringLiteral("The amount of a charge must be a number."));
        QVERIFY(db.snapshot() == before);
    }
}

// A line's amount is rounded to the cent once; a reversal finds its charge by the cent, even a
// charge stored with more decimals by an earlier version; a quantity that is no whole number
// is refused, never read as another or matched with any.
void TestGuards::amountsAndQuantitiesAreReadOnce_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("posted");
    const QString charge = "Housekeeping..sp_House_UpdateCharging {},{},{},{},{},{},{},{},{}";
    const QString cancellation = "Housekeeping..sp_House_RequestCancellation {},{},{},{},{},{},{},{}";
    // The placeholder ADM is replaced by the real admission in the test, which finds it only after
    // opening the database.
    const auto charged = [&](const char *quantity, const char *amount) {
        return QStringList{"C09000Z", "H1", "ADM", "", "", "TW01", quantity, amount, "HK001"};
    };
    const auto cancelled = [&](const char *quantity, const char *amount) {
        return QStringList{"C09000Z", "H1", "ADM", "", "TW01", quantity, amount, "HK001"};
    };
    const QString wholeNumber = "The quantity of a charge must be a whole number other than zero.";
    const QString revoked = "This item is already revoked.";

    // 1.00499 stays under half a cent and is stored as 1.0. 1.005 reaches the half and is stored
    // as 1.01, and -1.005 as -1.01.
    QTest::newRow("an amount just under half a cent") << "" << charge << charged("1", "1.00499") << "" << "C 1 1.0";
    QTest::newRow("an amount of half a cent") << "" << charge << charged("1", "1.005") << "" << "C 1 1.01";
    QTest::newRow("a negative amount of half a cent") << "" << charge << charged("1", "-1.005") << "" << "C 1 -1.01";
    // The old row stores 37.5049, which rounds to 37.50, so the revocation's -37.50 matches it.
    // The reversal row keeps the stored amount negated, -37.5049, with quantity -2.
    QTest::newRow("an earlier charge of more decimals, revoked")
        << "37.5049" << charge << charged("-2", "-37.50") << "" << "R -2 -37.5049";
    // 37.505 rounds to 37.51, so only -37.51 matches it. The reversal again posts the stored
    // -37.505.
    QTest::newRow("an earlier charge of half a cent more, revoked as shown")
        << "37.505" << charge << charged("-2", "-37.51") << "" << "R -2 -37.505";
    // A cancellation is given the quantity 2 as shown, and the posted row of type X carries -2.
    QTest::newRow("an earlier charge, cancelled as shown") << "37.5049" << cancellation << cancelled("2", "-37.50") << ""
                                                          << "X -2 -37.5049";
    // -37.49 rounds to a different cent than the stored 37.50, so no charge matches and the
    // revocation is refused as already revoked.
    QTest::newRow("a revocation a cent off") << "37.50" << charge << charged("-2", "-37.49") << revoked << "";
    // 2.0 is read as the whole number 2 and matches the stored quantity. The text 1.0 reads as 1,
    // matches no charge of quantity 2, and is refused.
    QTest::newRow("a cancellation quantity of 2.0") << "37.50" << cancellation << cancelled("2.0", "-37.50") << ""
                                                   << "X -2 -37.5";
    QTest::newRow("a cancellation quantity of another charge")
        << "37.50" << cancellation << cancelled("1.0", "-37.50") << revoked << "";
    QTest::newRow("a cancellation quantity of 2.5") << "37.50" << cancellation << cancelled("2.5", "-37.50") << wholeNumber
                                                   << "";
    QTest::newRow("a cancellation without a quantity") << "37.50" << cancellation << cancelled("", "-37.50")
                                                       << wholeNumber << "";
    QTest::newRow("a charge quantity of 2x") << "" << charge << charged("2x", "80") << wholeNumber << "";
    QTest::newRow("a charge quantity of 1.5") << "" << charge << charged("1.5", "60") << wholeNumber << "";
    // 40000 is refused with the whole-number text, like the quantities that are not whole numbers.
    QTest::newRow("a charge quantity beyond the slip's") << "" << charge << charged("40000", "60") << wholeNumber << "";
    QTest::newRow("a charge quantity of 3.0") << "" << charge << charged("3.0", "120") << "" << "C 3 120.0";
}

void TestGuards::amountsAndQuantitiesAreReadOnce()
{
    QFETCH(QString, stored);
    QFETCH(QString, call);
    QFETCH(QStringList, values);
    QFETCH(QString, refusal);
    QFETCH(QString, posted);
    TestDatabase db(TestDatabase::Seed::Demo);
    const QString admission =
        db.scalar("SELECT IDNum FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL ORDER BY IDNum LIMIT 1").toString();
    values.replaceInStrings(QStringLiteral("ADM"), admission);
    // Seeds an earlier charge of quantity 2 with the amount written unquoted, so it is stored as a
    // number with all its decimals.
    if (!stored.isEmpty())
        db.seed({QStringLiteral("INSERT INTO Housekeeping.tbHouseCharges (CSNumber, IDNum, HospNum, ItemID, Quantity, Amount, "
                                "TransDate, UserID, ChargeType) VALUES ('C09000Z', '%1', 'H1', 'TW01', 2, %2, "
                                "'2020-01-01 08:00:00', 'OLD', 'C')")
                     .arg(admission, stored)});
    const QString before = db.snapshot();
    try {
        db.connection().execute(Sql(call, values));
        QVERIFY2(refusal.isEmpty(), "posted");
    } catch (const DbError &e) {
        QCOMPARE(e.description(), refusal);
        QVERIFY(db.snapshot() == before);
        return;
    }
    // The newest row by ChargeID is the one the call posted, shown as type, quantity and amount.
    QCOMPARE(db.scalar("SELECT ChargeType || ' ' || Quantity || ' ' || Amount FROM Housekeeping.tbHouseCharges "
                       "ORDER BY ChargeID DESC LIMIT 1")
                 .toString(),
             posted);
}

// The draw of a slip being saved: one call reads the number and moves the counter on, so calls
// of two workstations in turn never take one number, and an empty counter starts at 1.
void TestGuards::drawIsOneNumberPerCall_data()
{
    QTest::addColumn<QStringList>("fixture");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("drawn");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("expected");
    const QString counter = "SELECT ChargeSlip AS n FROM Housekeeping.tbHouseChargeSlip";
    const QString registered = "SELECT HouseKeeping || In_HKChargeslip FROM PATIENT_DATA.tbAdmNewLastNumber";
    // Three draws alternate between the two connections and get 127, 128 and 129. They leave the
    // counter at 130, one past the last number drawn.
    QTest::newRow("the section's counter") << QStringList() << "1" << QStringList{"C00127Z", "C00128Z", "C00129Z"} << counter
                                           << "130";
    // With the counter row deleted, the first draw starts at 1 and three draws leave 4.
    QTest::newRow("an empty counter") << QStringList{"DELETE FROM Housekeeping.tbHouseChargeSlip"} << ""
                                      << QStringList{"C00001Z", "C00002Z", "C00003Z"} << counter << "4";
    // Past five digits the number simply grows: 99999 is followed by C100000Z.
    QTest::newRow("a counter of six digits")
        << QStringList{"UPDATE Housekeeping.tbHouseChargeSlip SET ChargeSlip = 99999"} << "1"
        << QStringList{"C99999Z", "C100000Z", "C100001Z"} << counter << "100002";
    // Registered numbers join the hospital's HouseKeeping prefix and In_HKChargeslip: 41 gives
    // HK-41, and three draws leave HK-44.
    QTest::newRow("the registered numbers")
        << QStringList{"UPDATE PATIENT_DATA.tbAdmNewLastNumber SET HouseKeeping = 'HK-', In_HKChargeslip = 41"} << "2"
        << QStringList{"HK-41", "HK-42", "HK-43"} << registered << "HK-44";
    // With no registered row the single draw is refused. The count of 0 shows the refusal did not
    // create the row.
    QTest::newRow("no registered numbers") << QStringList{"DELETE FROM PATIENT_DATA.tbAdmNewLastNumber"} << "2"
                                           << QStringList{"refused: The hospital has no registered charge slip numbers."}
                                           << "SELECT count(*) FROM PATIENT_DATA.tbAdmNewLastNumber" << "0";
}

void TestGuards::drawIsOneNumberPerCall()
{
    QFETCH(QStringList, fixture);
    QFETCH(QString, form);
    QFETCH(QStringList, drawn);
    QFETCH(QString, check);
    QFETCH(QString, expected);
    TestDatabase db(TestDatabase::Seed::Demo);
    db.seed(fixture);
    Connection other(std::make_unique<EmbeddedDatabase>(db.folder()));
    QStringList got;
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        // Even draws use the database's own connection and odd draws the second one, so
        // consecutive draws come from different workstations.
        Connection &c = i % 2 == 0 ? db.connection() : other;
        try {
            // Each draw has its own transaction, committed only when the draw returned a number. A
            // refusal is recorded as text, and the loop goes on.
            Transaction save(c);
            got << c.open(Sql("Housekeeping..sp_House_DrawChargeSlip {}", {form})).text("ChargeSlip");
            save.commit();
        } catch (const DbError &e) {
            got << "refused: " + e.description();
        }
    }
    QCOMPARE(got, drawn);
    QCOMPARE(db.scalar(check).toString(), expected);
}
