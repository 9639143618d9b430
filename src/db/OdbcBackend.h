#pragma once

#include "Backend.h"
#include "DbError.h"

#include <QString>

class QSqlQuery;

namespace hk::db {

// The hospital's SQL Server through QODBC (FreeTDS or Microsoft's driver). The statement text
// goes to the server as it is, with the values bound. Each connection reads committed rows
// only and waits at most `lockTimeoutMs` for rows that another connection holds locked.
class OdbcBackend : public Backend
{
public:
    static constexpr int DefaultLockTimeoutMs = 10000;

    // `connectionString` is an ODBC connection string without the password, or a data source
    // name that the site manages. The password is used for this connection only, never kept.
    OdbcBackend(const QString &connectionString, const QString &login, const QString &password,
                int lockTimeoutMs = DefaultLockTimeoutMs);
    ~OdbcBackend() override;

    // The text the server is sent: a query casts each bound value to varchar, a procedure
    // call (whose arguments take no expression) binds it as it is.
    static QString serverText(const Sql &sql);

    ResultData run(const Sql &sql, qint64 *rowsChanged) override;
    void setProgressHandler(std::function<void()> handler) override;
    void begin() override;
    void commit() override;
    void rollback() override;

private:
    // The failure of `query` as the user reads it; the query is finished and, outside the
    // program's own transaction, whatever the statement left open is rolled back.
    [[noreturn]] void fail(QSqlQuery &query, const Sql &sql);
    DbError failureOf(const QSqlQuery &query, const Sql &sql) const;
    void rollBackStrayTransaction();

    QString m_connectionName;
    int m_lockTimeoutMs;
    bool m_ownTransaction = false;
    std::function<void()> m_progress;
};

} // namespace hk::db
