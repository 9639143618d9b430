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
    void Initialize_Classes() { m_initialised = true; }
    db::Connection *Connection = nullptr;
    QString CompanyName;

    bool initialised() const { return m_initialised; }

private:
    bool m_initialised = false;
};

} // namespace hk::startup
