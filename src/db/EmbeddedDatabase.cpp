/*
 * Implements Backend over SQLite. One in-memory connection attaches each of the named database
 * files under its own name, so that qualified names rewritten by SqliteDialect reach them. An
 * empty folder is built from the schema scripts in a staging folder that is then moved into place;
 * an existing one is attached and brought up to date. run caches a Plan for each parameterised
 * text. A procedure call runs the statements of a .sql body under the resource folder with
 * parameters bound by name; any other text is rewritten for SQLite, prepared once and kept in a
 * statement cache. Saves map to BEGIN IMMEDIATE, COMMIT and ROLLBACK; a writing procedure inside
 * one becomes a savepoint.
 */
#include "EmbeddedDatabase.h"

#include "DbError.h"
#include "SqliteDialect.h"
#include "SqlFunctions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <sqlite3.h>

namespace hk::db {

namespace {

QString readSource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw DbError(QStringLiteral("The embedded database file %1 cannot be read.").arg(path));
    // The whole file is taken as UTF-8; any failure to open throws.
    return QString::fromUtf8(f.readAll());
}

// Splits a script at the semicolons that end its statements (not those inside quotes or
// comments).
QStringList splitStatements(const QString &script)
{
    QStringList out;
    QString current;
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        // A `--` comment is dropped up to its line end and replaced by a newline, so the text on
        // either side stays apart.
        if (c == QLatin1Char('-') && i + 1 < n && script.at(i + 1) == QLatin1Char('-')) {
            while (i < n && script.at(i) != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
            continue;
        }
        // Quoted text and bracketed names are copied whole, so their semicolons do not split; an
        // unclosed one runs to the end of the script. A doubled quote closes and reopens at once,
        // so `'it''s;'` stays in one piece.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const qsizetype end = script.indexOf(close, i + 1);
            const qsizetype stop = end < 0 ? n - 1 : end;
            current += QStringView(script).mid(i, stop - i + 1);
            i = stop;
            continue;
        }
        // Empty pieces, as between `;;`, are dropped; kept pieces are trimmed.
        if (c == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty())
                out << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // The last statement needs no closing semicolon.
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

bool writes(const QString &script)
{
    // Any of these whole words anywhere in the text marks it as writing, which decides whether
    // runStatements takes the write lock.
    static const QRegularExpression re(QStringLiteral(R"(\b(insert|update|delete|replace|create|drop|alter)\b)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(script).hasMatch();
}

QVariant columnValue(sqlite3_stmt *st, int i)
{
    // Goes by the storage type of this value in this row, not by the column's declared type;
    // integers come back as qlonglong.
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)),
                                 sqlite3_column_bytes(st, i));
    }
}

