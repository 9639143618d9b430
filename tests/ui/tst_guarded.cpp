/*
 * Tests GuardedProcedure and unguarded, using MsgBoxScript to record message boxes instead of
 * showing them. A guarded procedure runs each step under a line number. When a step throws a
 * DbError or a standard exception, the test expects one "Application Error" box: the description,
 * CRLF, the procedure's location, then "at line" and the number. The steps after it still run.
 * With its own report callable, the procedure passes the description and line to that callable and
 * shows no box. unguarded stops at the first failure and shows only the description. An exception
 * left by a queued slot is shown too, and the event loop keeps going.
 */
#include "tst_guarded.h"

#include "db/DbError.h"
#include "ui/GuardedProcedure.h"
#include "ui/MsgBox.h"

#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace hk::ui;
using hk::db::DbError;

namespace {

// Ends with a space so that report() can append "at line N" straight after it, as the literal in
// reportsAnyStandardException shows.
const QString location = QStringLiteral("in prjHousekeeping.Module1.Load_HouseKeepingSetup ");

QString report(const QString &description, int line)
{
    return description + QStringLiteral("\r\n") + location + QStringLiteral("at line ") + QString::number(line);
}

// Throws the same DbError type the steps use, but from a called function rather than a throw
// written in the lambda body.
void fail(const QString &description)
{
    throw DbError(description);
}

} // namespace

// "failing" lists the step lines whose body throws; "boxes" lists the texts expected, one per
// failing line, in step order.
void TestGuarded::reportsFailureAndCarriesOn_data()
{
    QTest::addColumn<QList<int>>("failing");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("none") << QList<int>{} << QStringList{};
    QTest::newRow("the open") << QList<int>{112} << QStringList{report("desc", 112)};
    QTest::newRow("first line") << QList<int>{100} << QStringList{report("desc", 100)};
    // A failure does not end the procedure, so all three failing lines are reported.
    QTest::newRow("several, one box each") << QList<int>{112, 118, 120}
                                           << QStringList{report("desc", 112), report("desc", 118), report("desc", 120)};
}

void TestGuarded::reportsFailureAndCarriesOn()
{
    QFETCH(QList<int>, failing);
    QFETCH(QStringList, boxes);
    // Boxes are recorded only while this object lives.
    MsgBoxScript script;
    QList<int> finished;
    GuardedProcedure p(location);
    for (int line : {100, 102, 104, 106, 108, 110, 112, 118, 120}) {
        // The body captures the loop's line by reference, so it relies on step running it before
        // the next pass.
        p.step(line, [&] {
            if (failing.contains(line))
                throw DbError(QStringLiteral("desc"));
            finished << line;
        });
    }
    QCOMPARE(script.texts(), boxes);
    for (const MsgBoxScript::Box &box : script.shown()) {
        QCOMPARE(box.title, QStringLiteral("Application Error"));
        QCOMPARE(box.icon, MsgIcon::Exclamation);
        QCOMPARE(box.buttons, MsgButtons::OK);
    }
    // Expected are the lines that did not throw, in step order; for failing {112, 118, 120} that
    // leaves 100 to 110.
    QList<int> expected{100, 102, 104, 106, 108, 110, 112, 118, 120};
    for (int line : failing)
        expected.removeOne(line);
    QCOMPARE(finished, expected);
}

void TestGuarded::condition_data()
{
    QTest::addColumn<int>("outcome"); // 1 holds, 0 does not, -1 fails to evaluate
    QTest::addColumn<bool>("guardedRan");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("holds") << 1 << true << QStringList{};
    QTest::newRow("does not hold") << 0 << false << QStringList{};
    // A condition that throws is reported under its own line, 114. The guarded step at 116 still
    // runs, so a failed test() counts as holding.
    QTest::newRow("fails: the guarded steps come next")
        << -1 << true << QStringList{report("Operation is not allowed when the object is closed.", 114)};
}

