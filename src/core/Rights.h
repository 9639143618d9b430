#pragma once

#include "Refusal.h"

#include "db/ResultSet.h"
#include "db/Sql.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace hk::db {
class Connection;
}

namespace hk::core {

// One right of a user: a flag column of the rights row, the box User Settings shows for it, and
// the frame's commands it governs. A right governs every road to the same action, not only
// these commands: the screens and services that reach the action ask require() as well.
struct Right
{
    enum class Governs { Enabled, Visible };

    QString group;
    QString caption;
    QString column;
    Governs how = Governs::Enabled;
    // The object names of the frame's menu commands and tool-bar buttons.
    QStringList commands;
};

// Every right, in the order of the rights row as the save procedure takes it.
const QList<Right> &rightsCatalogue();

// The rights of one user, read now, as they stand in the database.
class UserRights
{
public:
    UserRights(db::Connection &connection, QString employeeCode);

    // The user's rights row (Housekeeping..tbUserSettings).
    static db::Sql statement(const QString &employeeCode);

    // A set flag, or no rights row at all (such a user keeps every command as the frame opens
    // it). Null is not set.
    bool holds(const QString &column) const;
    // As holds(); without the right, the refusal names it as User Settings shows it.
    Verdict require(const QString &column) const;

private:
    db::Connection &m_connection;
    QString m_employeeCode;
};

} // namespace hk::core
