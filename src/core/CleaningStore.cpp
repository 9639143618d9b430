/*
 * Reads for the room cleaning forms: the rooms waiting for cleaning, one such room, the shift
 * names, and active housekeepers found by a start of text or a piece of the last name. Each read
 * opens a result set for the form to walk.
 */
#include "CleaningStore.h"

#include "db/Connection.h"

namespace hk::core {

db::ResultSet CleaningStore::waitingRooms() const
{
    // The list call passes "1" with no room; the one-room call passes "2" with the room.
    return m_connection.open(
        db::Sql(QStringLiteral("Housekeeping..sp_House_RoomForCleaning {},{}"), {QStringLiteral("1"), QString()}),
        db::OpenMode::Read);
}

db::ResultSet CleaningStore::waitingRoom(const QString &room) const
{
    return m_connection.open(
        db::Sql(QStringLiteral("Housekeeping..sp_House_RoomForCleaning {},{}"), {QStringLiteral("2"), room}),
        db::OpenMode::Read);
}

db::ResultSet CleaningStore::shifts() const
{
    // isnull turns a null shift into an empty string, so every row has text.
    return m_connection.open(db::Sql(QStringLiteral("select isnull(Shift,'') [Shift] from housekeeping..tbHouse_shift")),
                             db::OpenMode::Read);
}

db::ResultSet CleaningStore::housekeepersStartingWith(const QString &search) const
{
    // An empty search goes as one blank, not as an empty string.
    return m_connection.open(db::Sql(QStringLiteral("Exec Housekeeping..sp_Load_HouseKeepers 1, {}"),
                                     {search.isEmpty() ? QStringLiteral(" ") : search}),
                             db::OpenMode::Read);
}

db::ResultSet CleaningStore::housekeepersNamed(const QString &search) const
{
    // The search is wrapped in % on both sides, so it matches anywhere in the last name; a % or _
    // the user types acts as a wildcard too.
    return m_connection.open(
        db::Sql(QStringLiteral("Select (LastName + ', ' + FirstName + ' ' + MiddleName) as Housekeepers, recCount as ID "
                               "from Housekeeping..tbhousekeepers where status = 1 and lastname like {}"),
                {QStringLiteral("%") + search + QStringLiteral("%")}),
        db::OpenMode::Read);
}

} // namespace hk::core
