#pragma once

#include "db/ResultSet.h"
#include "db/Sql.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace hk::db {
class Connection;
}

namespace hk::core {

// What the room status boards read, in one place: the four lists of the frame's board, and
// every room of the hospital with its station, its one state and since when, for the ward
// display of hk-board. Neither reads a patient's or any person's name.
class RoomBoard
{
public:
    // The frame board's lists, one to a tab.
    enum class List { RoomsCleaned, RoomsForCleaning, DefectiveRooms, OnHoldRooms };

    // A room of the ward display. `state` is one of "ready", "waiting", "occupied",
    // "defective", "onhold", "closed" and "inactive"; `since` is invalid when the records do
    // not tell. `seconds` is the time in that state by the database's own clock, so that no
    // zone or clock of the reading host enters it; -1 when `since` is invalid.
    struct Room
    {
        QString room;
        QString station;
        QString state;
        QDateTime since;
        qint64 seconds = -1;
    };

    explicit RoomBoard(db::Connection &connection) : m_connection(connection) {}

    static db::Sql statement(List list);
    static db::Sql roomsStatement();

    // One list, opened read-only.
    db::ResultSet list(List list);
    // Every room, by station, then room number.
    QList<Room> rooms();

private:
    db::Connection &m_connection;
};

} // namespace hk::core
