#pragma once

#include "db/ResultSet.h"
#include "db/Sql.h"

#include <QString>

namespace hk::db {
class Connection;
}

namespace hk::core {

// The statements of the patient list: admitted patients narrowed by one criterion and a tree
// node, the room lists of the admission module, and the branches of the list's tree; and the
// recent admissions.
class PatientList
{
public:
    // What narrows the list; empty parts narrow nothing.
    struct Criteria
    {
        QString hospitalNumber;
        QString admission;
        QString card;
        QString room;
        QString station;
        QString service;
        QString accomodation;
        // "LAST" or "LAST, FIRST": a name search leaves confidential patients out.
        QString lastName;
    };
    // At most 1000 undischarged patients, by last name and first name.
    static db::Sql patients(const Criteria &criteria);
    static db::Sql roomAvailability(const QString &station, const QString &accomodation, const QString &room, bool all);
    static db::Sql roomStatus(const QString &room, const QString &station);

    enum class Branch {
        PatientStations,
        PatientAccomodations,
        PatientServices,
        AvailabilityStations,
        AvailabilityAccomodations,
        StatusStations
    };
    static db::Sql branch(Branch branch);

    static db::ResultSet recentAdmissions(db::Connection &connection);
};

} // namespace hk::core
