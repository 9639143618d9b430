#pragma once

#include <QString>

namespace hk::db {
class Connection;
}

namespace hk::startup {

struct clsDescribed
{
    QString Description;
};

// A room of the room master, loaded by number; UpdateStatus stores a new state code.
class clsRoom
{
public:
    explicit clsRoom(db::Connection *connection = nullptr) : m_connection(connection) {}
    void setConnection(db::Connection *connection) { m_connection = connection; }

    // True when the room exists; its properties then describe it.
    bool LoadRoom(QString &RoomNumber);
    // Stores the status code and remarks in the room master; true when stored.
    bool UpdateStatus(const QString &StatusCode, const QString &NewRemarks);

    QString RoomID;
    QString RoomStatus;
    QString Remarks;
    clsDescribed Station;
    clsDescribed Accomodation;

private:
    db::Connection &connection() const;
    db::Connection *m_connection;
};

// The patient object; it hands out the room object.
class clsPatient
{
public:
    explicit clsPatient(db::Connection *connection = nullptr) : m_room(connection) {}
    void setConnection(db::Connection *connection) { m_room.setConnection(connection); }
    clsRoom &room() { return m_room; }

private:
    clsRoom m_room;
};

} // namespace hk::startup
