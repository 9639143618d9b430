/*
 * Reads the housekeeping staff and their rights, and saves one employee's rights. Staff are the
 * password table's rows with department '00' or 'HK'. Rights are opened as an editable result set
 * and written back by one procedure call built from the rights catalogue, with the pass's employee
 * and code added at the end.
 */
#include "UserSettingsStore.h"

#include "Rights.h"

#include "db/Connection.h"

namespace hk::core {

namespace {

// Name is the last name, a comma, then the first and middle names joined with nothing between
// them.
const QString employeeColumns = QStringLiteral(" Select EmployeeID, LastName+', '+FirstName+''+MiddleName AS Name ");
const QString housekeepingStaff = QStringLiteral(" From password..tbpasswordMain  Where DepartmentID = '00' or DepartmentID = 'HK'");
// The typed text goes in as a parameter between two wildcards, so any last name that contains it
// matches.
const QString searchPattern = QStringLiteral(" Select EmployeeID, LastName+', '+FirstName+''+MiddleName AS Name"
                                             " From password..tbpasswordMain"
                                             " Where (DepartmentID = '00' or DepartmentID = 'HK')"
                                             " And LastName like   '%'+{}+'%' ");

// The two rights that the save sends as words rather than digits; the procedure stores both
// kinds as 1 and 0.
bool sentAsWord(const QString &column)
{
    return column == QLatin1String("RoomLog") || column == QLatin1String("CheckList");
}

} // namespace

db::ResultSet UserSettingsStore::employees() const
{
    return m_connection.open(db::Sql(employeeColumns + housekeepingStaff), db::OpenMode::Read);
}

db::ResultSet UserSettingsStore::employeesNamed(const QString &text) const
{
    return m_connection.open(db::Sql(searchPattern, {text}), db::OpenMode::Read);
}

db::ResultSet UserSettingsStore::rightsOf(const QString &employee) const
{
    // Opened in Change mode rather than Read, so the caller can edit the rows. The employee code
    // is trimmed before it is sent.
    return m_connection.open(
        db::Sql(QStringLiteral("Select * from Housekeeping..tbUserSettings Where EmployeeID = {}"), {employee.trimmed()}),
        db::OpenMode::Change);
}

db::ResultSet UserSettingsStore::updates(const QString &from, const QString &to, const QString &type,
                                         const QString &search) const
{
    return m_connection.open(db::Sql(QStringLiteral("HOUSEKEEPING..sp_Housekeeping_SearchUserUpdates {},{},{},{},{},{}"),
                                     {from, to, type, search, m_pass.employee, m_pass.code})
                                 .withSecret(5),
                             db::OpenMode::Read);
}

void UserSettingsStore::save(const QString &employee, const QHash<QString, bool> &granted) const
{
    // The code goes as the list shows it; the procedure trims it.
    QString pattern = QStringLiteral("Housekeeping..spSave_UserSettings {}");
    QStringList values{employee};
    for (const Right &right : rightsCatalogue()) {
        // These two rights differ only in the statement's spacing: no space follows their comma.
        const bool tight = right.column == QLatin1String("SR") || right.column == QLatin1String("Engineering");
        pattern += tight ? QStringLiteral(",{}") : QStringLiteral(", {}");
        // A right missing from granted reads as false and goes as 0 or False.
        const bool set = granted.value(right.column);
        if (sentAsWord(right.column))
            values << (set ? QStringLiteral("True") : QStringLiteral("False"));
        else
            values << (set ? QStringLiteral("1") : QStringLiteral("0"));
    }
    pattern += QStringLiteral(", {}, {}");
    values << m_pass.employee << m_pass.code;
    // size() - 1 points at m_pass.code, the last value. With N rights, the statement carries N + 3
    // values.
    m_connection.execute(db::Sql(pattern, values).withSecret(values.size() - 1));
}

} // namespace hk::core