void bindValue(sqlite3_stmt *st, int index, const QVariant &v)
{
    // A null QVariant binds SQL NULL; a bool binds as 0 or 1.
    if (v.isNull()) {
        sqlite3_bind_null(st, index);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        sqlite3_bind_int64(st, index, v.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(st, index, v.toDouble());
        break;
    // Every other type binds as its toString text; SQLITE_TRANSIENT makes SQLite copy it, since
    // `utf8` dies at the end of this block.
    default: {
        const QByteArray utf8 = v.toString().toUtf8();
        sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

// A prepared statement kept for reuse: the same texts come again and again (polls, grids).
class EmbeddedDatabase::Statement
{
public:
    // `shown` is the text that messages name: the statement as the program sent it.
    Statement(sqlite3 *db, const QString &sql, const QString &shown)
    {
        // `utf8` outlives the prepare because `tail` points into it for hasMore.
        const QByteArray utf8 = sql.toUtf8();
        const char *tail = nullptr;
        if (sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt, &tail)
            != SQLITE_OK) {
            const QString why = QString::fromUtf8(sqlite3_errmsg(db));
            // The message is read before the finalize; finalizing a null statement does nothing.
            sqlite3_finalize(m_stmt);
            throw DbError(why, sql);
        }
        // SQLite yields no statement for text that is blank, only comments or only `;`.
        if (!m_stmt)
            throw DbError(QStringLiteral("The statement \"%1\" holds no SQL to run: it is empty, blank or only "
                                         "comments.").arg(shown),
                          shown);
        // SQLite compiles the first statement only; a second one would be dropped unseen.
        if (hasMore(db, tail, utf8.constData() + utf8.size())) {
            sqlite3_finalize(m_stmt);
            throw DbError(QStringLiteral("The statement \"%1\" holds more than one statement; the embedded "
                                         "database runs one at a time.").arg(shown),
                          shown);
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    sqlite3_stmt *get() const { return m_stmt; }

private:
    // Whether the text after the first statement holds another one (more than `;` and comments).
    static bool hasMore(sqlite3 *db, const char *tail, const char *end)
    {
        // `tail` is where the first statement ended; at the end of the text nothing follows.
        if (!tail || tail >= end)
            return false;
        sqlite3_stmt *rest = nullptr;
        // The rest is prepared only to test it: an error or a statement means more than
        // whitespace, `;` and comments follow.
        const int rc = sqlite3_prepare_v2(db, tail, int(end - tail), &rest, nullptr);
        sqlite3_finalize(rest);
        return rc != SQLITE_OK || rest != nullptr;
    }

    sqlite3_stmt *m_stmt = nullptr;
};

// `parameters` come from the body's `-- params:` header, lower-cased with their `@`; `writes` from
// the keyword test on the body.
struct EmbeddedDatabase::Procedure
{
    QStringList parameters; // "@First", in call order
    QString body;
    bool writes = false;
};

// `call` is set when the text is a procedure call; otherwise `sqlite` holds the rewritten
// statement.
struct EmbeddedDatabase::Plan
{
    std::optional<ProcedureCall> call;
    QString sqlite;
};

const QStringList &EmbeddedDatabase::databaseNames()
{
    // create, attach and dataVersion all walk this list; each file is `<name>.db` and is attached
    // under that name.
    static const QStringList names{QStringLiteral("Housekeeping"), QStringLiteral("PATIENT_DATA"),
                                   QStringLiteral("Build_File"),   QStringLiteral("Billing"),
                                   QStringLiteral("Station"),      QStringLiteral("Password")};
    return names;
}

// A Qt resource path, read-only and built into the program.
QString EmbeddedDatabase::sourceFolder() { return QStringLiteral(":/embedded"); }

QString EmbeddedDatabase::defaultDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/data");
}

EmbeddedDatabase::EmbeddedDatabase(const QString &dataFolder) : m_folder(QDir::cleanPath(dataFolder))
{
    const QDir dir(m_folder);
    // A folder that does not exist or holds nothing, hidden files included, is built anew;
    // anything else must be a complete data folder, or attach throws.
    const bool fresh = !dir.exists() || dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (fresh)
        create(m_folder);
    attach(m_folder);
    // Only an existing folder is upgraded; a fresh one already has the current schema.
    if (!fresh)
        upgrade();
}

EmbeddedDatabase::~EmbeddedDatabase() = default;

// sqlite3_close_v2 defers the close until the last prepared statement is finalized, so the order
// in which the caches go does not matter.
void EmbeddedDatabase::Closer::operator()(sqlite3 *db) const { sqlite3_close_v2(db); }

void EmbeddedDatabase::create(const QString &folder, bool demoData)
{
    // Built beside the target and moved into place at the end, so an interrupted first start
    // never leaves a half-made data folder behind.
    const QString staging = folder + QStringLiteral(".creating");
    // Leftovers of an earlier interrupted start are cleared first.
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging))
        throw DbError(QStringLiteral("The data folder %1 cannot be created.").arg(folder));
    try {
        for (const QString &name : databaseNames()) {
            sqlite3 *db = nullptr;
            const QByteArray file = QFile::encodeName(staging + QLatin1Char('/') + name + QStringLiteral(".db"));
            if (sqlite3_open(file.constData(), &db) != SQLITE_OK) {
                sqlite3_close(db);
                throw DbError(QStringLiteral("The database %1 cannot be created in %2.").arg(name, staging));
            }
            const QByteArray schema = readSource(sourceFolder() + QStringLiteral("/schema/") + name + QStringLiteral(".sql")).toUtf8();
            char *error = nullptr;
            // The schema runs only if WAL mode was set; otherwise the engine's message tells why.
            const int rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK
                               ? sqlite3_exec(db, schema.constData(), nullptr, nullptr, &error)
                               : SQLITE_ERROR;
            // The message is read before the handle is closed; exec's own message is preferred.
            const QString why = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_free(error);
            sqlite3_close(db);
            if (rc != SQLITE_OK)
                throw DbError(QStringLiteral("The schema of %1 cannot be created: %2").arg(name, why));
        }
        if (demoData) {
            // A second object on the staging folder, through the constructor that only attaches.
            // The demo scripts run in name order, and the object is closed at the end of this
            // block, before the folder is moved.
            EmbeddedDatabase seeding(staging, true);
            QStringList demo = QDir(sourceFolder() + QStringLiteral("/demo")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
            for (const QString &file : demo)
                seeding.runScript(readSource(sourceFolder() + QStringLiteral("/demo/") + file), {}, file);
        }
        // An empty target is removed so the staging folder can take its name; a non-empty one
        // stays.
        QDir().rmdir(folder);
        if (!QDir().rename(staging, folder))
            throw DbError(QStringLiteral("The data folder %1 cannot be put in place.").arg(folder));
    } catch (...) {
        QDir(staging).removeRecursively();
        throw;
    }
}

EmbeddedDatabase::EmbeddedDatabase(const QString &stagingFolder, bool)
    : m_folder(stagingFolder)
{
    // No create and no upgrade: only the seeding during create uses this.
    attach(stagingFolder);
}

void EmbeddedDatabase::attach(const QString &folder)
{
    sqlite3 *db = nullptr;
    // The main connection is an empty in-memory database; SQLITE_OPEN_URI lets ATTACH take the
    // `file:` URI below. The handle is kept even when the open fails, so the Closer frees it.
    const int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
    m_db.reset(db);
    if (rc != SQLITE_OK)
        throw DbError(QStringLiteral("The embedded database engine cannot start."));
    // A statement waits up to 5 seconds for another process's lock before failing as busy.
    sqlite3_busy_timeout(m_db.get(), 5000);
    for (const QString &name : databaseNames()) {
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".db");
        if (!QFileInfo::exists(path))
            throw DbError(QStringLiteral("The data folder %1 is incomplete: %2.db is missing. "
                                         "Restore it, or choose an empty folder to start anew.")
                              .arg(folder, name));
        // mode=rw: a missing file is an error, never silently created empty.
        const QString uri = QStringLiteral("file:") + QString::fromUtf8(QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/"))
                            + QStringLiteral("?mode=rw");
        // The URI goes in as a bound value, not into the text; the alias comes from the fixed
        // list.
        Sql attachSql(QStringLiteral("ATTACH DATABASE {} AS ") + name, {uri});
        try {
            // Prepared outside the cache: each ATTACH runs once.
            Statement st(m_db.get(), attachSql.parameterised(), attachSql.text());
            bindValue(st.get(), 1, uri);
            if (sqlite3_step(st.get()) != SQLITE_DONE)
                throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db.get())));
            // Reading the schema table makes SQLite read the file, so a file that is not a
            // database fails here rather than at first use.
            exec(QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(name));
            exec(QStringLiteral("PRAGMA %1.journal_mode=WAL").arg(name));
            // Up to 16 MiB of pages kept per database (2 MiB by default): a read of every room
            // of a large hospital otherwise fetches the same index pages from the file again.
            exec(QStringLiteral("PRAGMA %1.cache_size=-16384").arg(name));
        } catch (const DbError &e) {
            // The engine's message is kept, prefixed with which database of which folder failed.
            throw DbError(QStringLiteral("The database %1 in the data folder %2 cannot be opened: %3")
                              .arg(name, folder, e.description()));
        }
    }
    // Run once all databases are attached, since the views may use any of them.
    configure();
}

