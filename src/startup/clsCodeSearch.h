#pragma once

#include <QString>

namespace hk::db {
class Connection;
}

namespace hk::startup {

// The code-search component: initialised at start-up; no screen searches through it yet.
class clsCodeSearch
{
public:
    QString MTS_Server;
    bool SearchMode = false;
    // Nothing to prepare: its look-ups would run on the program's connection.
    void Initialize_Classes() {}
    db::Connection *Connection = nullptr;
    QString CompanyName;
};

} // namespace hk::startup
