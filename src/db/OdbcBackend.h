#pragma once

#include "Backend.h"

#include <QString>

namespace hk::db {

// The hospital's SQL Server through QODBC (FreeTDS or Microsoft's driver). The statement text
// goes to the server as it is, with the values bound.
class OdbcBackend : public Backend
{
public:
    // `connectionString` is an ODBC connection string without the password, or a data source
    // name that the site manages. The password is used for this connection only, never kept.
    OdbcBackend(const QString &connectionString, const QString &login, const QString &password);
    ~OdbcBackend() override;

    ResultData run(const Sql &sql, qint64 *rowsChanged) override;
    void setProgressHandler(std::function<void()> handler) override;
    void begin() override;
    void commit() override;
    void rollback() override;

private:
    QString m_connectionName;
    std::function<void()> m_progress;
};

} // namespace hk::db
