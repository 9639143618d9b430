#pragma once

#include "Access.h"

#include "db/ResultSet.h"

#include <QHash>
#include <QString>

#include <utility>

namespace hk::db {
class Connection;
}

namespace hk::core {

// The supervisor's side of the rights: the department's employees, one employee's rights row
// and its save. The frame applies what is saved here (see rightsCatalogue()). The log and the
// save go with the pass of the administration gate, which their procedures check again.
class UserSettingsStore
{
public:
    UserSettingsStore(db::Connection &connection, SupervisorPass pass)
        : m_connection(connection), m_pass(std::move(pass))
    {
    }

    // The housekeeping department's employees (and those of department '00'), by code.
    db::ResultSet employees() const;
    // Those whose last name holds `text`.
    db::ResultSet employeesNamed(const QString &text) const;
    // The employee's rights row; empty when the employee has none.
    db::ResultSet rightsOf(const QString &employee) const;
    // The log of users' changes between two days ("MM/d/yyyy"), of one kind, matching `search`.
    db::ResultSet updates(const QString &from, const QString &to, const QString &type, const QString &search) const;
    // Saves every right of the catalogue, set or not, as `granted` holds it by column.
    void save(const QString &employee, const QHash<QString, bool> &granted) const;

private:
    db::Connection &m_connection;
    SupervisorPass m_pass;
};

} // namespace hk::core
