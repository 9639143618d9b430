#include "RoomState.h"

#include "db/Connection.h"
#include "startup/Program.h"

namespace hk::rooms {

namespace {

// The client's version as the log records it: major.minor.revision.
QString clientVersion()
{
    return QStringLiteral("%1.%2.%3").arg(HK_VERSION_MAJOR).arg(HK_VERSION_MINOR).arg(HK_VERSION_PATCH);
}

} // namespace

QString CheckOriginalRoomStatus(const QString &roomNumber)
{
    const db::ResultSet rs = startup::program().connection().open(
        db::Sql(QStringLiteral("SELECT RoomID,ISNULL(Status,'') Status FROM BUILD_FILE..tbCoRoom where RoomID = {}"),
                {roomNumber}),
        db::OpenMode::Read);
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Status"));
}

void SaveHKLogFile(const QString &strRoomID, const QString &strUserID, const QString &strRemarks)
{
    startup::program().connection().execute(
        db::Sql(QStringLiteral("HOUSEKEEPING..sp_HouseKeeping_UpdateLogfile {},{},{},{},{}"),
                {strRoomID, strUserID, strRemarks, QStringLiteral("Housekeeping"), clientVersion()}));
}

} // namespace hk::rooms

namespace hk::rooms {

namespace {

void logChange(const QString &room, const QString &before, const QString &after)
{
    SaveHKLogFile(room, startup::program().UserEmployeeCode,
                  QStringLiteral("Updated Status for Room : %1 : from %2 to %3").arg(room, before, after));
}

} // namespace

void LogStatusChange(const QString &room, const QString &before)
{
    logChange(room, before, CheckOriginalRoomStatus(room));
}

void LogStatusChangeIfAny(const QString &room, const QString &before)
{
    const QString after = CheckOriginalRoomStatus(room);
    if (after != before)
        logChange(room, before, after);
}

} // namespace hk::rooms
