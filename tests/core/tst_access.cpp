/*
 * Checks the demo hospital's access codes against the database through core::checkAccessCode,
 * core::checkSupervisor and core::UserSettingsStore. Each data-driven row builds a fresh demo
 * TestDatabase, so rows share no state. The log-in rows expect a name only for the right user,
 * code and department. The gate rows expect a pass only for the supervisor. The rights rows expect
 * the store's save and log read either to succeed or to throw db::DbError with a fixed text,
 * depending on the pass the store was built with.
 */
#include "tst_access.h"

#include "core/Access.h"
#include "core/UserSettingsStore.h"
#include "db/DbError.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace hk;
using hk::test::TestDatabase;

namespace {

// The demo hospital's enciphered codes: HK001 (the supervisor) "1234", HK002 (a clerk)
// "CLEAN", HK005 "LINEN" but no longer active.
const QString supervisorCode = QStringLiteral("3C211A 372");
const QString clerkCode = QStringLiteral("3C33363533CF");
const QString formerCode = QStringLiteral("3CC447DB64FC");

} // namespace

void TestAccess::logInAnswersYesOrNo_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("department");
    QTest::addColumn<QString>("name");
    QTest::newRow("the supervisor") << "HK001" << supervisorCode << "HK" << "VILLANUEVA, ROSALINDA MERCADO";
    QTest::newRow("a clerk, the ID typed with blanks") << " HK002 " << clerkCode << "HK" << "DELOS REYES, ANTONIO BAUTISTA";
    // Each row with an empty name expects no employee: a code that belongs to someone else, an
    // inactive employee, a department other than HK, or a code that is SQL text.
    QTest::newRow("another's code") << "HK002" << supervisorCode << "HK" << "";
    QTest::newRow("no longer active") << "HK005" << formerCode << "HK" << "";
    QTest::newRow("another department") << "HK001" << supervisorCode << "00" << "";
    QTest::newRow("a code that is SQL") << "HK001" << "' OR '1'='1" << "HK" << "";
}

void TestAccess::logInAnswersYesOrNo()
{
    QFETCH(QString, user);
    QFETCH(QString, code);
    QFETCH(QString, department);
    QFETCH(QString, name);
    TestDatabase db(TestDatabase::Seed::Demo);
    const auto employee = core::checkAccessCode(db.connection(), user, code, department);
    QCOMPARE(employee.has_value(), !name.isEmpty());
    if (employee) {
        // The returned code is the trimmed ID, so " HK002 " comes back as "HK002".
        QCOMPARE(employee->code, user.trimmed());
        QCOMPARE(employee->name, name);
    }
}

void TestAccess::gatePassesOnlyASupervisor_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("passes");
    QTest::newRow("the supervisor") << "HK001" << supervisorCode << true;
    QTest::newRow("the supervisor, a wrong code") << "HK001" << clerkCode << false;
    // A clerk's own correct code still gets no pass, because the gate answers yes only for a
    // supervisor.
    QTest::newRow("a clerk with the right code") << "HK002" << clerkCode << false;
}

void TestAccess::gatePassesOnlyASupervisor()
{
    QFETCH(QString, user);
    QFETCH(QString, code);
    QFETCH(bool, passes);
    TestDatabase db(TestDatabase::Seed::Demo);
    const auto pass = core::checkSupervisor(db.connection(), user, code);
    QCOMPARE(pass.has_value(), passes);
    if (pass) {
        // The pass carries the user's ID and the same enciphered code that was typed, which the
        // rights store is later built with.
        QCOMPARE(pass->employee, user);
        QCOMPARE(pass->code, code);
    }
}

// The save of rights and the log of users' changes check the pass themselves: a workstation
// that skips the gate, or a login that calls the procedures itself, gets nothing.
void TestAccess::rightsAndTheirLogNeedASupervisorsPass_data()
{
    QTest::addColumn<QString>("signedBy");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("the supervisor's pass") << "HK001" << supervisorCode << true;
    QTest::newRow("a clerk's own code") << "HK002" << clerkCode << false;
    QTest::newRow("the supervisor with a wrong code") << "HK001" << clerkCode << false;
    QTest::newRow("no pass, as an older workstation calls") << "" << "" << false;
}

void TestAccess::rightsAndTheirLogNeedASupervisorsPass()
{
    QFETCH(QString, signedBy);
    QFETCH(QString, code);
    QFETCH(bool, allowed);
    TestDatabase db(TestDatabase::Seed::Demo);
    // The store is built with whatever pass the row gives, including an empty one, so the
    // database's own check decides each outcome.
    const core::UserSettingsStore store(db.connection(), core::SupervisorPass{signedBy, code});
    // A snapshot taken before the save lets a refused save be shown to have written nothing.
    const QString before = db.snapshot();
    try {
        // HK006 gets every right.
        QHash<QString, bool> all;
        for (const char *column : {"SR", "CL", "CR", "RO", "DN", "Cancellation", "CheckList"})
            all.insert(QString::fromLatin1(column), true);
        store.save(QStringLiteral("HK006"), all);
        // Reaching this line means the save went through; in a row that expects a refusal, this
        // fails the test.
        QVERIFY2(allowed, "rights were saved without a supervisor's pass");
        QCOMPARE(store.rightsOf(QStringLiteral("HK006")).text(QStringLiteral("Cancellation")), QStringLiteral("1"));
    } catch (const db::DbError &e) {
        QVERIFY2(!allowed, qPrintable(e.description()));
        QCOMPARE(e.description(), QStringLiteral("Only a supervisor may change users' rights."));
        QVERIFY(db.snapshot() == before);
    }
    try {
        // The log read over a wide date range succeeds only with the supervisor's pass; otherwise
        // it throws the log's own refusal text.
        store.updates(QStringLiteral("01/1/2020"), QStringLiteral("12/31/2030"), QStringLiteral("1"), QString());
        QVERIFY2(allowed, "the log was read without a supervisor's pass");
    } catch (const db::DbError &e) {
        QVERIFY2(!allowed, qPrintable(e.description()));
        QCOMPARE(e.description(), QStringLiteral("Only a supervisor may read the log of users' changes."));
    }
}
