#pragma once

#include "Backend.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace hk::db {

// The embedded hospital: the six databases as SQLite files in one data folder, attached by
// name, with the stored procedures run from SQL files.
class EmbeddedDatabase : public Backend
{
public:
    static const QStringList &databaseNames();
    // Where the schema, procedures and demo data live (built into the program).
    static QString sourceFolder();
    // The data folder used when neither a setting nor the command line names one.
    static QString defaultDataFolder();

    // Opens the data folder; an empty or missing folder is first created with the demo data.
    // A folder that exists with other content is never written over: a missing or damaged
    // database gives a DbError that names it.
    explicit EmbeddedDatabase(const QString &dataFolder);
    // Creates a new data folder: the schema, and the demo data unless `demoData` is false.
    static void create(const QString &folder, bool demoData = true);
    ~EmbeddedDatabase() override;

    ResultData run(const Sql &sql, qint64 *rowsChanged) override;
    // The sum of the six files' data versions: each grows with every write of another connection.
    std::optional<qint64> dataVersion() override;
    void setProgressHandler(std::function<void()> handler) override;
    void begin() override;
    void commit() override;
    void rollback() override;

    const QString &dataFolder() const { return m_folder; }
    // Runs a script of several statements with named parameters, in one transaction; the rows
    // of its last statement that returns columns are the result.
    ResultData runScript(const QString &script, const QVariantMap &parameters, const QString &label);

    sqlite3 *handle() const { return m_db.get(); }

private:
    struct Procedure;
    class Statement;
    // What each statement text becomes here: a procedure call, or SQLite text.
    struct Plan;

    EmbeddedDatabase(const QString &stagingFolder, bool seeding);
    void attach(const QString &folder);
    void upgrade();
    void configure();
    void exec(const QString &sql);
    Statement &prepared(const QString &sql, const QString &shown);
    const Plan &plan(const QString &parameterised);
    const Procedure &procedure(const QString &database, const QString &name, const QString &statement);
    ResultData runProcedure(const Sql &sql, const struct ProcedureCall &call, qint64 *rowsChanged);
    ResultData runStatements(const QString &script, const std::function<QVariant(const QString &)> &parameter,
                             bool writes, const QString &label, qint64 *rowsChanged);

    struct Closer
    {
        void operator()(sqlite3 *db) const;
    };

    QString m_folder;
    // Held so that a constructor that fails half-way still closes it; closed after the
    // statements below are finalized.
    std::unique_ptr<sqlite3, Closer> m_db;
    QHash<QString, std::shared_ptr<Statement>> m_cache;
    QHash<QString, std::shared_ptr<Procedure>> m_procedures;
    QHash<QString, std::shared_ptr<const Plan>> m_plans;
    bool m_inTransaction = false;
    std::function<void()> m_progress;
};

} // namespace hk::db