void TestGuarded::condition()
{
    QFETCH(int, outcome);
    QFETCH(bool, guardedRan);
    QFETCH(QStringList, boxes);
    MsgBoxScript script;
    bool ran = false;
    bool after = false;
    GuardedProcedure p(location);
    if (p.test(114, [&] {
            if (outcome < 0)
                throw DbError(QStringLiteral("Operation is not allowed when the object is closed."));
            return outcome == 1;
        }))
        p.step(116, [&] { ran = true; });
    // Step 118 sits outside the if, so it must run in every row.
    p.step(118, [&] { after = true; });
    QCOMPARE(ran, guardedRan);
    QVERIFY(after);
    QCOMPARE(script.texts(), boxes);
}

// The text comes from what() of a std::exception, combined with the location given to the
// constructor.
void TestGuarded::reportsAnyStandardException()
{
    MsgBoxScript script;
    GuardedProcedure p(QStringLiteral("in prjHousekeeping.frmLinenCharge.flgQuery_Click "));
    p.step(10, [] { throw std::out_of_range("Subscript out of range"); });
    QCOMPARE(script.texts(),
             QStringList{"Subscript out of range\r\nin prjHousekeeping.frmLinenCharge.flgQuery_Click at line 10"});
}

// The callable gets the bare description and line; the test joins them, so "Timeout expired" at 7
// becomes "Timeout expired7".
void TestGuarded::ownReportGetsDescriptionAndLine()
{
    MsgBoxScript script;
    QStringList reports;
    GuardedProcedure p([&](const QString &description, int line) { reports << description + QString::number(line); });
    p.step(5, [] { throw DbError(QStringLiteral("Invalid column name 'x'.")); });
    p.step(6, [] {});
    p.step(7, [] { throw DbError(QStringLiteral("Timeout expired")); });
    QCOMPARE(reports, (QStringList{"Invalid column name 'x'.5", "Timeout expired7"}));
    // Step 7 is both the last step run and the last to fail.
    QCOMPARE(p.lastLine(), 7);
    QVERIFY(script.shown().isEmpty());
}

// unguarded returns false on a throw. Its box shows the description alone, with no location or
// line, under the title "Housekeeping".
void TestGuarded::unguardedEndsAtFailure()
{
    MsgBoxScript script;
    bool after = false;
    QVERIFY(!unguarded([&] {
        fail(QStringLiteral("Could not find stored procedure 'sp_X'."));
        after = true;
    }));
    QVERIFY(!after);
    QCOMPARE(script.texts(), QStringList{"Could not find stored procedure 'sp_X'."});
    QCOMPARE(script.shown().constFirst().title, QStringLiteral("Housekeeping"));
    QCOMPARE(script.shown().constFirst().buttons, MsgButtons::OK);
}

void TestGuarded::unguardedRunsToItsEnd()
{
    MsgBoxScript script;
    bool ran = false;
    // unguarded returns true when the body runs to its end.
    QVERIFY(unguarded([&] { ran = true; }));
    QVERIFY(ran);
    QVERIFY(script.shown().isEmpty());
}

// QTRY_VERIFY spins the event loop until the 5 ms timer fires. Its firing proves the loop survived
// both throwing slots; their two boxes must appear in queue order.
void TestGuarded::failureLeftBySlotIsShownAndTheProgramRuns()
{
    MsgBoxScript boxes;
    QObject sender;
    // The lambdas run later, from the event loop, with sender as their context object.
    QTimer::singleShot(0, &sender, [] { throw DbError(QStringLiteral("Subscript out of range")); });
    QTimer::singleShot(0, &sender, [] { throw std::out_of_range("Invalid Col value"); });
    bool ranOn = false;
    QTimer::singleShot(5, &sender, [&] { ranOn = true; });
    QTRY_VERIFY(ranOn);
    QCOMPARE(boxes.texts(), (QStringList{"Subscript out of range", "Invalid Col value"}));
    QCOMPARE(boxes.shown().first().title, QStringLiteral("Application Error"));
    QCOMPARE(boxes.shown().first().icon, MsgIcon::Exclamation);
}
