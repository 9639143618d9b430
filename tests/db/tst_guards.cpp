#include "tst_guards.h"

#include "core/SlipNumbers.h"
#include "db/DbError.h"
#include "db/Transaction.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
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
    return db.scalar("SELECT n.IDNum FROM Station.tbNurseLogbook AS n JOIN PATIENT_DATA.tbPatient AS p ON p.IDNum = n.IDNum "
                     "WHERE n.RequestStatus = 'P' AND n.DepartmentID = 'HK' AND p.DcrDate IS NULL ORDER BY n.RequestNum LIMIT 1")
        .toString();
}

QString unreversedChargeSlip(TestDatabase &db)
{
    return db.scalar("SELECT c.CSNumber FROM Housekeeping.tbHouseCharges AS c WHERE c.ChargeType = 'C' AND NOT EXISTS "
                     "(SELECT 1 FROM Housekeeping.tbHouseCharges AS r WHERE r.RefChargeID = c.ChargeID) "
                     "ORDER BY c.ChargeID DESC LIMIT 1")
        .toString();
}

Finish postSlip(Connection &c, const QString &user, bool registered, const QString &admission, const QString &request = {})
{
    return [&c, user, registered, admission, request] {
        Transaction tx(c);
        const QString slip = ChargeSlipNumbers(c, registered).draw();
        c.execute(Sql("Housekeeping..sp_House_UpdateCharging {},{}, {}, {},{},{},{},{},{}",
                      {slip, "H-" + admission, admission, "", "12/10/2026", "TW01", "1", "40", user}));
        if (!request.isEmpty())
            c.execute(Sql("HOUSEKEEPING..sp_House_Update_Nurse_Logbook {}, {}, {}", {admission, request, slip}));
        tx.commit();
    };
}

// The slip in nurse mode: the admission's pending request, charged and served in one save.
Save serveRequest(const QString &admission)
{
    return [admission](Connection &c, const QString &user) -> Finish {
        const ResultSet lines = c.open(Sql("Housekeeping..sp_Housekeeping_Process_Request {}", {admission}));
        const QString request = lines.text("REQUEST #");
        return postSlip(c, user, false, admission, request);
    };
}

// The nurse requests' Revoke on the first pending request of the admission.
Save revokeRequest(const QString &admission)
{
    return [admission](Connection &c, const QString &user) -> Finish {
        const QString request =
            c.open(Sql("Housekeeping..sp_Housekeeping_Process_Request {}", {admission})).text("REQUEST #");
        return [&c, user, admission, request] {
            c.execute(Sql("Housekeeping..sp_House_CancelNurseRequest {},{},{}", {admission, user, request}));
        };
    };
}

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
    return [](Connection &c, const QString &user) -> Finish {
        const qlonglong shown =
            c.open(Sql("Select Isnull(Max(isnull(RecCount,0)),0) [RecCount] from housekeeping..tbHousekeepers")).integer("RecCount")
            + 1;
        return [&c, user, shown] {
            Transaction tx(c);
            c.open(Sql("Exec Housekeeping..Save_Housekeepers {}, {}, {}, {}, {}, {}",
                       {QString::number(shown), "GUARD", "", user, "1", "1"}));
            tx.commit();
        };
    };
}

Save chargeSlip(bool registered, const QString &admission)
{
    return [registered, admission](Connection &c, const QString &user) -> Finish {
        ChargeSlipNumbers(c, registered).peek();
        return postSlip(c, user, registered, admission);
    };
}

// The counter's write itself, from a value read before another save moved it on.
Save advanceCounter(bool registered)
{
    return [registered](Connection &c, const QString &) -> Finish {
        const QString column = registered ? "In_HKChargeslip" : "ChargeSlip";
        auto counter = std::make_shared<ResultSet>(
            c.open(Sql(registered ? "SELECT HouseKeeping as HK,Out_HKChargeslip,In_HKChargeslip FROM PATIENT_DATA..tbAdmNewLastNumber"
                                  : "select ChargeSlip  from housekeeping..tbHouseChargeSlip"),
                   OpenMode::Change));
        return [&c, counter, column] {
            Transaction tx(c);
            counter->update(column, counter->integer(column) + 1);
            tx.commit();
        };
    };
}