void EmbeddedDatabase::upgrade()
{
    // Each step brings a folder of an earlier version to what the schema has gained since; the
    // probe says whether the folder still lacks it.
    struct Step
    {
        const char *probe;
        const char *script;
    };
    // Applied in this order. Each probe fails while the folder lacks the step: a missing column or
    // an INDEXED BY a missing index fails to prepare, and `WHERE 0` or an impossible condition
    // keeps the probe from reading rows. The fourth calls hk_raise only when the trigger row is
    // absent.
    static const Step steps[] = {
        {"SELECT DateEnded FROM Housekeeping.tbHouseDefectiveRoom WHERE 0", "01_defective_room_ended.sql"},
        {"SELECT ChargeID FROM Housekeeping.tbHouseCharges INDEXED BY uxHouseCharges_OneReversal WHERE RefChargeID = 0",
         "02_one_reversal_per_charge.sql"},
        {"SELECT ChargeID FROM Housekeeping.tbHouseCharges INDEXED BY ixHouseCharges_Slip WHERE CSNumber = ''",
         "03_charge_slip_index.sql"},
        {"SELECT hk_raise('missing') WHERE NOT EXISTS (SELECT 1 FROM Housekeeping.sqlite_master "
         "WHERE type = 'trigger' AND name = 'trHousekeeping_ClosingEndsPeriod')",
         "04_closing_ends_period.sql"},
        {"SELECT CleanID FROM Housekeeping.tbHouseRoomCleaned INDEXED BY ixHouseRoomCleaned_RoomDate WHERE RoomID = ''",
         "05_board_latest_cleaning.sql"},
        {"SELECT RoomID FROM Housekeeping.tbHouseDefectiveRoom INDEXED BY ixHouseDefectiveRoom_Board WHERE RoomID = ''",
         "06_board_covering_indexes.sql"},
    };
    for (const Step &step : steps) {
        try {
            // A probe that runs means the step is in place; any error at all runs the script.
            exec(QString::fromLatin1(step.probe));
            continue;
        } catch (const DbError &) {
        }
        const QString script = readSource(sourceFolder() + QStringLiteral("/upgrades/") + QLatin1String(step.script));
        // Each step is its own immediate transaction: a failing step is undone and stops the
        // upgrade, earlier steps stay committed, and the next start probes again.
        exec(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            exec(script);
            exec(QStringLiteral("COMMIT"));
        } catch (const DbError &e) {
            exec(QStringLiteral("ROLLBACK"));
            throw DbError(QStringLiteral("The data folder %1 cannot be brought up to date: %2").arg(m_folder, e.description()));
        }
    }
}

