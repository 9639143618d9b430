/*
 * Asks the server three yes-or-no questions about a person and a code: the log-in, the sign-off of
 * a save, and the supervisor gate. Each runs one stored procedure with the user text trimmed and
 * the code passed as given, and reads the answer forward once. An empty answer becomes no result.
 * The two employee checks share one helper that builds the shown name from the answering row.
 */
#include "Access.h"

#include "db/Connection.h"

namespace hk::core {

namespace {

// The employee a check answered with, or none; the name as "LAST, FIRST MIDDLE".
std::optional<Employee> employeeOf(const db::ResultSet &rs, const QString &code)
{
    // An empty result is the server's no; the code passed in is then unused.
    if (rs.isEmpty())
        return std::nullopt;
    // Last name, a comma and a space, first name, a space, middle name; an empty middle name
    // leaves a trailing blank.
    return Employee{code, rs.text(QStringLiteral("LastName")) + QStringLiteral(", ") + rs.text(QStringLiteral("FirstName"))
                              + QLatin1Char(' ') + rs.text(QStringLiteral("MiddleName"))};
}

} // namespace

std::optional<Employee> checkAccessCode(db::Connection &connection, const QString &userId, const QString &code,
                                        const QString &department)
{
    const db::ResultSet rs = connection.open(
        db::Sql(QStringLiteral("Housekeeping..sp_House_CheckAccessCode {},{},{}"), {userId.trimmed(), code, department})
            .withSecret(1),
        db::OpenMode::ReadForward);
    // The log-in takes the employee code from the server's row, since only a user ID was typed;
    // the row is read only when there is one.
    return employeeOf(rs, rs.isEmpty() ? QString() : rs.text(QStringLiteral("EmployeeID")));
}

std::optional<Employee> checkSignOff(db::Connection &connection, const QString &userId, const QString &code)
{
    const db::ResultSet rs = connection.open(
        db::Sql(QStringLiteral("Housekeeping..sp_Check_User_Department_Access {},{}"), {userId.trimmed(), code})
            .withSecret(1),
        db::OpenMode::ReadForward);
    // The sign-off names the employee by the trimmed user ID, not by any column of the answer.
    return employeeOf(rs, userId.trimmed());
}

std::optional<SupervisorPass> checkSupervisor(db::Connection &connection, const QString &employee, const QString &code)
{
    const db::ResultSet rs = connection.open(
        db::Sql(QStringLiteral("Housekeeping..sp_House_CheckSupervisor {},{}"), {employee.trimmed(), code}).withSecret(1),
        db::OpenMode::ReadForward);
    if (rs.isEmpty())
        return std::nullopt;
    // The code is kept as given so that later procedures can check the same pair again.
    return SupervisorPass{employee.trimmed(), code};
}

} // namespace hk::core