const QString stillPending = "This request is no longer pending: it was served or revoked already.";
const QString reversed = "This item is already revoked.";
const QString changedMeanwhile = "The row was changed by another user since it was read; nothing was written.";

} // namespace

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
    QTest::addColumn<QString>("expected");

    // The targets are the demo hospital's; each save finds its own as its screen does.
    TestDatabase demo(TestDatabase::Seed::Demo);
    const QString request = pendingRequestAdmission(demo);
    const QString slip = unreversedChargeSlip(demo);
    QVERIFY(!request.isEmpty() && !slip.isEmpty());
    const QString notice = demo.scalar("SELECT IDNum FROM Station.tbNurseDischargeNotice WHERE RecordStatus = 'A' "
                                       "AND ClearDate IS NULL AND BilledDate IS NULL ORDER BY IDNum LIMIT 1")
                               .toString();
    const QString admitted = demo.scalar("SELECT IDNum FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL ORDER BY IDNum LIMIT 1")
                                 .toString();
    const QString slips = "SELECT group_concat(UserID || '=' || CSNumber, ' ') FROM (SELECT DISTINCT UserID, CSNumber "
                          "FROM Housekeeping.tbHouseCharges WHERE UserID IN ('WSA', 'WSB') ORDER BY UserID)";

    QTest::newRow("a nurse request served twice") << QStringList() << serveRequest(request) << serveRequest(request)
                                                  << stillPending << QString() << QString();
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
    QTest::newRow("a charge cancelled after it was revoked")
        << QStringList() << cancelCharge(slip) << revokeCharge(slip) << reversed << QString() << QString();
    QTest::newRow("a charge revoked after it was cancelled")
        << QStringList() << revokeCharge(slip) << cancelCharge(slip) << reversed << QString() << QString();
    QTest::newRow("a room recorded cleaned twice") << QStringList() << recordCleaned() << recordCleaned()
                                                   << "is no longer waiting for cleaning: its outcome was already recorded."
                                                   << QString() << QString();
    QTest::newRow("the slip counter moved on between read and write")
        << QStringList() << advanceCounter(false) << chargeSlip(false, admitted) << changedMeanwhile << QString() << QString();
    QTest::newRow("the registered counter moved on between read and write")
        << QStringList() << advanceCounter(true) << chargeSlip(true, admitted) << changedMeanwhile << QString() << QString();
    QTest::newRow("two slips of one patient opened at once")
        << QStringList() << chargeSlip(false, admitted) << chargeSlip(false, admitted) << QString() << slips
        << "WSA=C00128Z WSB=C00127Z";
    QTest::newRow("two slips opened at once before the counter has its row")
        << QStringList{"DELETE FROM Housekeeping.tbHouseChargeSlip", "DELETE FROM Housekeeping.tbHouseCharges"}
        << chargeSlip(false, admitted)
        << chargeSlip(false, admitted) << QString() << slips << "WSA=C00002Z WSB=C00001Z";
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
    db.seed(fixture);
    Connection &a = db.connection();
    Connection b(std::make_unique<EmbeddedDatabase>(db.folder()));

    const QString before = db.snapshot();
    const Finish finishA = saveA(a, "WSA");
    saveB(b, "WSB")();
    const QString afterB = db.snapshot();
    QVERIFY2(afterB != before, "the first save wrote nothing");

    if (refusal.isEmpty()) {
        finishA();
        QCOMPARE(db.scalar(check).toString(), expected);
        return;
    }
    try {
        finishA();
        QFAIL("the second save was not refused");
    } catch (const DbError &e) {
        QVERIFY2(e.description().contains(refusal), qPrintable(e.description()));
    }
    QVERIFY2(db.snapshot() == afterB, "the refused save left a change behind");
}

