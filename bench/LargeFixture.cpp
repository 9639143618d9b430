/*
 * Provides the shared setup for the benchmarks: a generated hospital folder built once for each
 * kind of run, a signed-in program over it, a recorder of the statements the connection sends, and
 * DirectSqlite, which replays those statement texts on a bare SQLite connection. A typical case
 * builds SignedIn, records a screen action with recordStatements, then passes each recorded text
 * to DirectSqlite::run. The hospital folder must exist before DirectSqlite attaches its files.
 * DirectSqlite keeps every statement it prepares and finalizes them all before it closes its
 * connection.
 */
#include "LargeFixture.h"

#include "db/Connection.h"
#include "db/EmbeddedDatabase.h"
#include "startup/clsCurrentUser.h"
#include "startup/clsPatientSearch.h"
#include "db/LargeHospital.h"

#include "db/SqlFunctions.h"
#include "db/SqliteDialect.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace hk::bench {

bool smoke() { return qEnvironmentVariableIsSet("HK_BENCH_SMOKE"); }

// With smokeShare 30, a full 30000 becomes 1000 in a smoke run; qMax keeps the result at 1 or more
// when full is smaller than smokeShare.
int span(int full, int smokeShare) { return smoke() ? qMax(1, full / smokeShare) : full; }

QString largeHospitalFolder()
{
    // Smoke and full runs use separate folders, so a smoke run does not replace the full hospital.
    const QString folder = QDir::tempPath() + (smoke() ? QStringLiteral("/hk-bench-smoke") : QStringLiteral("/hk-bench-large"));
    const QString done = folder + QStringLiteral("/.generated");
    // The marker is written only after generate returns, so a run that stops partway leaves no
    // marker, and the next run wipes the folder and generates it again.
    if (!QFile::exists(done)) {
        QDir(folder).removeRecursively();
        db::EmbeddedDatabase database(folder);
        db::LargeHospital::scaled(smoke() ? 0.01 : 1).generate(database);
        QFile(done).open(QIODevice::WriteOnly);
    }
    return folder;
}

// p is declared before scope in SignedIn, so p is constructed first and scope is given a live
// Program; the body then fills p in.
SignedIn::SignedIn() : scope(p)
{
    db::DatabaseSettings settings;
    settings.dataFolder = largeHospitalFolder();
    p.CurrentUser = std::make_unique<startup::clsCurrentUser>(settings);
    // Connect comes before logIn, and InitConnection below takes the connection opened here.
    p.CurrentUser->connect(settings, {});
    p.CurrentUser->logIn(QStringLiteral("HK001"), QStringLiteral("1234"));
    p.UserEmployeeCode = QStringLiteral("HK001");
    p.PatientSearch = std::make_unique<startup::clsPatientSearch>();
    QString server;
    p.PatientSearch->InitConnection(p.CurrentUser->sqlconnection(), server);
    p.PatientClass = p.PatientSearch->patientclass();
}

QStringList recordStatements(const std::function<void()> &action)
{
    QStringList sent;
    const auto watch = QObject::connect(&startup::program().connection(), &db::Connection::statementSent,
                                        [&sent](const QString &text) { sent << text; });
    action();
    QObject::disconnect(watch);
    return sent;
}

DirectSqlite::DirectSqlite(const QString &folder)
{
    // The main database is in memory, and each file is attached under its own name, so statements
    // address tables as Database.table.
    sqlite3_open(":memory:", &m_db);
    for (const QString &name : db::EmbeddedDatabase::databaseNames()) {
        const QByteArray sql = QStringLiteral("ATTACH '%1/%2.db' AS %2").arg(folder, name).toUtf8();
        if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    // Registers the program's SQL functions on this connection so that statements calling them
    // also run here.
    db::registerSqlFunctions(m_db);
}

DirectSqlite::~DirectSqlite()
{
    // Every statement is finalized before the close.
    for (sqlite3_stmt *st : m_statements)
        sqlite3_finalize(st);
    sqlite3_close(m_db);
}

sqlite3_stmt *DirectSqlite::prepare(const char *sql)
{
    sqlite3_stmt *st = nullptr;
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be kept and reused. Only the first
    // statement in sql is compiled. Any failure throws with SQLite's message.
    if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_db));
    // Kept for the destructor to finalize, so callers must not finalize it themselves.
    m_statements.push_back(st);
    return st;
}

