#pragma once

namespace hk::db {

class EmbeddedDatabase;

// A large generated hospital for measuring the paths users wait on.
struct LargeHospital
{
    int rooms = 3000;
    int patients = 40000;
    int admissions = 60000;

    static LargeHospital scaled(double factor);
    void generate(EmbeddedDatabase &database) const;
};

} // namespace hk::db