void EmbeddedDatabase::configure()
{
    // The functions are registered before the views, which may call them; the views file is
    // optional and its statements run one by one.
    registerSqlFunctions(m_db.get());
    const QString views = sourceFolder() + QStringLiteral("/views.sql");
    if (QFileInfo::exists(views))
        for (const QString &statement : splitStatements(readSource(views)))
            exec(statement);
}

void EmbeddedDatabase::exec(const QString &sql)
{
    char *error = nullptr;
    // sqlite3_exec runs every statement in the text in turn; exec's own message is preferred to
    // the connection's.
    if (sqlite3_exec(m_db.get(), sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString why = QString::fromUtf8(error ? error : sqlite3_errmsg(m_db.get()));
        sqlite3_free(error);
        throw DbError(why, sql);
    }
}

EmbeddedDatabase::Statement &EmbeddedDatabase::prepared(const QString &sql, const QString &shown)
{
    // Keyed by the SQLite text; the prepared statement is reused with new bindings.
    auto it = m_cache.constFind(sql);
    if (it != m_cache.constEnd())
        return **it;
    // Past 256 entries the whole cache is dropped at once rather than one entry at a time.
    if (m_cache.size() > 256)
        m_cache.clear();
    // If preparing throws, nothing is cached.
    auto st = std::make_shared<Statement>(m_db.get(), sql, shown);
    m_cache.insert(sql, st);
    return *st;
}

namespace {

// Values go into the statement's holes only; a marker in its own text would take a value
// meant for another place.
DbError markersOfItsOwn(const Sql &sql)
{
    return DbError(QStringLiteral("The statement \"%1\" holds parameter markers (?, @name, :name) of its own; "
                                  "values go in its holes only.").arg(sql.text()),
                   sql.text());
}

// Steps one bound statement to its end, collecting its rows.
void collect(sqlite3 *db, sqlite3_stmt *st, ResultData *into, const QString &text)
{
    const int columns = sqlite3_column_count(st);
    // Only a statement that returns columns replaces the result, so in a body the last such
    // statement gives the rows, and writes after it leave them as they are.
    if (columns > 0) {
        into->columns.clear();
        into->rows.clear();
        for (int i = 0; i < columns; ++i)
            into->columns << QString::fromUtf8(sqlite3_column_name(st, i));
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << columnValue(st, i);
        into->rows << std::move(row);
    }
    // The message is read before the reset; the reset keeps the cached statement reusable.
    if (rc != SQLITE_DONE) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_reset(st);
        throw DbError(why, text);
    }
    sqlite3_reset(st);
}

} // namespace

