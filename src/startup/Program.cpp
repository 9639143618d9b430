/*
 * Holds the pointer to the installed Program that program() returns. ProgramScope installs one and
 * restores the previous one when it is destroyed, so scopes nest.
 */
#include "Program.h"

#include "clsCodeSearch.h"
#include "clsCurrentUser.h"
#include "clsPatientSearch.h"

#include "db/DbError.h"

namespace hk::startup {

namespace {
Program *current = nullptr;
}

Program::Program() = default;
Program::~Program() = default;

db::Connection &Program::connection() const
{
    // Connected also needs a logged-in employee code, so a connection opened before log-in is
    // refused here.
    if (!CurrentUser || !CurrentUser->Connected())
        throw db::DbError(QStringLiteral("There is no connection to the database."));
    return CurrentUser->sqlconnection();
}

Program &program()
{
    Q_ASSERT_X(current, "program()", "no Program installed");
    return *current;
}

ProgramScope::ProgramScope(Program &p) : m_previous(current) { current = &p; }
ProgramScope::~ProgramScope() { current = m_previous; }

} // namespace hk::startup
