#pragma once

#include "TestDatabase.h"

#include "startup/Program.h"

namespace hk::test {

// Fresh program-wide values for one test case, with a user logged in on a fresh embedded
// hospital.
class TestProgram
{
public:
    explicit TestProgram(TestDatabase::Seed seed = TestDatabase::Seed::Demo, const QString &employeeCode = "HK001",
                         const QString &employeeName = "Dela Cruz, Maria Santos");

    startup::Program &values() { return m_program; }
    TestDatabase &database() { return m_database; }

private:
    TestDatabase m_database;
    startup::Program m_program;
    startup::ProgramScope m_scope;
};

// Answers the next sign-off dialog that opens with a user ID and access code, pressing Enter
// in each field; Esc when `userId` is empty.
void answerSignOff(const QString &userId, const QString &accessCode);

// Runs `action` on the next modal dialog that opens (the dialog is passed in) while the test
// case that asked runs; unused, it ends with that case.
void onNextModal(std::function<void(QWidget *)> action);

} // namespace hk::test
