// The room screens on the large generated hospital, each beside the same statements run
// directly on SQLite: the status update screen's tree, a station click filling the room grid,
// each tab of the status board, and one status save (its sign-off left out).

#include "LargeFixture.h"

#include "db/Connection.h"
#include "rooms/frmRoomStatus.h"
#include "rooms/frmUpdateRoomStatus.h"
#include "support/TestProgram.h"
#include "ui/MsgBox.h"
#include "ui/DateField.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

using namespace hk;
using rooms::frmRoomStatus;
using rooms::frmUpdateRoomStatus;

namespace {

// One direct connection for the process, made on first use, so its opening is not timed.
bench::DirectSqlite &direct()
{
    static bench::DirectSqlite d(bench::largeHospitalFolder());
    return d;
}

// Each iteration replays every recorded statement, in recorded order.
void replayDirect(benchmark::State &state, const QStringList &statements)
{
    for (auto _ : state)
        for (const QString &text : statements)
            benchmark::DoNotOptimize(direct().run(text));
}

void discard(QWidget *screen)
{
    screen->close();
    // Sending the pending DeferredDelete events at once carries out any deletion the close posted,
    // before the next step runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void openUpdateScreen() { frmUpdateRoomStatus::instance(nullptr); }

QTreeWidgetItem *firstStation(QTreeWidget *tree)
{
    // A "*" wildcard with MatchRecursive collects the items at every depth of the tree.
    const auto found = tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
    for (QTreeWidgetItem *item : found)
        if (item->parent() && item->parent()->parent() && item->childCount() == 0)
            return item;
    throw std::runtime_error("no station in the tree");
}

void clickStation(frmUpdateRoomStatus *f)
{
    // Emitting itemClicked directly runs the screen's click handling without mouse events or
    // widget geometry.
    emit f->tvTreeView->itemClicked(firstStation(f->tvTreeView), 0);
}

void BM_UpdateRoomStatusOpen(benchmark::State &state)
{
    bench::SignedIn in;
    for (auto _ : state) {
        // Only the opening is timed; the discard runs with the timer paused, so each iteration
        // opens a fresh screen.
        openUpdateScreen();
        state.PauseTiming();
        discard(frmUpdateRoomStatus::instance());
        state.ResumeTiming();
    }
}

void BM_UpdateRoomStatusOpen_Direct(benchmark::State &state)
{
    bench::SignedIn in;
    // Recorded on one opening; that screen is then discarded before the replay loop starts.
    const QStringList sent = bench::recordStatements(openUpdateScreen);
    discard(frmUpdateRoomStatus::instance());
    replayDirect(state, sent);
}

void BM_StationClick(benchmark::State &state)
{
    bench::SignedIn in;
    frmUpdateRoomStatus *f = frmUpdateRoomStatus::instance();
    // The same screen and the same station are clicked on every iteration.
    for (auto _ : state)
        clickStation(f);
    discard(f);
}

void BM_StationClick_Direct(benchmark::State &state)
{
    bench::SignedIn in;
    frmUpdateRoomStatus *f = frmUpdateRoomStatus::instance();
    const QStringList sent = bench::recordStatements([f] { clickStation(f); });
    discard(f);
    replayDirect(state, sent);
}

void BM_BoardTab(benchmark::State &state)
{
    bench::SignedIn in;
    auto *board = new frmRoomStatus;
    const int tab = int(state.range(0));
    for (auto _ : state) {
        // Turning to a tab loads its list; the board opens on the first one.
        state.PauseTiming();
        // For tab 0 the other tab is 1, and for tabs 1 to 3 it is 0, so the timed change below is
        // always a real switch.
        board->SSTab1->setCurrentIndex(tab == 0 ? 1 : 0);
        state.ResumeTiming();
        board->SSTab1->setCurrentIndex(tab);
    }
    discard(board);
}

void BM_BoardTab_Direct(benchmark::State &state)
{
    bench::SignedIn in;
    auto *board = new frmRoomStatus;
    const int tab = int(state.range(0));
    // Primed the same way as the gateway case, so the recording holds the statements of a real
    // switch to tab.
    board->SSTab1->setCurrentIndex(tab == 0 ? 1 : 0);
    const QStringList sent = bench::recordStatements([&] { board->SSTab1->setCurrentIndex(tab); });
    discard(board);
    replayDirect(state, sent);
}

// One save of an out-of-order period, recorded once through the screen; the sign-off's own
// statement is left out of both sides.
QStringList statusSave()
{
    ui::MsgBoxScript boxes;
    frmUpdateRoomStatus *f = frmUpdateRoomStatus::instance();
    QString room = startup::program().connection().open(db::Sql("Select TOP 1 RoomID from Build_File..tbCoRoom where Status = 'A'")).text("RoomID");
    f->txtRoom->setText(room);
    QTest::keyClick(f->txtRoom, Qt::Key_Return);
    // The remark and status must be set before the save click that is recorded below.
    f->optRoomStatus[frmUpdateRoomStatus::OutOfOrder]->click();
    f->txtRemarks->setText(QStringLiteral("Leaking faucet"));
    test::answerSignOff(QStringLiteral("HK001"), QStringLiteral("1234"));
    QStringList sent = bench::recordStatements([f] { f->cmdOptions[frmUpdateRoomStatus::Save]->click(); });
    discard(f);
    // Matched by substring, so every statement that names the access check is removed.
    sent.removeIf([](const QString &s) { return s.contains(QLatin1String("sp_Check_User_Department_Access")); });
    return sent;
}

void BM_StatusSave_Gateway(benchmark::State &state)
{
    bench::SignedIn in;
    const QStringList sent = statusSave();
    db::Connection &c = startup::program().connection();
    // The statements run one by one with no transaction around them, as in the direct replay
    // below.
    for (auto _ : state)
        for (const QString &text : sent)
            benchmark::DoNotOptimize(c.open(db::Sql(text)).columnCount());
    // Set after the loop, from the length of the recorded list.
    state.counters["statements"] = double(sent.size());
}

void BM_StatusSave_Direct(benchmark::State &state)
{
    bench::SignedIn in;
    // The save is recorded again here, on its own screen instance, rather than reusing the gateway
    // case's recording.
    replayDirect(state, statusSave());
}

} // namespace

BENCHMARK(BM_UpdateRoomStatusOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateRoomStatusOpen_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StationClick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StationClick_Direct)->Unit(benchmark::kMillisecond);
// DenseRange(0, 3) makes four cases, one for each tab index from 0 to 3.
BENCHMARK(BM_BoardTab)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardTab_Direct)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatusSave_Gateway)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatusSave_Direct)->Unit(benchmark::kMillisecond);