ResultData EmbeddedDatabase::run(const Sql &sql, qint64 *rowsChanged)
{
    // Planned by the parameterised text; a procedure call takes its own path.
    const Plan &p = plan(sql.parameterised());
    if (p.call)
        return runProcedure(sql, *p.call, rowsChanged);

    Statement *st;
    try {
        st = &prepared(p.sqlite, sql.text());
    } catch (const DbError &e) {
        // The error names the text as the program sent it, not the rewritten one.
        throw DbError(e.description(), sql.text());
    }
    // Values left from the previous use of the cached statement are cleared.
    sqlite3_clear_bindings(st->get());
    const int count = sqlite3_bind_parameter_count(st->get());
    // Each hole gives one marker, so any count beyond the values means the text has markers of its
    // own: `a = {} AND b = ?` with one value has two markers and is refused.
    if (count != sql.values().size())
        throw markersOfItsOwn(sql);
    for (int i = 0; i < count; ++i)
        bindValue(st->get(), i + 1, sql.values().at(i));
    ResultData data;
    // The difference in the running total across this statement; a plain select yields 0.
    const qint64 before = sqlite3_total_changes64(m_db.get());
    collect(m_db.get(), st->get(), &data, sql.text());
    if (rowsChanged)
        *rowsChanged = sqlite3_total_changes64(m_db.get()) - before;
    return data;
}

std::optional<qint64> EmbeddedDatabase::dataVersion()
{
    // Sums each attached database's data_version, which changes when another connection commits to
    // that file; this connection's own writes do not change it.
    qint64 sum = 0;
    for (const QString &name : databaseNames()) {
        const QString pragma = QStringLiteral("PRAGMA %1.data_version").arg(name);
        sqlite3_stmt *st = prepared(pragma, pragma).get();
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            sum += sqlite3_column_int64(st, 0);
        sqlite3_reset(st);
        if (rc != SQLITE_ROW)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db.get())), pragma);
    }
    return sum;
}

void EmbeddedDatabase::setProgressHandler(std::function<void()> handler)
{
    m_progress = std::move(handler);
    // Some tens of thousands of steps: a few times a millisecond, too seldom to cost anything.
    constexpr int steps = 20000;
    // Every 20000 virtual-machine steps SQLite calls back through `this`; returning 0 lets the
    // statement go on.
    if (m_progress)
        sqlite3_progress_handler(m_db.get(), steps, [](void *self) {
            static_cast<EmbeddedDatabase *>(self)->m_progress();
            return 0;
        }, this);
    else
        sqlite3_progress_handler(m_db.get(), 0, nullptr, nullptr);
}

