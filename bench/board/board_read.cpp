// The ward board's read on a large generated hospital, beside the time to read every row of the
// rooms table once through the same gateway in the same run: the board's read should take at
// most 50 ms at 9,096 rooms and at most five times the rooms table; the whole read, which also
// makes the board's rooms of its rows, is shown beside it. Also the round in which
// nothing was written, which asks only for the data version. The hospital is generated once into
// the temporary folder and kept between runs.
//
//   cmake --build build --target hk_board_read && build/bench/hk_board_read [scale] [runs]
//   (scale 3 = 9,096 rooms, the default; 1 = 3,096)

#include "db/Connection.h"
#include "db/EmbeddedDatabase.h"
#include "db/LargeHospital.h"
#include "core/RoomBoard.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

using namespace hk;

namespace {

struct Figure
{
    double median = 0;
    double best = 0;
    double cpu = 0; // the median of the processor time the thread spent, which other loads on
                    // the machine do not lengthen
};

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

Figure timed(int runs, const std::function<void()> &step)
{
    step(); // the first run fills the caches, as every later read of the reader finds them
    std::vector<double> ms;
    std::vector<double> cpu;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        const double cpuBefore = threadCpuMs();
        clock.start();
        step();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        cpu.push_back(threadCpuMs() - cpuBefore);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    return {ms.at(ms.size() / 2), ms.front(), cpu.at(cpu.size() / 2)};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const double scale = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 3.0;
    const int runs = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 21;
    if (scale <= 0 || runs < 1) {
        out << "usage: hk_board_read [scale] [runs]\n";
        return 2;
    }
    const QString folder = QDir::tempPath() + QStringLiteral("/hk-bench-board-x%1").arg(scale);
    const QString done = folder + QStringLiteral("/.generated");
    if (!QFile::exists(done)) {
        out << "Generating the large hospital at scale " << scale << " in " << folder << " (once)...\n";
        out.flush();
        QDir(folder).removeRecursively();
        db::EmbeddedDatabase database(folder);
        db::LargeHospital::scaled(scale).generate(database);
        QFile(done).open(QIODevice::WriteOnly);
    }

    db::Connection connection(std::make_unique<db::EmbeddedDatabase>(folder));
    const int rooms = connection.open(db::Sql(QStringLiteral("SELECT count(*) AS n FROM Build_File..tbCoRoom"))).value(0).toInt();
    int boardRooms = 0;
    const Figure table = timed(runs, [&] {
        db::ResultSet rs = connection.open(db::Sql(QStringLiteral("SELECT * FROM Build_File..tbCoRoom")), db::OpenMode::Read);
        rs.close();
    });
    const Figure procedure = timed(runs, [&] {
        db::ResultSet rs = connection.open(core::RoomBoard::roomsStatement(), db::OpenMode::Read);
        rs.close();
    });
    const Figure board = timed(runs, [&] { boardRooms = int(core::RoomBoard(connection).rooms().size()); });
    const Figure unchanged = timed(runs, [&] { (void)connection.dataVersion(); });

    out << rooms << " rooms (" << boardRooms << " on the board), " << runs << " runs each, milliseconds:\n";
    const auto line = [&out](const QString &what, const Figure &f) {
        out << QStringLiteral("  %1 %2 median, %3 best, %4 processor\n")
                   .arg(what, -44)
                   .arg(f.median, 8, 'f', 2)
                   .arg(f.best, 8, 'f', 2)
                   .arg(f.cpu, 8, 'f', 2);
    };
    line(QStringLiteral("every row of the rooms table"), table);
    line(QStringLiteral("the board's procedure (sp_House_RoomBoard)"), procedure);
    line(QStringLiteral("the board's read (RoomBoard::rooms)"), board);
    line(QStringLiteral("a round without a write (data version)"), unchanged);
    // The goal is the procedure's; the read adds the making of the board's rooms from its rows.
    out << QStringLiteral("  board's procedure / rooms table: %1x median, %2x best, %3x processor (goal: at most 5x); "
                          "the procedure %4 50 ms at its median\n")
               .arg(procedure.median / table.median, 0, 'f', 1)
               .arg(procedure.best / table.best, 0, 'f', 1)
               .arg(procedure.cpu / table.cpu, 0, 'f', 1)
               .arg(procedure.median <= 50 ? QStringLiteral("within") : QStringLiteral("OVER"));
    out << QStringLiteral("  board's read / rooms table: %1x median, %2x best\n")
               .arg(board.median / table.median, 0, 'f', 1)
               .arg(board.best / table.best, 0, 'f', 1);
    return 0;
}
