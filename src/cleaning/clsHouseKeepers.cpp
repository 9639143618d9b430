#include "clsHouseKeepers.h"

#include "db/Connection.h"
#include "startup/Program.h"

namespace hk::cleaning {

void clsHouseKeepers::Load(const QString &id)
{
    const db::ResultSet rs = startup::program().connection().open(
        db::Sql(QStringLiteral("Select * from housekeeping..tbhousekeepers where reccount = {}"), {id.trimmed()}),
        db::OpenMode::Read);
    if (rs.isEmpty()) {
        *this = clsHouseKeepers();
        return;
    }
    reccount = int(rs.integer(QStringLiteral("reccount")));
    Lastname = rs.text(QStringLiteral("Lastname"));
    MiddleName = rs.text(QStringLiteral("MiddleName"));
    Firstname = rs.text(QStringLiteral("Firstname"));
    Status = rs.flag(QStringLiteral("Status"));
}

} // namespace hk::cleaning
