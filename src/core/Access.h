#pragma once

#include <QString>

#include <optional>

namespace hk::db {
class Connection;
}

namespace hk::core {

// An employee as the log-in found them.
struct Employee
{
    QString code;
    QString name;
};

// Who passed the administration gate, with the access code given there as the client
// enciphered it: the procedures of users' rights check the pair again themselves.
struct SupervisorPass
{
    QString employee;
    QString code;
};

// The log-in: the active employee of `department` whose enciphered access code `code` is. The
// server answers yes or no; no access code is ever read back.
std::optional<Employee> checkAccessCode(db::Connection &connection, const QString &userId, const QString &code,
                                        const QString &department);

// The sign-off of a save: the active employee, of the housekeeping department or a system
// administrator, whose enciphered access code `code` is.
std::optional<Employee> checkSignOff(db::Connection &connection, const QString &userId, const QString &code);

// The administration gate: a pass when `employee` is an active supervisor and `code` theirs.
std::optional<SupervisorPass> checkSupervisor(db::Connection &connection, const QString &employee, const QString &code);

} // namespace hk::core
