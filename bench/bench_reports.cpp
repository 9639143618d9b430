// The rooms-cleaned report over a range of about 10,000 cleanings of the large hospital: the
// report's query alone on SQLite, the rows read through the gateway, the first page shown in
// the viewer, the rows read and laid out in pages, and the whole run to a PDF file as the
// viewer's export writes it. Each case after the first gives its time as a multiple of the
// query alone (x_read), so the ratios come from one run.

#include "LargeFixture.h"

#include "reports/Report.h"
#include "reports/ReportRunner.h"
#include "reports/frmReportViewer.h"

#include "db/Connection.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <functional>

#include <benchmark/benchmark.h>

using namespace hk;

namespace {

bench::DirectSqlite &direct()
{
    static bench::DirectSqlite d(bench::largeHospitalFolder());
    return d;
}

// The first and the last day of the earliest days that hold 10,000 cleanings (all of them, in a
// smaller hospital), as the report's prompt sends them.
QStringList reportRange()
{
    static QStringList range;
    if (range.isEmpty()) {
        sqlite3_stmt *first = direct().prepare("SELECT min(DateCleaned) FROM Housekeeping.tbHouseRoomCleaned");
        sqlite3_stmt *last = direct().prepare(
            "SELECT DateCleaned FROM Housekeeping.tbHouseRoomCleaned ORDER BY DateCleaned LIMIT 1 "
            "OFFSET (SELECT min(9999, count(*) - 1) FROM Housekeeping.tbHouseRoomCleaned)");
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

// The time of one run of the query alone, in milliseconds, once its case has run.
double readMs = 0;

// Runs `body` as the case's iterations and gives its time as a multiple of the query alone.
void timed(benchmark::State &state, const std::function<void()> &body)
{
    QElapsedTimer clock;
    qint64 ns = 0;
    for (auto _ : state) {
        clock.start();
        body();
        ns += clock.nsecsElapsed();
    }
    if (readMs > 0)
        state.counters["x_read"] = double(ns) / 1e6 / double(state.iterations()) / readMs;
}

void BM_RoomsCleanedReport_Direct(benchmark::State &state)
{
    const QStringList r = reportRange();
    const QString text = QStringLiteral("Housekeeping..sp_House_RptRoomsCleaned '%1','%2','%3'").arg(r.at(0), r.at(1), r.at(2));
    size_t rows = 0;
    QElapsedTimer clock;
    qint64 ns = 0;
    for (auto _ : state) {
        clock.start();
        benchmark::DoNotOptimize(rows = direct().run(text));
        ns += clock.nsecsElapsed();
    }
    readMs = double(ns) / 1e6 / double(state.iterations());
    state.counters["rows"] = double(rows);
}

// The report's rows read through the gateway, nothing laid out.
void BM_RoomsCleanedReport_Rows(benchmark::State &state)
{
    bench::SignedIn in;
    in.p.programFolder = QStringLiteral(HK_REPORTS_DIR);
    const db::Sql statement = runRoomsCleaned()->statement();
    int rows = 0;
    timed(state, [&] { rows = in.p.connection().open(statement).rowCount(); });
    state.counters["rows"] = rows;
}

// From the report run to its first page painted in a new viewer.
void BM_RoomsCleanedReport_FirstPage(benchmark::State &state)
{
    bench::SignedIn in;
    in.p.programFolder = QStringLiteral(HK_REPORTS_DIR);
    QImage shown(1200, 900, QImage::Format_ARGB32_Premultiplied);
    int pages = 0;
    timed(state, [&] {
        reports::frmReportViewer viewer(runRoomsCleaned());
        viewer.resize(shown.size());
        viewer.render(&shown);
        pages = viewer.pageCount();
    });
    state.counters["pages_shown"] = pages;
}

void BM_RoomsCleanedReport_Pages(benchmark::State &state)
{
    bench::SignedIn in;
    in.p.programFolder = QStringLiteral(HK_REPORTS_DIR);
    int pages = 0;
    timed(state, [&] { pages = runRoomsCleaned()->document().pageCount(); });
    state.counters["pages"] = pages;
}

void BM_RoomsCleanedReport_Pdf(benchmark::State &state)
{
    bench::SignedIn in;
    in.p.programFolder = QStringLiteral(HK_REPORTS_DIR);
    QTemporaryDir dir;
    std::shared_ptr<reports::Report> report;
    timed(state, [&] {
        report = runRoomsCleaned();
        report->exportPdf(dir.filePath(QStringLiteral("RoomsCleaned.pdf")));
    });
    state.counters["rows"] = double(report->document().body().rows().size());
}

} // namespace

BENCHMARK(BM_RoomsCleanedReport_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomsCleanedReport_Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomsCleanedReport_FirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomsCleanedReport_Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomsCleanedReport_Pdf)->Unit(benchmark::kMillisecond);
