// The timeline of one room and the station view of a month on the large generated hospital,
// each beside its statements run directly on SQLite.

#include "LargeFixture.h"

#include "rooms/frmRoomTimeline.h"
#include "rooms/frmStationTurnaround.h"
#include "ui/Grid.h"
#include "ui/DateField.h"

#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace hk;
using rooms::frmRoomTimeline;
using rooms::frmStationTurnaround;

namespace {

bench::DirectSqlite &direct()
{
    static bench::DirectSqlite d(bench::largeHospitalFolder());
    return d;
}

// A generated room with a few dozen events over three years.
const QString room = QStringLiteral("10007");

void replayDirect(benchmark::State &state, const QStringList &statements)
{
    for (auto _ : state)
        for (const QString &text : statements)
            benchmark::DoNotOptimize(direct().run(text));
}

void BM_RoomTimeline(benchmark::State &state)
{
    bench::SignedIn in;
    for (auto _ : state) {
        frmRoomTimeline screen(room);
        state.counters["events"] = double(screen.grdTimeline->rows() - 1);
    }
}

void BM_RoomTimeline_Direct(benchmark::State &state)
{
    bench::SignedIn in;
    const QStringList sent = bench::recordStatements([] { frmRoomTimeline screen(room); });
    replayDirect(state, sent);
}

// The station view over the last month.
void viewLastMonth(frmStationTurnaround &screen)
{
    screen.StartDate->setDate(QDate::currentDate().addMonths(-1));
    screen.EndDate->setDate(QDate::currentDate());
    QTest::mouseClick(screen.cmdView, Qt::LeftButton);
}

void BM_StationTurnaround(benchmark::State &state)
{
    bench::SignedIn in;
    frmStationTurnaround screen;
    for (auto _ : state)
        viewLastMonth(screen);
    state.counters["rows"] = double(screen.grdStations->rows() - 1);
}

void BM_StationTurnaround_Direct(benchmark::State &state)
{
    bench::SignedIn in;
    frmStationTurnaround screen;
    const QStringList sent = bench::recordStatements([&screen] { viewLastMonth(screen); });
    replayDirect(state, sent);
}

} // namespace

BENCHMARK(BM_RoomTimeline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomTimeline_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StationTurnaround)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StationTurnaround_Direct)->Unit(benchmark::kMillisecond);
