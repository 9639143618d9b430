#pragma once

#include "db/ResultSet.h"

#include <QString>

namespace hk::db {
class Connection;
}

namespace hk::core {

// What the cleaning crew's screens read: the rooms waiting for cleaning, the shifts, and the
// active housekeepers to name. The outcomes are written through RoomStates.
class CleaningStore
{
public:
    explicit CleaningStore(db::Connection &connection) : m_connection(connection) {}

    // Every room waiting for the crew.
    db::ResultSet waitingRooms() const;
    // One waiting room with the patient who left it.
    db::ResultSet waitingRoom(const QString &room) const;
    db::ResultSet shifts() const;
    // The active housekeepers whose last name starts with `search` (a blank for all), through
    // the procedure; and those whose last name holds it.
    db::ResultSet housekeepersStartingWith(const QString &search) const;
    db::ResultSet housekeepersNamed(const QString &search) const;

private:
    db::Connection &m_connection;
};

} // namespace hk::core
