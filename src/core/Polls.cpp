/*
 * Runs the frame's polls: waiting rooms with the activation count and the user's rights row,
 * waiting discharges, and the pending-request count. Each poll opens its statements on the
 * connection it is given and reduces the results to flags.
 */
#include "Polls.h"

#include "db/Connection.h"

namespace hk::core {

namespace {

// readCommunication and readDischarges both call this procedure with "1" and an empty second
// argument.
db::Sql roomsForCleaning() { return db::Sql(QStringLiteral("Housekeeping..sp_House_RoomForCleaning {},{}"), {"1", ""}); }

} // namespace

RoomsPoll readCommunication(db::Connection &connection, const db::Sql &rights)
{
    // The activation count is read before the early return, so it is read even when no room waits.
    const db::ResultSet activate = connection.open(db::Sql(QStringLiteral("Housekeeping..sp_House_LoadActivateRoomCount")),
                                                   db::OpenMode::Read);
    const db::ResultSet waiting = connection.open(roomsForCleaning(), db::OpenMode::ReadForward);
    RoomsPoll poll;
    // When no room waits, every flag stays false and the rights row is not read.
    if (waiting.isEmpty())
        return poll;
    poll.waiting = true;
    poll.activateWaiting = !activate.isEmpty() && activate.integer("reccount") != 0;
    const db::ResultSet row = connection.open(rights, db::OpenMode::ReadForward);
    poll.rightsRow = !row.isEmpty();
    poll.engineering = poll.rightsRow && row.flag("Engineering");
    // A missing rights row grants cleaning, the same as UserRights::holds, but engineering needs
    // the row.
    poll.cleaning = !poll.rightsRow || row.flag("Cleaning");
    return poll;
}

bool readDischarges(db::Connection &connection)
{
    return connection.open(roomsForCleaning(), db::OpenMode::ReadForward).rowCount() != 0;
}

PendingPoll readPending(db::Connection &connection)
{
    const db::ResultSet rs = connection.open(db::Sql(QStringLiteral("Housekeeping..sp_Housekeeping_CheckPending")),
                                             db::OpenMode::Read);
    if (rs.isEmpty())
        return {};
    // No row gives both flags false; a row gives hasRow, and pending only when TotalPending is
    // above zero.
    return {true, rs.number("TotalPending") > 0};
}

} // namespace hk::core