void EmbeddedDatabase::begin()
{
    // The write lock is taken at once, as a writing procedure does on its own.
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    // Set only after BEGIN succeeded; runStatements reads it to choose a savepoint.
    m_inTransaction = true;
}

void EmbeddedDatabase::commit()
{
    // Cleared before the COMMIT, so one that throws does not leave the flag set.
    m_inTransaction = false;
    exec(QStringLiteral("COMMIT"));
}

void EmbeddedDatabase::rollback()
{
    m_inTransaction = false;
    // SQLite may already have rolled back on its own (a full disk, an I/O error).
    if (!sqlite3_get_autocommit(m_db.get()))
        exec(QStringLiteral("ROLLBACK"));
}

const EmbeddedDatabase::Plan &EmbeddedDatabase::plan(const QString &parameterised)
{
    if (auto it = m_plans.constFind(parameterised); it != m_plans.constEnd())
        return **it;
    auto p = std::make_shared<Plan>();
    // A procedure call is recognised first; only other texts are rewritten.
    p->call = SqliteDialect::procedureCall(parameterised);
    if (!p->call)
        p->sqlite = SqliteDialect::rewrite(parameterised);
    // Past 512 plans the whole cache is dropped at once.
    if (m_plans.size() > 512)
        m_plans.clear();
    m_plans.insert(parameterised, p);
    return *p;
}

