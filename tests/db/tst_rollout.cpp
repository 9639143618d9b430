/*
 * Plays steps of two workstations against one test database and compares what each step came to,
 * plus one value read at the end. A uses the test database's own connection and B a second
 * EmbeddedDatabase connection on the same folder. play splits each step into a workstation, a verb
 * and the rest, and turns a DbError into a "refused:" text so that later steps still run. shown
 * keeps the number each workstation last read, which its later posts use. The rows cover slip
 * numbers shown and then posted against numbers drawn, and Save_Housekeepers called with five or
 * six values.
 */
#include "tst_rollout.h"

#include "core/SlipNumbers.h"
#include "db/DbError.h"
#include "db/Transaction.h"
#include "support/TestDatabase.h"

#include <QMap>
#include <QTest>

using namespace hk::db;
using hk::core::ChargeSlipNumbers;
using hk::test::TestDatabase;

namespace {

// One line of a slip, as the slip screen posts it.
void postLine(Connection &c, const QString &slip, const QString &admission, const QString &item)
{
    // The nine values fill the {} places in order: the slip, H- plus the admission, the admission,
    // an empty value, a fixed date, the item, then 1, 40 and HK001.
    c.execute(Sql("Housekeeping..sp_House_UpdateCharging {},{}, {}, {},{},{},{},{},{}",
                  {slip, "H-" + admission, admission, "", "12/10/2026", item, "1", "40", "HK001"}));
}

// A step of one workstation ("A" or "B"), and what it came to: the slip number posted or the
// first value returned, or the refusal.
//   reads             an older or newer slip screen opens and shows the counter's number
//   posts ADM         an older workstation posts one line under the number it showed
//   posts2 ADM        the same with two lines
//   draws ADM         a newer workstation's save: it draws its number, then posts one line
//   exec TEXT         any call, sent as it stands
QString play(const QString &step, QMap<QString, Connection *> &stations, QMap<QString, QString> &shown)
{
    // For "B posts2" followed by an admission, who is B, verb is posts2 and rest is the admission.
    // For an exec step, rest is the whole call with its spaces, since the section runs from field
    // 2 to the end.
    const QString who = step.section(' ', 0, 0);
    const QString verb = step.section(' ', 1, 1);
    const QString rest = step.section(' ', 2);
    Connection &c = *stations.value(who);
    try {
        if (verb == "reads") {
            // peek reads the counter's number without moving it; as the rows show, a read alone
            // leaves the counter at 127.
            shown[who] = ChargeSlipNumbers(c, false).peek();
            return shown.value(who);
        }
        if (verb == "posts" || verb == "posts2") {
            // Posts use whatever number this workstation last read, even if another has drawn it
            // since; that is how the "taken" refusal arises.
            postLine(c, shown.value(who), rest, "TW01");
            if (verb == "posts2")
                postLine(c, shown.value(who), rest, "PC01");
            return shown.value(who);
        }
        if (verb == "draws") {
            // The draw and the post share one Transaction, so the number and its line are
            // committed together or not at all.
            Transaction save(c);
            const QString slip = ChargeSlipNumbers(c, false).draw();
            postLine(c, slip, rest, "TW01");
            save.commit();
            return slip;
        }
        // An exec step gives done when its result has no rows, or else the first column of the
        // first row, such as 13 for a housekeeper's number.
        const ResultSet rs = c.open(Sql(rest));
        return rs.bof() ? QStringLiteral("done") : rs.rows().constFirst().value(0).toString();
    } catch (const DbError &e) {
        return "refused: " + e.description();
    }
}

} // namespace

