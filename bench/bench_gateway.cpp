// Gateway overhead: the same SQL through the program's gateway and directly on SQLite, on the
// large generated hospital. Report the ratio of each pair (aim: 1.3 or less).

#include "LargeFixture.h"

#include "db/Connection.h"
#include "db/EmbeddedDatabase.h"

#include <benchmark/benchmark.h>

using namespace hk;

namespace {

// The one-row procedure: the nurse-requests count that the frame polls every second.
const char *const pendingBody = "SELECT count(*) AS TotalPending FROM Station.tbNurseLogbook AS n "
                                "JOIN PATIENT_DATA.tbPatient AS p ON p.IDNum = n.IDNum "
                                "WHERE n.DepartmentID = 'HK' AND n.RequestStatus = 'P' AND p.DcrDate IS NULL";

// This is server-dialect text with a {} placeholder, run through the gateway. selectSqlite is the
// same query in SQLite form: ? binds the value, LIMIT replaces TOP, the NOLOCK hint is dropped and
// single dots separate database and table.
const char *const selectServer = "Select TOP 1000 p.IDNum, m.LastName, m.FirstName, m.MiddleName, p.RoomID, p.AdmDate "
                                 "from PATIENT_DATA..tbPatient p WITH (NOLOCK) "
                                 "inner join PATIENT_DATA..tbMaster m on m.HospNum = p.HospNum "
                                 "where p.AdmDate >= {} order by p.AdmDate";
const char *const selectSqlite = "Select p.IDNum, m.LastName, m.FirstName, m.MiddleName, p.RoomID, p.AdmDate "
                                 "from PATIENT_DATA.tbPatient p "
                                 "inner join PATIENT_DATA.tbMaster m on m.HospNum = p.HospNum "
                                 "where p.AdmDate >= ? order by p.AdmDate LIMIT 1000";

// Made on first use and kept for the whole process, so opening the hospital is not counted in any
// timed loop.
db::Connection &gateway()
{
    static db::Connection c(std::make_unique<db::EmbeddedDatabase>(bench::largeHospitalFolder()));
    return c;
}

bench::DirectSqlite &direct()
{
    static bench::DirectSqlite d(bench::largeHospitalFolder());
    return d;
}

void BM_ProcedureCall_Gateway(benchmark::State &state)
{
    auto &c = gateway();
    for (auto _ : state)
        benchmark::DoNotOptimize(c.open(db::Sql("Housekeeping..sp_Housekeeping_CheckPending")).rowCount());
}

void BM_ProcedureCall_Direct(benchmark::State &state)
{
    // Prepared once outside the loop; rows() resets the statement after each pass, so every
    // iteration steps it from the start.
    sqlite3_stmt *st = direct().prepare(pendingBody);
    for (auto _ : state)
        benchmark::DoNotOptimize(direct().rows(st).size());
}

void BM_Select1000_Gateway(benchmark::State &state)
{
    auto &c = gateway();
    for (auto _ : state)
        benchmark::DoNotOptimize(c.open(db::Sql(selectServer, {"2000-01-01"})).rowCount());
}

void BM_Select1000_Direct(benchmark::State &state)
{
    sqlite3_stmt *st = direct().prepare(selectSqlite);
    for (auto _ : state) {
        // Bound again on every pass; SQLITE_STATIC suits a string literal, which outlives the
        // statement.
        sqlite3_bind_text(st, 1, "2000-01-01", -1, SQLITE_STATIC);
        benchmark::DoNotOptimize(direct().rows(st).size());
    }
}

// Opening the embedded hospital: attach the six files, check them, register the functions.
void BM_OpenEmbeddedDatabase(benchmark::State &state)
{
    const QString folder = bench::largeHospitalFolder();
    for (auto _ : state) {
        // The database is destroyed at the end of each loop body, so every iteration times both
        // opening and closing.
        db::EmbeddedDatabase database(folder);
        benchmark::DoNotOptimize(&database);
    }
}

} // namespace

// No unit is given, so these two cases report in the library's default of nanoseconds.
BENCHMARK(BM_ProcedureCall_Gateway);
BENCHMARK(BM_ProcedureCall_Direct);
BENCHMARK(BM_Select1000_Gateway)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Select1000_Direct)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenEmbeddedDatabase)->Unit(benchmark::kMicrosecond);