const EmbeddedDatabase::Procedure &EmbeddedDatabase::procedure(const QString &database, const QString &name,
                                                               const QString &statement)
{
    // Lower-cased, so `Billing`, `Post` and `billing`, `POST` share the key `billing.post`.
    const QString key = database.toLower() + QLatin1Char('.') + name.toLower();
    if (auto it = m_procedures.constFind(key); it != m_procedures.constEnd())
        return **it;
    // Names compare without regard to case, as on the server.
    QString path;
    const QDir databases(sourceFolder() + QStringLiteral("/procedures"));
    // The database folder and the file's base name are matched without regard to case; if several
    // files match, the last listed wins.
    for (const QString &db : databases.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (db.compare(database, Qt::CaseInsensitive) != 0)
            continue;
        for (const QString &file : QDir(databases.filePath(db)).entryList({QStringLiteral("*.sql")}, QDir::Files))
            if (QFileInfo(file).completeBaseName().compare(name, Qt::CaseInsensitive) == 0)
                path = databases.filePath(db) + QLatin1Char('/') + file;
    }
    // No matching file means no such procedure; the error names it as `database..name`.
    if (path.isEmpty())
        throw DbError(QStringLiteral("Could not find stored procedure '%1..%2'.").arg(database, name), statement);
    auto proc = std::make_shared<Procedure>();
    proc->body = readSource(path);
    // A line such as `-- params: @First, @Second` gives the order arguments are taken in; without
    // it the procedure has no parameters, and any argument is too many.
    static const QRegularExpression header(QStringLiteral(R"(^\s*--\s*params:\s*(.*)$)"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    const auto m = header.match(proc->body);
    if (m.hasMatch())
        for (const QString &p : m.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            proc->parameters << p.trimmed().toLower();
    // Tested on the body with its `--` comments stripped by splitStatements, so keywords in
    // comments do not count.
    proc->writes = writes(splitStatements(proc->body).join(QLatin1Char(';')));
    m_procedures.insert(key, proc);
    return *proc;
}

ResultData EmbeddedDatabase::runProcedure(const Sql &sql, const ProcedureCall &call, qint64 *rowsChanged)
{
    const Procedure &proc = procedure(call.database, call.name, sql.text());
    // Fewer arguments than parameters are allowed, more are not.
    if (call.arguments.size() > proc.parameters.size())
        throw DbError(QStringLiteral("Procedure %1 has too many arguments specified.").arg(call.name), sql.text());
    QHash<QString, QVariant> values;
    for (qsizetype i = 0; i < call.arguments.size(); ++i) {
        const auto &a = call.arguments.at(i);
        // A non-negative `parameter` is an index into the values; one past them can only come from
        // a marker of the text's own.
        if (a.parameter >= sql.values().size())
            throw markersOfItsOwn(sql);
        // Arguments go to parameters by position; a negative index means a literal written in the
        // call.
        values.insert(proc.parameters.at(i), a.parameter >= 0 ? QVariant(sql.values().at(a.parameter)) : a.literal);
    }
    // Parameters the call leaves out are Null, like defaulted procedure parameters.
    return runStatements(proc.body, [&](const QString &name) { return values.value(name.toLower()); }, proc.writes,
                         sql.text(), rowsChanged);
}

ResultData EmbeddedDatabase::runScript(const QString &script, const QVariantMap &parameters, const QString &label)
{
    QHash<QString, QVariant> values;
    // Keys gain `@` and are lower-cased, so the script names them `@name`, in any case.
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        values.insert(QLatin1Char('@') + it.key().toLower(), it.value());
    // Whether the script writes is decided by the same keyword test; no changed-row count is asked
    // for.
    return runStatements(script, [&](const QString &name) { return values.value(name.toLower()); },
                         writes(splitStatements(script).join(QLatin1Char(';'))),
                         label, nullptr);
}

ResultData EmbeddedDatabase::runStatements(const QString &script,
                                           const std::function<QVariant(const QString &)> &parameter, bool writing,
                                           const QString &label, qint64 *rowsChanged)
{
    // A writing procedure takes the write lock at once (a read that turns into a write can
    // fail with "database is locked" in WAL mode) and commits as a whole or not at all. Inside
    // a save's transaction it is a savepoint, so the save decides what stays.
    const bool nested = writing && m_inTransaction;
    // Nested, the procedure's changes become a savepoint inside the save; otherwise it is its own
    // immediate transaction.
    if (writing)
        exec(nested ? QStringLiteral("SAVEPOINT hk_procedure") : QStringLiteral("BEGIN IMMEDIATE"));
    ResultData data;
    const qint64 before = sqlite3_total_changes64(m_db.get());
    try {
        for (const QString &statement : splitStatements(script)) {
            // Each statement is cached under its own text and named by it in errors.
            Statement &st = prepared(statement, statement);
            sqlite3_clear_bindings(st.get());
            const int count = sqlite3_bind_parameter_count(st.get());
            // Every marker is bound by name; a name the call did not give binds NULL.
            for (int i = 1; i <= count; ++i) {
                const char *name = sqlite3_bind_parameter_name(st.get(), i);
                // A `?` marker has no name and cannot be matched to a parameter.
                if (!name)
                    throw DbError(QStringLiteral("A procedure statement uses an unnamed parameter."), label);
                bindValue(st.get(), i, parameter(QString::fromUtf8(name)));
            }
            collect(m_db.get(), st.get(), &data, label);
        }
        if (writing)
            exec(nested ? QStringLiteral("RELEASE hk_procedure") : QStringLiteral("COMMIT"));
    } catch (const DbError &e) {
        // Nested, only the procedure's part is undone and the savepoint released, so the save
        // stays open for its owner to decide; otherwise the whole transaction is rolled back. Each
        // is skipped when SQLite has already rolled back on its own.
        if (nested && !sqlite3_get_autocommit(m_db.get()))
            sqlite3_exec(m_db.get(), "ROLLBACK TO hk_procedure; RELEASE hk_procedure", nullptr, nullptr, nullptr);
        else if (writing && !sqlite3_get_autocommit(m_db.get()))
            sqlite3_exec(m_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        // The error is restated with the label, so it names the call or script rather than the
        // failing inner statement.
        throw DbError(e.description(), label);
    }
    // Counts the changes of every statement in the body together.
    if (rowsChanged)
        *rowsChanged = sqlite3_total_changes64(m_db.get()) - before;
    return data;
}

} // namespace hk::db
