#pragma once

#include "startup/Program.h"

#include <memory>

namespace hk::test {

class TestProgram;

// Another workstation on the same hospital: its own program-wide values and connection to the
// data folder of `first`. While `use()`'s scope lives, screens work on this workstation.
class SecondWorkstation
{
public:
    SecondWorkstation(TestProgram &first, const QString &employeeCode);
    ~SecondWorkstation();

    std::unique_ptr<startup::ProgramScope> use();

private:
    startup::Program m_program;
};

} // namespace hk::test