void TestRollout::olderAndNewerWorkstationsTogether_data()
{
    QTest::addColumn<QStringList>("fixture");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("outcomes");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("expected");

    // The demo's counter stands at 127; P1 .. P3 are admitted patients.
    const QString counter = "SELECT ChargeSlip FROM Housekeeping.tbHouseChargeSlip";
    const QString noCounter = "DELETE FROM Housekeeping.tbHouseChargeSlip";
    const QString noCharges = "DELETE FROM Housekeeping.tbHouseCharges";
    // This is the refusal a post gets when its shown number already belongs to a different
    // admission.
    const QString taken = "refused: Charge slip C00127Z already belongs to another admission.";

    // A read shows C00127Z from the counter at 127, and the post under that number moves the
    // counter to 128.
    QTest::newRow("an older workstation's slip moves the counter on")
        << QStringList() << QStringList{"A reads", "A posts P1"} << QStringList{"C00127Z", "C00127Z"} << counter << "128";
    QTest::newRow("an older workstation's slip of two lines moves it once")
        << QStringList() << QStringList{"A reads", "A posts2 P1"} << QStringList{"C00127Z", "C00127Z"} << counter << "128";
    QTest::newRow("a newer workstation's slip moves it once")
        << QStringList() << QStringList{"A draws P1"} << QStringList{"C00127Z"} << counter << "128";
    // A reads 127 and posts, and the counter goes to 128. B draws C00128Z and the counter goes to
    // 129. A reads 129 and posts, so the counter ends at 130.
    QTest::newRow("older and newer workstations in turn")
        << QStringList() << QStringList{"A reads", "A posts P1", "B draws P2", "A reads", "A posts P3"}
        << QStringList{"C00127Z", "C00127Z", "C00128Z", "C00129Z", "C00129Z"} << counter << "130";
    // B draws 127 after A showed it, so A's later post for another admission under C00127Z is
    // refused, and the counter stays at 128.
    QTest::newRow("a newer workstation draws the number an older one showed")
        << QStringList() << QStringList{"A reads", "B draws P2", "A posts P1"} << QStringList{"C00127Z", "C00127Z", taken}
        << counter << "128";
    QTest::newRow("two older workstations show one number")
        << QStringList() << QStringList{"A reads", "B reads", "A posts P1", "B posts P2"}
        << QStringList{"C00127Z", "C00127Z", "C00127Z", taken} << counter << "128";
    // With the counter and charges emptied, numbering starts at 1. A posts under C00001Z, B draws
    // C00002Z, and the counter ends at 3.
    QTest::newRow("an older workstation's first slip ever")
        << QStringList{noCounter, noCharges} << QStringList{"A reads", "A posts P1", "B draws P2"}
        << QStringList{"C00001Z", "C00001Z", "C00002Z"} << counter << "3";

    // Lists numbers 3, 13 and 14 as number, last name and status, in number order and joined by
    // commas. It checks what each Save_Housekeepers row left on file.
    const QString housekeepers = "SELECT group_concat(RecCount || ' ' || LastName || ' ' || Status, ', ') FROM "
                                 "(SELECT * FROM Housekeeping.tbhousekeepers WHERE RecCount IN (3, 13, 14) ORDER BY RecCount)";
    QTest::newRow("five values add a housekeeper under a new number")
        << QStringList() << QStringList{"A exec Exec Housekeeping..Save_Housekeepers '13', 'OBRIEN', 'L', 'MARY', '1'"}
        << QStringList{"13"} << housekeepers << "3 BAUTISTA 1, 13 OBRIEN 1";
    QTest::newRow("five values change the housekeeper on file")
        << QStringList() << QStringList{"A exec Exec Housekeeping..Save_Housekeepers '3', 'REYES', 'L', 'ANA', '0'"}
        << QStringList{"3"} << housekeepers << "3 REYES 0";
    QTest::newRow("five values without a number add under the next one")
        << QStringList() << QStringList{"A exec Exec Housekeeping..Save_Housekeepers '', 'OBRIEN', 'L', 'MARY', '1'"}
        << QStringList{"13"} << housekeepers << "3 BAUTISTA 1, 13 OBRIEN 1";
    // Both calls return 13. The list shows no first name, so it reads the same whatever the second
    // call did to that.
    QTest::newRow("five values from two workstations under one number")
        << QStringList()
        << QStringList{"A exec Exec Housekeeping..Save_Housekeepers '13', 'OBRIEN', 'L', 'MARY', '1'",
                       "B exec Exec Housekeeping..Save_Housekeepers '13', 'OBRIEN', 'L', 'MARIA', '1'"}
        << QStringList{"13", "13"} << housekeepers << "3 BAUTISTA 1, 13 OBRIEN 1";
    // A sixth value of 1 adds. A gets 13, and B, asking for 13 as well, is put under the next free
    // number, 14.
    QTest::newRow("six values add a new one under the next free number")
        << QStringList() << QStringList{"A exec Exec Housekeeping..Save_Housekeepers '13', 'OBRIEN', 'L', 'MARY', '1', '1'",
                                        "B exec Exec Housekeeping..Save_Housekeepers '13', 'YU', 'T', 'PEDRO', '1', '1'"}
        << QStringList{"13", "14"} << housekeepers << "3 BAUTISTA 1, 13 OBRIEN 1, 14 YU 1";
    // A sixth value of 0 asks to change number 13, which no one has, so the call is refused and
    // the list still holds only number 3.
    QTest::newRow("six values refuse a change of a number nobody has")
        << QStringList() << QStringList{"A exec Exec Housekeeping..Save_Housekeepers '13', 'OBRIEN', 'L', 'MARY', '1', '0'"}
        << QStringList{"refused: This housekeeper is no longer on file. Nothing was saved."} << housekeepers
        << "3 BAUTISTA 1";
}

void TestRollout::olderAndNewerWorkstationsTogether()
{
    QFETCH(QStringList, fixture);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, outcomes);
    QFETCH(QString, check);
    QFETCH(QString, expected);

    // The demo seed sets the counter at 127 and has admitted patients. The fixture statements then
    // run before any step.
    TestDatabase db(TestDatabase::Seed::Demo);
    db.seed(fixture);
    // B is a second connection on the same database folder, so the two workstations have separate
    // sessions on shared data.
    Connection b(std::make_unique<EmbeddedDatabase>(db.folder()));
    QMap<QString, Connection *> stations{{"A", &db.connection()}, {"B", &b}};
    QStringList admitted;
    // P1 to P3 are the first three patients without a DcrDate, by IDNum, taken one per OFFSET.
    for (int i = 0; i < 3; ++i)
        admitted << db.scalar(QStringLiteral("SELECT IDNum FROM PATIENT_DATA.tbPatient WHERE DcrDate IS NULL "
                                             "ORDER BY IDNum LIMIT 1 OFFSET %1")
                                  .arg(i))
                        .toString();

    QMap<QString, QString> shown;
    QStringList got;
    for (QString step : steps) {
        // exec steps are left as written, so nothing inside a call's text is replaced.
        if (!step.contains(" exec "))
            step.replace("P1", admitted.at(0)).replace("P2", admitted.at(1)).replace("P3", admitted.at(2));
        got << play(step, stations, shown);
    }
    QCOMPARE(got, outcomes);
    // check runs on A's connection after all steps, and shows what they left behind, such as the
    // counter.
    QCOMPARE(db.scalar(check).toString(), expected);
}
