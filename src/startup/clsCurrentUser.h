#pragma once

#include "core/Access.h"
#include "db/Connection.h"
#include "db/DatabaseSettings.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace hk::startup {

// The current user: logs the user in, holds the program's one connection and knows who the
// user is.
class clsCurrentUser
{
public:
    explicit clsCurrentUser(db::DatabaseSettings settings = {});
    ~clsCurrentUser();

    // The department whose employees may log in.
    QString PasswordDeptCode;

    // Shows the log-in window; returns when the user has logged in or given up.
    void ShowMain();
    bool Connected() const { return m_connection && !m_employeeCode.isEmpty(); }
    bool hasConnection() const { return m_connection != nullptr; }
    db::Connection &sqlconnection() const;
    QString employeecode() const { return m_employeeCode; }
    QString EmployeeName() const { return m_employeeName; }

    // The connection facts the reports need. The database password is never kept, so
    // ServerPassword is always empty: reports run on this connection instead.
    QString ServerName() const { return m_settings.serverName(); }
    QString Database() const;
    QString UserID() const { return m_settings.login; }
    QString ServerPassword() const { return {}; }

    // Asks for the user's access code again and lets in only a supervisor, with a pass that
    // the administration screens hand on to the procedures that check it again.
    std::optional<core::SupervisorPass> CheckUserSettings();
    // Records a failing statement in the log beside the data.
    void addlog(QString &statement);

    // Checks a user ID and access code against the department's employees; on success the
    // user is logged in. The connection must be open.
    bool logIn(const QString &userId, const QString &accessCode);
    // Takes new connection settings; the next log-in connects with them.
    void setSettings(const db::DatabaseSettings &settings);
    // Opens the connection that the settings describe (the password is for SQL Server only).
    void connect(const db::DatabaseSettings &settings, const QString &password);
    // Checks an access code of the logged-in user for the supervisors' gate.
    std::optional<core::SupervisorPass> isSupervisor(const QString &accessCode);
    // Adopts an open connection and a user, as a completed log-in does (tests, tools).
    void signIn(std::unique_ptr<db::Connection> connection, const QString &employeeCode, const QString &employeeName);

    // Opens a second connection to the same database, on the thread that calls it: the
    // frame's polls run on one of their own. Handed out once per log-in, since on SQL Server
    // it holds the password until then; empty when there is none.
    using ConnectionOpener = std::function<std::unique_ptr<db::Connection>()>;
    ConnectionOpener takeSecondConnection() { return std::exchange(m_secondConnection, {}); }
    // Puts the opener that takeSecondConnection hands out (tests, tools).
    void setSecondConnection(ConnectionOpener opener) { m_secondConnection = std::move(opener); }

    const db::DatabaseSettings &settings() const { return m_settings; }
    QString logFile() const;

private:
    db::DatabaseSettings m_settings;
    std::unique_ptr<db::Connection> m_connection;
    ConnectionOpener m_secondConnection;
    QString m_employeeCode;
    QString m_employeeName;
};

} // namespace hk::startup
