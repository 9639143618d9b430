#pragma once

#include <QString>

namespace hk::db {
class Connection;
}

namespace hk::core {

// The hospital record read at start-up; empty texts when the hospital table has no row.
struct HospitalRecord
{
    QString MTSServerName;
    QString Company;
    QString Address1;
};

// What the program needs of the hospital's databases before its frame opens.
namespace Hospital {

// Reads the program's own additions to the hospital's databases: a server that never had the
// objects script run, or had an older one, is refused here (a db::DbError that names the
// script), not at the gate or the first charge.
void checkOwnObjects(db::Connection &connection);

HospitalRecord record(db::Connection &connection);

} // namespace Hospital

} // namespace hk::core
