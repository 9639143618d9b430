/*
 * Reads and writes the program's database choice in the "Database" group of QSettings. From it
 * come the ODBC connection string, the embedded data folder and a server name for messages.
 * openConnection builds the chosen backend, wraps it in a Connection and applies the trace file.
 */
#include "DatabaseSettings.h"

#include "EmbeddedDatabase.h"
#include "OdbcBackend.h"

#include <QSettings>

namespace hk::db {

DatabaseSettings DatabaseSettings::load(QSettings &s)
{
    DatabaseSettings d;
    s.beginGroup(QStringLiteral("Database"));
    // Only "sqlserver", in any case, selects SQL Server; a missing or any other value means the
    // embedded database.
    d.kind = s.value(QStringLiteral("Backend")).toString().compare(QLatin1String("sqlserver"), Qt::CaseInsensitive) == 0
                 ? Kind::SqlServer
                 : Kind::Embedded;
    d.dataFolder = s.value(QStringLiteral("DataFolder")).toString();
    d.dataSource = s.value(QStringLiteral("DataSource")).toString();
    // The struct's initial values are the defaults for absent keys: FreeTDS, port 1433, database
    // Housekeeping, a 10-second lock timeout.
    d.driver = s.value(QStringLiteral("Driver"), d.driver).toString();
    d.server = s.value(QStringLiteral("Server")).toString();
    d.port = s.value(QStringLiteral("Port"), d.port).toInt();
    d.database = s.value(QStringLiteral("Database"), d.database).toString();
    d.login = s.value(QStringLiteral("Login")).toString();
    d.lockTimeoutSeconds = s.value(QStringLiteral("LockTimeout"), d.lockTimeoutSeconds).toInt();
    // Only whether to remember the password is stored; the password itself is never read or
    // written here.
    d.rememberPassword = s.value(QStringLiteral("RememberPassword"), false).toBool();
    d.traceFile = s.value(QStringLiteral("TraceFile")).toString();
    s.endGroup();
    return d;
}

void DatabaseSettings::save(QSettings &s) const
{
    s.beginGroup(QStringLiteral("Database"));
    // Written as the lower-case names that load compares against.
    s.setValue(QStringLiteral("Backend"), kind == Kind::SqlServer ? QStringLiteral("sqlserver") : QStringLiteral("embedded"));
    s.setValue(QStringLiteral("DataFolder"), dataFolder);
    s.setValue(QStringLiteral("DataSource"), dataSource);
    s.setValue(QStringLiteral("Driver"), driver);
    s.setValue(QStringLiteral("Server"), server);
    s.setValue(QStringLiteral("Port"), port);
    s.setValue(QStringLiteral("Database"), database);
    s.setValue(QStringLiteral("Login"), login);
    s.setValue(QStringLiteral("LockTimeout"), lockTimeoutSeconds);
    s.setValue(QStringLiteral("RememberPassword"), rememberPassword);
    s.setValue(QStringLiteral("TraceFile"), traceFile);
    s.endGroup();
}

QString DatabaseSettings::odbcConnectionString() const
{
    // A data source name wins: driver, server, port and database are then left out. The login and
    // password go to OdbcBackend apart from this string.
    if (!dataSource.isEmpty())
        return QStringLiteral("DSN=%1").arg(dataSource);
    // Patients' data and the login's password cross the hospital's network: the connection is
    // encrypted, and FreeTDS checks the server's certificate against the workstation's trust.
    return QStringLiteral("DRIVER={%1};Server=%2;Port=%3;Database=%4;TDS_Version=7.4;ClientCharset=UTF-8;Encryption=require")
        .arg(driver, server)
        .arg(port)
        .arg(database);
}

QString DatabaseSettings::embeddedFolder() const
{
    // An empty setting falls back to the per-user data directory.
    return dataFolder.isEmpty() ? EmbeddedDatabase::defaultDataFolder() : dataFolder;
}

QString DatabaseSettings::serverName() const
{
    if (kind == Kind::Embedded)
        return QStringLiteral("(embedded)");
    // The data source's name when one is set, else the server.
    return dataSource.isEmpty() ? server : dataSource;
}

std::unique_ptr<Connection> openConnection(const DatabaseSettings &settings, const QString &password)
{
    std::unique_ptr<Backend> backend;
    // The embedded database takes no login or password.
    if (settings.kind == DatabaseSettings::Kind::Embedded)
        backend = std::make_unique<EmbeddedDatabase>(settings.embeddedFolder());
    else
        backend = std::make_unique<OdbcBackend>(settings.odbcConnectionString(), settings.login, password,
                                                settings.lockTimeoutSeconds * 1000);
    auto connection = std::make_unique<Connection>(std::move(backend));
    // If the trace file cannot be opened this throws, and the connection just made is released
    // with the unique_ptr.
    connection->setTraceFile(settings.traceFile);
    return connection;
}

} // namespace hk::db
