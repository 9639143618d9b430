#pragma once

#include "SaveOrder.h"

#include "db/ResultSet.h"

#include <QString>

namespace hk::db {
class Connection;
}

namespace hk::core {

// The housekeepers' master file: the named crew a cleaning is recorded against.
class HousekeeperStore
{
public:
    explicit HousekeeperStore(db::Connection &connection) : m_connection(connection) {}

    struct Housekeeper
    {
        // The number shown; a new housekeeper's may change when another save took it.
        QString number;
        QString lastName;
        QString middleName;
        QString firstName;
        bool active = true;
        bool isNew = false;
    };

    // The active (or in-active) housekeepers, by number.
    db::ResultSet list(bool active) const;
    // The number a new housekeeper is shown; the save draws the number it keeps.
    int nextNumber() const;
    // The housekeeper with this number; a default one when nobody has it.
    Housekeeper load(const QString &number) const;
    // Whether the housekeeper as entered may be saved: it needs a last or a first name.
    static Verdict check(const Housekeeper &housekeeper);
    // After the sign-off, saves the housekeeper whole; `saved` is the number kept. A
    // housekeeper with neither a last nor a first name is refused before the sign-off.
    SaveResult save(Asker &asker, const Housekeeper &housekeeper, QString &saved) const;

private:
    db::Connection &m_connection;
};

} // namespace hk::core
