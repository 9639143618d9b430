#include "UserRights.h"

#include "Program.h"

#include "db/Connection.h"
#include "ui/MsgBox.h"

namespace hk::startup {

db::Sql rightsStatement()
{
    return db::Sql(QStringLiteral("select * from Housekeeping..tbUserSettings where EmployeeID = {} "),
                   {program().UserEmployeeCode});
}

bool UserHasRight(const char *column)
{
    const db::ResultSet row = program().connection().open(rightsStatement(), db::OpenMode::ReadForward);
    return row.isEmpty() || row.flag(QLatin1String(column));
}

bool RequireRight(const char *column, const QString &caption)
{
    if (UserHasRight(column))
        return true;
    ui::MsgBox(QStringLiteral("This needs the \"%1\" right, which you do not have.").arg(caption),
               ui::MsgIcon::Exclamation, QStringLiteral("Message"));
    return false;
}

} // namespace hk::startup
