#pragma once

#include "startup/Program.h"

#include <QString>
#include <QStringList>

#include <functional>

#include <sqlite3.h>

#include <QVariant>
#include <map>
#include <vector>

namespace hk::bench {

// A smoke run (HK_BENCH_SMOKE set): every benchmark once, on the smallest hospital and the
// shortest spans, to show that each still runs; its figures mean nothing.
bool smoke();
// How many of `full` (seconds, ticks) a benchmark spends: all of them, or one in `smokeShare`
// in a smoke run.
int span(int full, int smokeShare);

// The large generated hospital, made once and kept between runs (it takes a while); in a smoke
// run a hundredth of it.
QString largeHospitalFolder();

// Program-wide values with HK001 logged in on the large hospital.
struct SignedIn
{
    SignedIn();
    startup::Program p;
    startup::ProgramScope scope;
};

// The statement texts the connection sends while `action` runs.
QStringList recordStatements(const std::function<void()> &action);

// The same SQL run directly on SQLite, the floor of every ratio: one connection with the six
// databases attached, statements prepared once and stepped, values read into variants.
class DirectSqlite
{
public:
    explicit DirectSqlite(const QString &folder);
    ~DirectSqlite();
    sqlite3_stmt *prepare(const char *sql);
    // Steps the statement to its end and returns the rows read.
    std::vector<QVariantList> rows(sqlite3_stmt *st);
    // Runs a statement text as the program sent it (values as literals): a procedure call
    // runs the procedure's body with the arguments bound, other text its SQLite form.
    size_t run(const QString &text);

private:
    sqlite3_stmt *cached(const QString &sql);

    sqlite3 *m_db = nullptr;
    std::vector<sqlite3_stmt *> m_statements;
    std::map<QString, sqlite3_stmt *> m_cache;
};

} // namespace hk::bench
