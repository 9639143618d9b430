#pragma once

#include <QString>

#include <memory>

class QMdiArea;

namespace hk::db {
class Connection;
}

namespace hk::startup {

class clsCurrentUser;
class clsPatientSearch;
class clsCodeSearch;
class clsPatient;

// The hospital record read at start-up; empty texts when the hospital table has no row.
struct HospitalInfoRecord
{
    QString MTSServerName;
    QString Company;
    QString Address1;
};

struct HousekeepingSetupRecord
{
    bool isAllowBIRChargeslipSetting = false;
};

// The values that live for the whole run, owned by Main. Tests build a fresh one per case.
class Program
{
public:
    Program();
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    std::unique_ptr<clsCurrentUser> CurrentUser;
    HospitalInfoRecord HospitalInfo;
    std::unique_ptr<clsPatientSearch> PatientSearch;
    std::unique_ptr<clsCodeSearch> CodeSearch;
    clsPatient *PatientClass = nullptr;
    HousekeepingSetupRecord HousekeepingSetup;
    QString UserEmployeeCode;
    QString UserEmployeeName;

    // The program's folder: report files lie in it and in its "Reports" subfolder.
    QString programFolder;
    // Where child windows of the frame (the report viewer, the patient list) open; null
    // before the frame exists.
    QMdiArea *mdiArea = nullptr;

    // The one connection of CurrentUser, on which every statement runs.
    db::Connection &connection() const;
};

// The one accessor through which screens reach the program-wide values.
Program &program();

// Installs `p` as the program-wide values for its lifetime (Main, and each test case).
class ProgramScope
{
public:
    explicit ProgramScope(Program &p);
    ~ProgramScope();

private:
    Program *m_previous;
};

} // namespace hk::startup
