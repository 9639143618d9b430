#pragma once

#include "Connection.h"

#include <QString>

#include <memory>

class QSettings;

namespace hk::db {

// Where the program's data lives: the embedded hospital (the default) or the hospital's SQL
// Server. Read from the settings; the database password is never among them.
struct DatabaseSettings
{
    enum class Kind { Embedded, SqlServer };

    Kind kind = Kind::Embedded;
    QString dataFolder;                  // embedded; empty means the user's data directory
    QString dataSource;                  // SQL Server: an ODBC data source the site manages, or
    QString driver = QStringLiteral("FreeTDS"); // a driver with server, port and database
    QString server;
    int port = 1433;
    QString database = QStringLiteral("Housekeeping");
    QString login;
    int lockTimeoutSeconds = 10;         // SQL Server: how long a statement waits for locked rows
    bool rememberPassword = false;       // SQL Server: the password is kept in the desktop's keyring
    QString traceFile;                   // every statement text, for support

    static DatabaseSettings load(QSettings &settings);
    void save(QSettings &settings) const;

    QString odbcConnectionString() const;
    QString embeddedFolder() const;
    // The server's name, for messages and the reports' log-on.
    QString serverName() const;
};

// Opens the connection that the settings describe. `password` is for SQL Server only.
std::unique_ptr<Connection> openConnection(const DatabaseSettings &settings, const QString &password = {});

} // namespace hk::db
