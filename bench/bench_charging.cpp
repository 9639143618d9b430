// The road of a charge on the large generated hospital, each beside the same statements run
// directly on SQLite: the patient list with a station filter and a last-name search, and the
// save of a 20-line charge slip (its sign-off left out of both sides).

#include "LargeFixture.h"

#include "charging/frmLinenCharge.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "patients/frmList.h"
#include "support/TestProgram.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"
#include "ui/TreeNodes.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

using namespace hk;
using charging::frmLinenCharge;
using patients::frmList;

namespace {

bench::DirectSqlite &direct()
{
    static bench::DirectSqlite d(bench::largeHospitalFolder());
    return d;
}

// A patient list narrowed to the first station, with a last name typed.
std::unique_ptr<frmList> filteredList()
{
    auto list = std::make_unique<frmList>();
    QTreeWidgetItem *station = ui::TreeNodes::of(list->tvTreeView)->find(QStringLiteral("B"))->child(0);
    emit list->tvTreeView->itemClicked(station, 0);
    list->txtSearch->setText(QStringLiteral("SAN"));
    return list;
}

void BM_PatientListSearch(benchmark::State &state)
{
    bench::SignedIn in;
    const auto list = filteredList();
    state.counters["rows"] = double(list->grdPatient->rows() - 1);
    for (auto _ : state)
        QTest::keyClick(list->txtSearch, Qt::Key_Return);
}

void BM_PatientListSearch_Direct(benchmark::State &state)
{
    bench::SignedIn in;
    const auto list = filteredList();
    const QStringList sent = bench::recordStatements([&] { QTest::keyClick(list->txtSearch, Qt::Key_Return); });
    for (auto _ : state)
        for (const QString &text : sent)
            benchmark::DoNotOptimize(direct().run(text));
}

// One save of a slip of 20 lines for an admitted patient, recorded once through the screen.
QStringList slipSave()
{
    ui::MsgBoxScript boxes;
    db::Connection &c = startup::program().connection();
    // A patient who may be charged: admitted, with no discharge notice waiting for billing.
    const QString admission =
        c.open(db::Sql("Select TOP 1 p.IDNum from PATIENT_DATA..tbPatient p where p.DcrDate is null and not exists "
                       "(select 1 from STATION..tbNurseDischargeNotice n where n.IDNum = p.IDNum and n.BilledDate is null) "
                       "order by p.IDNum"))
            .text("IDNum");
    QStringList items;
    for (db::ResultSet rs = c.open(db::Sql("Select TOP 20 ItemID from Housekeeping..tbHouseItems where Status = 'A' "
                                           "and ItemType <> 'B' order by ItemID"));
         !rs.eof(); rs.moveNext())
        items << rs.text("ItemID");
    frmLinenCharge slip(nullptr, admission);
    slip.show();
    for (const QString &item : items) {
        for (const QString &text : {item, QStringLiteral("1")}) {
            slip.txtEnter->setText(text);
            QTest::keyClick(slip.txtEnter, Qt::Key_Return);
        }
    }
    test::answerSignOff(QStringLiteral("HK001"), QStringLiteral("1234"));
    QStringList sent = bench::recordStatements([&] { slip.cmdSave->click(); });
    sent.removeIf([](const QString &s) { return s.contains(QLatin1String("sp_Check_User_Department_Access")); });
    return sent;
}

void BM_SlipSave20_Gateway(benchmark::State &state)
{
    bench::SignedIn in;
    const QStringList sent = slipSave();
    db::Connection &c = startup::program().connection();
    for (auto _ : state) {
        db::Transaction tx(c);
        for (const QString &text : sent)
            benchmark::DoNotOptimize(c.open(db::Sql(text)).columnCount());
        tx.commit();
    }
    state.counters["statements"] = double(sent.size());
}

void BM_SlipSave20_Direct(benchmark::State &state)
{
    bench::SignedIn in;
    const QStringList sent = slipSave();
    for (auto _ : state) {
        direct().run(QStringLiteral("BEGIN IMMEDIATE"));
        for (const QString &text : sent)
            benchmark::DoNotOptimize(direct().run(text));
        direct().run(QStringLiteral("COMMIT"));
    }
}

} // namespace

BENCHMARK(BM_PatientListSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatientListSearch_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlipSave20_Gateway)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlipSave20_Direct)->Unit(benchmark::kMillisecond);
