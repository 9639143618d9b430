#pragma once

#include "db/ResultSet.h"
#include "db/Sql.h"

#include <QString>

namespace hk::db {
class Connection;
}

namespace hk::core {

// The lists of rooms the room screens read: by station or accommodation, availability,
// occupancy, closed rooms, a room's log and timeline, the stations' turnaround. None writes.
class RoomLists
{
public:
    explicit RoomLists(db::Connection &connection) : m_connection(connection) {}

    // The branches of the station and accommodation trees: those of the closing of rooms, and
    // those of the room status update.
    static db::Sql stationBranch();
    static db::Sql accomodationBranch();
    enum class Branch { Stations, Accomodations, Services };
    static db::Sql branch(Branch which);

    // The admission module's rooms of a station or accommodation ("Y": every room).
    db::ResultSet admissionRooms(const QString &station, const QString &accomodation, const QString &room, bool all) const;
    db::ResultSet roomsOfBranch(const QString &mode, const QString &code) const;
    db::ResultSet closedRooms() const;
    db::ResultSet availability(const QString &mode, const QString &room) const;
    db::ResultSet readyForOccupancy() const;
    // The log's rooms as a list, one room's record, and its history between two days
    // ("MM/dd/yyyy").
    db::ResultSet logRooms(const QString &mode, const QString &room) const;
    db::ResultSet logRecord(const QString &room) const;
    db::ResultSet logHistory(const QString &room, const QString &from, const QString &to) const;
    db::ResultSet timeline(const QString &room) const;
    db::ResultSet stationTurnaround(const QString &from, const QString &to) const;

private:
    db::Connection &m_connection;
};

} // namespace hk::core
