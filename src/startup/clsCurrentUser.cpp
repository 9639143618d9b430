/*
 * Holds the program's connection, its settings and the logged-in employee. connect opens the
 * connection and keeps an opener for a second one. logIn then checks the access code and fills in
 * the employee code, which Connected requires. setSettings drops the connection and user so the
 * next log-in reconnects, and addlog appends statements to a log file.
 */
#include "clsCurrentUser.h"

#include "frmLogin.h"
#include "frmSupervisorCheck.h"
#include "modFunctions.h"

#include "db/DbError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace hk::startup {

clsCurrentUser::clsCurrentUser(db::DatabaseSettings settings)
    : PasswordDeptCode(QStringLiteral("HK")), m_settings(std::move(settings))
{
}

clsCurrentUser::~clsCurrentUser() = default;

void clsCurrentUser::ShowMain()
{
    frmLogin login(*this);
    login.exec();
}

db::Connection &clsCurrentUser::sqlconnection() const
{
    if (!m_connection)
        throw db::DbError(QStringLiteral("There is no connection to the database."));
    return *m_connection;
}

QString clsCurrentUser::Database() const
{
    // An embedded database is named by its folder, a server one by its database name.
    return m_settings.kind == db::DatabaseSettings::Kind::Embedded ? m_settings.embeddedFolder() : m_settings.database;
}

void clsCurrentUser::setSettings(const db::DatabaseSettings &settings)
{
    // The connection and the opener are dropped together, so an opener holding an old password
    // never survives a change of settings.
    m_connection.reset();
    m_secondConnection = {};
    m_employeeCode.clear();
    m_settings = settings;
}

void clsCurrentUser::connect(const db::DatabaseSettings &settings, const QString &password)
{
    // The old connection and user are cleared before opening. If openConnection throws, the object
    // is left with no connection, so hasConnection is false.
    m_connection.reset();
    m_employeeCode.clear();
    m_settings = settings;
    m_secondConnection = {};
    m_connection = db::openConnection(settings, password);
    // The opener captures the settings and password so a second connection can open later on
    // another thread; takeSecondConnection empties it.
    m_secondConnection = [settings, password] { return db::openConnection(settings, password); };
}

bool clsCurrentUser::logIn(const QString &userId, const QString &accessCode)
{
    // checkAccessCode receives only the enciphered form of the access code, checked within
    // PasswordDeptCode.
    const auto employee = core::checkAccessCode(sqlconnection(), userId, modFunctions::encipheredAccessCode(accessCode),
                                                PasswordDeptCode);
    if (!employee)
        return false;
    m_employeeCode = employee->code;
    m_employeeName = employee->name;
    return true;
}

std::optional<core::SupervisorPass> clsCurrentUser::CheckUserSettings()
{
    frmSupervisorCheck check(*this);
    if (check.exec() != QDialog::Accepted)
        return std::nullopt;
    return check.pass();
}

std::optional<core::SupervisorPass> clsCurrentUser::isSupervisor(const QString &accessCode)
{
    return core::checkSupervisor(sqlconnection(), m_employeeCode, modFunctions::encipheredAccessCode(accessCode));
}

void clsCurrentUser::signIn(std::unique_ptr<db::Connection> connection, const QString &employeeCode,
                            const QString &employeeName)
{
    m_connection = std::move(connection);
    m_employeeCode = employeeCode;
    m_employeeName = employeeName;
}

QString clsCurrentUser::logFile() const
{
    // Embedded data keeps its log beside the data; a server setup writes to the per-user
    // application data folder.
    const QString folder = m_settings.kind == db::DatabaseSettings::Kind::Embedded
                               ? m_settings.embeddedFolder()
                               : QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return folder + QStringLiteral("/housekeeping.log");
}

void clsCurrentUser::addlog(QString &statement)
{
    // The folder is created first because it may not exist yet. When the file cannot be opened,
    // the entry is silently dropped.
    QDir().mkpath(QFileInfo(logFile()).absolutePath());
    QFile f(logFile());
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    // One tab-separated line per entry: ISO time, employee code, and the statement with newlines
    // turned into spaces.
    f.write(QStringLiteral("%1\t%2\t%3\n")
                .arg(QDateTime::currentDateTime().toString(Qt::ISODate), m_employeeCode,
                     QString(statement).replace(QLatin1Char('\n'), QLatin1Char(' ')))
                .toUtf8());
}

} // namespace hk::startup
