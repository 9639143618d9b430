/*
 * Runs four copies of this test program at once, each told through its environment to save five
 * slips for its own admission into the fixture's data folder. Once all four have ended, the test
 * checks from the tables that no two saves took the same slip number and that every slip is whole.
 */
#include "tst_workstations.h"

#include "ChargeFixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <memory>
#include <vector>

void TestWorkstations::fourProcessesNeverShareASlipNumber()
{
    constexpr int slipsEach = 5;
    ChargeFixture f;
    f.database().seed({"INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName) VALUES ('H0003', 'XAVIER', 'ELA'), "
                       "('H0004', 'WONG', 'TIM')",
                       "INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, RoomID) VALUES "
                       "('T0003', 'H0003', '2026-12-11 09:00:00', 'T01'), ('T0004', 'H0004', '2026-12-11 10:00:00', 'T01')"});
    std::vector<std::unique_ptr<QProcess>> workers;
    // T0001 and T0002 come from the charge fixture; T0003 and T0004 are seeded just above, all
    // four in room T01.
    for (const char *admission : {"T0001", "T0002", "T0003", "T0004"}) {
        auto worker = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The worker opens the same data folder as this test, and the offscreen platform lets it
        // run with no display.
        env.insert("HK_SLIP_WORKER", f.database().folder());
        env.insert("HK_SLIP_ADMISSION", admission);
        env.insert("HK_SLIP_COUNT", QString::number(slipsEach));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        worker->setProcessEnvironment(env);
        worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        worker->start(QCoreApplication::applicationFilePath(), {});
        workers.push_back(std::move(worker));
    }
    for (auto &worker : workers) {
        // Each worker has four minutes; one that hangs fails the test here.
        QVERIFY(worker->waitForFinished(240000));
        // A worker's exit code is read as the number of slips it saved, so 5 is expected from
        // each.
        QCOMPARE(worker->exitCode(), slipsEach);
    }

    const int slips = 4 * slipsEach;
    // Every slip belongs to one admission and holds its two lines, once each.
    QCOMPARE(f.scalar("SELECT count(*) FROM Housekeeping.tbHouseCharges WHERE IDNum LIKE 'T000_'"), QString::number(2 * slips));
    QCOMPARE(f.scalar("SELECT count(DISTINCT CSNumber) FROM Housekeeping.tbHouseCharges WHERE IDNum LIKE 'T000_'"),
             QString::number(slips));
    QCOMPARE(f.scalar("SELECT count(*) FROM (SELECT CSNumber FROM Housekeeping.tbHouseCharges GROUP BY CSNumber "
                      "HAVING count(DISTINCT IDNum) > 1)"),
             QStringLiteral("0"));
    QCOMPARE(f.scalar("SELECT count(*) FROM (SELECT CSNumber FROM Housekeeping.tbHouseCharges WHERE IDNum LIKE 'T000_' "
                      "GROUP BY CSNumber HAVING group_concat(ItemID) NOT IN ('ZS01,ZP01', 'ZP01,ZS01'))"),
             QStringLiteral("0"));
    QCOMPARE(f.scalar("SELECT count(*) FROM Billing.tbBillDailyBill WHERE IDNum LIKE 'T000_'"), QString::number(2 * slips));
    // With 20 slips saved, the counter must end at 147.
    QCOMPARE(f.scalar("SELECT ChargeSlip FROM Housekeeping.tbHouseChargeSlip"), QString::number(127 + slips));
}