std::vector<QVariantList> DirectSqlite::rows(sqlite3_stmt *st)
{
    std::vector<QVariantList> out;
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                row << qlonglong(sqlite3_column_int64(st, i));
                break;
            case SQLITE_FLOAT:
                row << sqlite3_column_double(st, i);
                break;
            case SQLITE_NULL:
                row << QVariant();
                break;
            // Text and blobs both end up here and are read as UTF-8 using their byte length.
            default:
                row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)),
                                         sqlite3_column_bytes(st, i));
            }
        }
        out.push_back(std::move(row));
    }
    // The reset makes the statement ready to step again and keeps its bindings; the benchmark
    // loops rely on this to reuse one statement.
    sqlite3_reset(st);
    return out;
}

sqlite3_stmt *DirectSqlite::cached(const QString &sql)
{
    // The cache is keyed on the exact text, so two texts that differ only in spacing are prepared
    // separately.
    auto it = m_cache.find(sql);
    if (it != m_cache.end())
        return it->second;
    sqlite3_stmt *st = prepare(sql.toUtf8().constData());
    m_cache.emplace(sql, st);
    return st;
}

size_t DirectSqlite::run(const QString &text)
{
    // Returns the row count of the last statement run: for plain text, the rows of its SQLite
    // rewrite; for a procedure, the rows of the last non-blank statement in its body.
    const auto call = db::SqliteDialect::procedureCall(text);
    if (!call)
        return rows(cached(db::SqliteDialect::rewrite(text))).size();
    QString path;
    const QDir folders(QStringLiteral(":/embedded/procedures"));
    // Folder and file names match without regard to case. If several files match, the last one
    // listed is used. If none matches, path stays empty and the open below throws.
    for (const QString &folder : folders.entryList(QDir::Dirs))
        for (const QString &file : QDir(folders.filePath(folder)).entryList({QStringLiteral("*.sql")}))
            if (folder.compare(call->database, Qt::CaseInsensitive) == 0
                && QFileInfo(file).completeBaseName().compare(call->name, Qt::CaseInsensitive) == 0)
                path = folders.filePath(folder) + QLatin1Char('/') + file;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("no procedure " + call->name.toStdString());
    QString body = QString::fromUtf8(f.readAll());
    // The first "-- params:" comment names the parameters, separated by commas, in the order the
    // call passes its arguments; if there is no such comment, nothing is bound.
    const QStringList names = QRegularExpression(QStringLiteral(R"(--\s*params:\s*(.*))")).match(body).captured(1)
                                  .split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Comments are removed before the split on ';', so a ';' inside a comment does not split a
    // statement.
    body.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    size_t count = 0;
    for (const QString &statement : body.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (statement.trimmed().isEmpty())
            continue;
        sqlite3_stmt *st = cached(statement);
        // Each name is looked up in the current statement, and names it lacks are skipped.
        // Arguments pair up by position: with params @a,@b and one argument, @a gets that
        // argument's text and @b is bound to null.
        for (int i = 0; i < names.size(); ++i) {
            const int index = sqlite3_bind_parameter_index(st, names.at(i).trimmed().toUtf8().constData());
            if (index == 0)
                continue;
            if (i < call->arguments.size())
                sqlite3_bind_text(st, index, call->arguments.at(i).literal.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(st, index);
        }
        // Each statement overwrites count, so only the last one's row count is returned.
        count = rows(st).size();
    }
    return count;
}

} // namespace hk::bench