void TestGuards::slipNumberIsDrawnAgainAFewTimesThenRefused_data()
{
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("counter") << false << "Housekeeping.tbHouseChargeSlip"
                             << "No charge slip number could be drawn: other workstations kept drawing the same one. "
                                "Please save again.";
    QTest::newRow("registered") << true << "PATIENT_DATA.tbAdmNewLastNumber"
                                << "No registered charge slip number could be drawn: other workstations kept drawing the "
                                   "same one. Please save again.";
}

void TestGuards::slipNumberIsDrawnAgainAFewTimesThenRefused()
{
    QFETCH(bool, registered);
    QFETCH(QString, table);
    QFETCH(QString, refusal);
    TestDatabase db(TestDatabase::Seed::Demo);
    ChargeSlipNumbers numbers(db.connection(), registered);
    const QString shown = numbers.peek();
    // Other workstations that always take the number first: each write of the counter finds it
    // no longer holding the value read, and changes nothing.
    db.seed({"CREATE TRIGGER " + table.section('.', 0, 0) + ".trTakenFirst BEFORE UPDATE ON " + table.section('.', 1)
             + " BEGIN SELECT RAISE(IGNORE); END"});
    const QString before = db.snapshot();
    db.takeSent();
    try {
        Transaction tx(db.connection());
        numbers.draw();
        QFAIL("a number was drawn");
    } catch (const DbError &e) {
        QCOMPARE(e.description(), refusal);
    }
    // Read and written again a few times, then given up with nothing written.
    static const QRegularExpression write(QStringLiteral("^UPDATE .* WHERE "), QRegularExpression::CaseInsensitiveOption);
    QCOMPARE(db.takeSent().filter(write).size(), 5);
    QVERIFY(db.snapshot() == before);
    QCOMPARE(numbers.peek(), shown);
}

void TestGuards::amountThatIsNoNumberIsRefused_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("refused");
    const QString charge = "Housekeeping..sp_House_UpdateCharging {},{},{},{},{},{},{},{},{}";
    const QString cancellation = "Housekeeping..sp_House_RequestCancellation {},{},{},{},{},{},{},{}";
    for (const auto &[procedure, what] :
         std::initializer_list<std::pair<QString, const char *>>{{charge, "charge"}, {cancellation, "cancellation"}}) {
        for (const char *amount : {"", "  ", "abc", "1.2.3", "12,50", "1e2", "--5"})
            QTest::addRow("%s of '%s'", what, amount) << procedure << "1" << amount << true;
    }
    QTest::newRow("charge of 40") << charge << "1" << "40" << false;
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
    const QString admission =
        db.scalar("SELECT IDNum FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL ORDER BY IDNum LIMIT 1").toString();
    // A cancellation finds the slip's charge of 40 that this fixture posts first.
    db.connection().execute(Sql("Housekeeping..sp_House_UpdateCharging {},{},{},{},{},{},{},{},{}",
                                {"C09000Z", "H1", admission, "", "", "TW01", "1", "40", "HK001"}));
    const QStringList values = procedure.contains("Cancellation")
                                   ? QStringList{"C09000Z", "H1", admission, "", "TW01", quantity, amount, "HK001"}
                                   : QStringList{"C09000Z", "H1", admission, "", "", "TW01", quantity, amount, "HK001"};
    const QString before = db.snapshot();
    try {
        db.connection().execute(Sql(procedure, values));
        QVERIFY2(!refused, "posted");
        QVERIFY(db.snapshot() != before);
    } catch (const DbError &e) {
        QVERIFY2(refused, qPrintable(e.description()));
        QCOMPARE(e.description(), QStringLiteral("The amount of a charge must be a number."));
        QVERIFY(db.snapshot() == before);
    }
}
