// The rooms-cleaned report over a range of about 10,000 cleanings of the large hospital: the
// report's query alone on SQLite, the rows read and laid out in pages, and the whole run to a
// PDF file as the viewer's export writes it.

#include "LargeFixture.h"

#include "reports/Report.h"
#include "reports/ReportRunner.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace hk;

namespace {

bench::DirectSqlite &direct()
{
    static bench::DirectSqlite d(bench::largeHospitalFolder());
    return d;
}

// The first and the last day of the earliest days that hold 10,000 cleanings, as the
// report's prompt sends them.
QStringList reportRange()
{
    static QStringList range;
    if (range.isEmpty()) {
        sqlite3_stmt *first = direct().prepare("SELECT min(DateCleaned) FROM Housekeeping.tbHouseRoomCleaned");
        sqlite3_stmt *last = direct().prepare(
            "SELECT DateCleaned FROM Housekeeping.tbHouseRoomCleaned ORDER BY DateCleaned LIMIT 1 OFFSET 9999");
        auto dayOf = [](sqlite3_stmt *st) {
            const QDate d = QDate::fromString(direct().rows(st).at(0).at(0).toString().left(10), Qt::ISODate);
            return d.toString(QStringLiteral("MM/dd/yyyy"));
        };
        range = {QStringLiteral("2"), dayOf(first), dayOf(last)};
    }
    return range;
}

std::shared_ptr<reports::Report> runRoomsCleaned()
{
    return reports::RunReport(startup::program().programFolder + QStringLiteral("\\Reports\\RoomsCleaned.rpt"), reportRange());
}

void BM_RoomsCleanedReport_Direct(benchmark::State &state)
{
    const QStringList r = reportRange();
    const QString text = QStringLiteral("Housekeeping..sp_House_RptRoomsCleaned '%1','%2','%3'").arg(r.at(0), r.at(1), r.at(2));
    size_t rows = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(rows = direct().run(text));
    state.counters["rows"] = double(rows);
}

void BM_RoomsCleanedReport_Pages(benchmark::State &state)
{
    bench::SignedIn in;
    in.p.programFolder = QStringLiteral(HK_REPORTS_DIR);
    int pages = 0;
    for (auto _ : state) {
        pages = runRoomsCleaned()->document().pageCount();
    }
    state.counters["pages"] = pages;
}

void BM_RoomsCleanedReport_Pdf(benchmark::State &state)
{
    bench::SignedIn in;
    in.p.programFolder = QStringLiteral(HK_REPORTS_DIR);
    QTemporaryDir dir;
    std::shared_ptr<reports::Report> report;
    for (auto _ : state) {
        report = runRoomsCleaned();
        report->exportPdf(dir.filePath(QStringLiteral("RoomsCleaned.pdf")));
    }
    state.counters["rows"] = double(report->document().body().rows().size());
}

} // namespace

BENCHMARK(BM_RoomsCleanedReport_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomsCleanedReport_Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomsCleanedReport_Pdf)->Unit(benchmark::kMillisecond);
