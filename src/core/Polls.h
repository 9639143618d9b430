#pragma once

#include "db/Sql.h"

namespace hk::db {
class Connection;
}

namespace hk::core {

// What the rooms poll read: rooms waiting for cleaning, rooms waiting to be activated again,
// and the user's Engineering right when the rights row was read (it is read only while rooms
// wait).
struct RoomsPoll
{
    bool waiting = false;
    bool activateWaiting = false;
    bool rightsRow = false;
    bool engineering = false;
    // The Cleaning right, or no rights row at all.
    bool cleaning = false;
};

// What the pending-requests poll read; nothing when the count came without a row.
struct PendingPoll
{
    bool hasRow = false;
    bool pending = false;
};

// The polls' statements, on whichever connection they are given.
RoomsPoll readCommunication(db::Connection &connection, const db::Sql &rights);
bool readDischarges(db::Connection &connection);
PendingPoll readPending(db::Connection &connection);

} // namespace hk::core
