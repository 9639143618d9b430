#pragma once

#include "ChargeStore.h"
#include "SaveOrder.h"

#include "db/ResultSet.h"

namespace hk::db {
class Connection;
}

namespace hk::core {

// The discharge notices the nursing stations record, and the section's clearance of a patient
// for discharge, which also stops the patient's extra-bed charging.
class DischargeStore
{
public:
    DischargeStore(db::Connection &connection, SignedInUser user);

    // Every standing notice, for the list of discharge notices.
    db::ResultSet notices() const;
    // One admission's notice with the patient, for the clearance.
    db::ResultSet notice(const QString &admission) const;

    // After the sign-off, clears the admission's notice and stops its extra-bed charging in one
    // save; `extraBedSlip` is then the slip of the extra bed to print, if any. The procedure
    // refuses a notice already cleared by another workstation. Remarks keep a grave accent where
    // an apostrophe was typed, as the stored remarks always have.
    SaveResult clear(Asker &asker, const QString &admission, const QString &remarks, QString &extraBedSlip) const;

private:
    db::Connection &m_connection;
    SignedInUser m_user;
};

// The nurses' requests to the section, and their revocation.
class NurseRequests
{
public:
    NurseRequests(db::Connection &connection, SignedInUser user);

    // Whether any request is pending at all.
    bool anyPending() const;
    // The pending requests whose patient or room matches the search.
    db::ResultSet pending(const QString &search) const;
    // Revokes one request; refused when another workstation served or revoked it meanwhile.
    Verdict revoke(const QString &admission, const QString &request) const;

private:
    db::Connection &m_connection;
    SignedInUser m_user;
};

} // namespace hk::core
