#include "Access.h"

#include "db/Connection.h"

namespace hk::core {

std::optional<Employee> checkAccessCode(db::Connection &connection, const QString &userId, const QString &code,
                                        const QString &department)
{
    const db::ResultSet rs = connection.open(
        db::Sql(QStringLiteral("Housekeeping..sp_House_CheckAccessCode {},{},{}"), {userId.trimmed(), code, department})
            .withSecret(1),
        db::OpenMode::ReadForward);
    if (rs.isEmpty())
        return std::nullopt;
    return Employee{rs.text(QStringLiteral("EmployeeID")),
                    rs.text(QStringLiteral("LastName")) + QStringLiteral(", ") + rs.text(QStringLiteral("FirstName"))
                        + QLatin1Char(' ') + rs.text(QStringLiteral("MiddleName"))};
}

std::optional<SupervisorPass> checkSupervisor(db::Connection &connection, const QString &employee, const QString &code)
{
    const db::ResultSet rs = connection.open(
        db::Sql(QStringLiteral("Housekeeping..sp_House_CheckSupervisor {},{}"), {employee.trimmed(), code}).withSecret(1),
        db::OpenMode::ReadForward);
    if (rs.isEmpty())
        return std::nullopt;
    return SupervisorPass{employee.trimmed(), code};
}

} // namespace hk::core
