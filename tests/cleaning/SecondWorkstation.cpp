/*
 * Builds a second set of program-wide values: a user signed in with `employeeCode` over a new
 * embedded connection to the first program's data folder, and a patient search on that connection.
 */
#include "SecondWorkstation.h"

#include "db/Connection.h"
#include "db/EmbeddedDatabase.h"
#include "startup/clsCurrentUser.h"
#include "startup/clsPatientSearch.h"
#include "support/TestProgram.h"

namespace hk::test {

SecondWorkstation::SecondWorkstation(TestProgram &first, const QString &employeeCode)
{
    m_program.CurrentUser = std::make_unique<startup::clsCurrentUser>();
    m_program.CurrentUser->signIn(
        std::make_unique<db::Connection>(std::make_unique<db::EmbeddedDatabase>(first.database().folder())), employeeCode,
        employeeCode);
    m_program.UserEmployeeCode = employeeCode;
    m_program.UserEmployeeName = employeeCode;
    m_program.PatientSearch = std::make_unique<startup::clsPatientSearch>();
    QString server;
    // The user must be signed in first, since the patient search takes its connection from it; the
    // patient class is read from the search only after this call.
    m_program.PatientSearch->InitConnection(m_program.CurrentUser->sqlconnection(), server);
    m_program.PatientClass = m_program.PatientSearch->patientclass();
}

SecondWorkstation::~SecondWorkstation() = default;

std::unique_ptr<startup::ProgramScope> SecondWorkstation::use()
{
    return std::make_unique<startup::ProgramScope>(m_program);
}

} // namespace hk::test
