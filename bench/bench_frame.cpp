// The frame's start-up, its poll tick and its idle cost. Each screen is set beside a bare Qt
// window (the floor); the poll tick runs on the large generated hospital.

#include "LargeFixture.h"

#include "db/Connection.h"
#include "db/EmbeddedDatabase.h"
#include "mainwindow/MDIHousekeeping.h"
#include "mainwindow/Polling.h"
#include "mainwindow/Main.h"
#include "startup/Program.h"
#include "startup/clsCurrentUser.h"
#include "startup/frmLogin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMainWindow>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <optional>

#include <sys/resource.h>
#include <unistd.h>

using namespace hk;

namespace {

db::DatabaseSettings largeHospital()
{
    db::DatabaseSettings s;
    s.dataFolder = bench::largeHospitalFolder();
    return s;
}

void showAndWait(QWidget &w)
{
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        throw std::runtime_error("window not shown");
}

void BM_ShowBareWindow(benchmark::State &state)
{
    for (auto _ : state) {
        QMainWindow w;
        showAndWait(w);
    }
}

void BM_ShowLogIn(benchmark::State &state)
{
    for (auto _ : state) {
        startup::clsCurrentUser user(largeHospital());
        startup::frmLogin login(user);
        showAndWait(login);
    }
}

// From an accepted log-in to the frame shown: hospital record, search components, the frame
// with its load (rights, setup flag, first polls).
void BM_LogInToFrame(benchmark::State &state)
{
    for (auto _ : state) {
        startup::Program p;
        startup::ProgramScope scope(p);
        p.CurrentUser = std::make_unique<startup::clsCurrentUser>(largeHospital());
        p.CurrentUser->connect(p.CurrentUser->settings(), {});
        state.PauseTiming();
        p.CurrentUser->logIn(QStringLiteral("HK001"), QStringLiteral("1234"));
        state.ResumeTiming();
        // StartUp shows the log-in first; the accepted log-in is already done here.
        auto frame = std::make_unique<mainwindow::MDIHousekeeping>();
        p.mdiArea = frame->mdiArea();
        frame->Load();
        frame->showMaximized();
        if (!QTest::qWaitForWindowExposed(frame.get()))
            throw std::runtime_error("frame not shown");
    }
}

// One second's polls: the activate-room count, the rooms for cleaning, the rights row and the
// pending requests.
void BM_PollTick(benchmark::State &state)
{
    bench::SignedIn in;
    mainwindow::MDIHousekeeping frame;
    for (auto _ : state) {
        frame.Get_Communication();
        frame.polling().PendingRequests();
    }
}

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void idleFor30s(benchmark::State &state)
{
    for (auto _ : state) {
        const double before = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        // A real event loop: QTest::qWait wakes every few milliseconds on its own.
        QEventLoop loop;
        QTimer::singleShot(bench::span(30000, 30), &loop, &QEventLoop::quit);
        loop.exec();
        state.counters["cpu_percent"] = 100.0 * (cpuSeconds() - before) / (wall.elapsed() / 1000.0);
    }
}

// The floor: a bare window left alone as long.
void BM_IdleBareWindow30s(benchmark::State &state)
{
    QMainWindow w;
    w.showMaximized();
    idleFor30s(state);
}

// While it lives, the large hospital's pending nurse requests belong to another department,
// so nothing is pending and the button does not pulse.
class NoPendingRequests
{
public:
    explicit NoPendingRequests(db::Connection &c) : m_c(c) { move(QStringLiteral("HK"), QStringLiteral("HK-BENCH")); }
    ~NoPendingRequests() { move(QStringLiteral("HK-BENCH"), QStringLiteral("HK")); }

private:
    void move(const QString &from, const QString &to)
    {
        m_c.execute(db::Sql(QStringLiteral("Update Station..tbNurseLogbook set DepartmentID = {} "
                                           "where DepartmentID = {} and RequestStatus = 'P'"),
                            {to, from}));
    }
    db::Connection &m_c;
};

// The frame left alone for 30 seconds with its clock and polls running, the pending-requests
// button pulsing (pulse:1) or not (pulse:0): CPU use as a share of one core.
void BM_IdleFrame30s(benchmark::State &state)
{
    bench::SignedIn in;
    std::optional<NoPendingRequests> quiet;
    if (state.range(0) == 0)
        quiet.emplace(in.p.connection());
    mainwindow::MDIHousekeeping frame;
    in.p.mdiArea = frame.mdiArea();
    QSignalSpy firstPolls(&frame.polling(), &mainwindow::Polling::pendingShown);
    frame.Load();
    frame.showMaximized();
    firstPolls.wait(10000);
    if (frame.polling().pulsing() != (state.range(0) != 0)) {
        state.SkipWithError("the pending requests do not give the pulse asked for");
        return;
    }
    idleFor30s(state);
}

// The resident memory of the process, in megabytes.
double residentMB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// The floor of the memory figures: a bare window shown. Run the memory cases by themselves
// (--benchmark_filter=Memory), the bare window first, so that no other case's memory counts.
void BM_MemoryBareWindow(benchmark::State &state)
{
    for (auto _ : state) {
        QMainWindow w;
        w.showMaximized();
        QTest::qWait(500);
        state.counters["resident_MB"] = residentMB();
    }
}

// The frame after a log-in on the large hospital, its first polls shown.
void BM_MemoryLoggedIn(benchmark::State &state)
{
    for (auto _ : state) {
        bench::SignedIn in;
        mainwindow::MDIHousekeeping frame;
        in.p.mdiArea = frame.mdiArea();
        QSignalSpy firstPolls(&frame.polling(), &mainwindow::Polling::pendingShown);
        frame.Load();
        frame.showMaximized();
        firstPolls.wait(10000);
        QTest::qWait(500);
        state.counters["resident_MB"] = residentMB();
    }
}

// Asks for every poll at once and waits for the frame to show what they read. The deadline is
// one timer for all the ticks: a single-shot timer each would live on, unfired, and be counted.
bool pollOnce(mainwindow::MDIHousekeeping &frame, QTimer &deadline)
{
    QEventLoop loop;
    QObject::connect(&frame.polling(), &mainwindow::Polling::pendingShown, &loop, &QEventLoop::quit);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    deadline.start(10000);
    frame.polling().ask(mainwindow::PollWorker::Rooms | mainwindow::PollWorker::Pending);
    const bool shown = loop.exec() == 0;
    deadline.stop();
    return shown;
}

// An hour of polls: 3,600 ticks in which every poll runs on the polls' thread and the frame
// shows what it read. What the frame holds must not grow.
void BM_MemoryPollHour(benchmark::State &state)
{
    for (auto _ : state) {
        bench::SignedIn in;
        mainwindow::MDIHousekeeping frame;
        in.p.mdiArea = frame.mdiArea();
        frame.Load();
        frame.showMaximized();
        QTimer deadline;
        deadline.setSingleShot(true);
        // A first round, so that what is made once (statements, caches) is in every figure.
        for (int tick = 0; tick < bench::span(300, 100); ++tick)
            pollOnce(frame, deadline);
        state.counters["resident_0_MB"] = residentMB();
        const int hour = bench::span(3600, 300);
        for (int tick = 1; tick <= hour; ++tick) {
            if (!pollOnce(frame, deadline)) {
                state.SkipWithError("a poll did not come back");
                return;
            }
            if (tick % (hour / 3) == 0)
                state.counters[QStringLiteral("resident_%1_MB").arg(tick).toStdString()] = residentMB();
        }
    }
}

} // namespace

BENCHMARK(BM_MemoryBareWindow)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MemoryLoggedIn)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MemoryPollHour)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ShowBareWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowLogIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogInToFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PollTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleBareWindow30s)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_IdleFrame30s)->ArgName("pulse")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
