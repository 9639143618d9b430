#pragma once

#include "ChargeSlip.h"
#include "Refusal.h"
#include "SaveOrder.h"

#include "db/ResultSet.h"

#include <QString>

namespace hk::db {
class Connection;
}

namespace hk::core {

// Who is signed in at the workstation: the employee code every change records.
struct SignedInUser
{
    QString employeeCode;
};

// The charging section's rules and records: pricing, slip numbers, posting a slip, revoking a
// charged item, cancelling a charge and what a reprint lists. Each save is whole inside its own
// transaction, after the question and the sign-off.
class ChargeStore
{
public:
    ChargeStore(db::Connection &connection, SignedInUser user, bool registeredNumbers);

    // Whether the admission may be charged now: admitted, not discharged, and without a discharge
    // notice that billing has not closed yet (cleared or waiting). Asked by every road that opens a slip and again by the save;
    // the charge procedure refuses too, for what another workstation does in between.
    Verdict canCharge(const QString &admission) const;

    // The number the next saved slip is expected to get.
    QString nextSlipNumber() const;
    // The signed-in user's name as "Charged by:" shows it; empty when not on file.
    QString chargedBy() const;
    // The items whose code or description starts with `typed`, for the slip and its picker.
    db::ResultSet items(const QString &typed) const;
    // The price of one of the item for a room class; 0 for a class without rates.
    db::Money rate(const QString &roomClass, const QString &item) const;
    // The admission's pending nurse requests, as slip lines.
    db::ResultSet pendingRequests(const QString &admission) const;

    // Posts the slip whole after the sign-off: draws its number, writes every line and serves
    // every request; `slipNumber` is the number it was saved under.
    SaveResult post(Asker &asker, const ChargeSlip &slip, QString &slipNumber) const;

    // The admission's charges, for the List of Charged Items.
    db::ResultSet chargedItems(const QString &admission) const;
    // Revokes one charged item, after its question and the sign-off. The procedure decides per
    // line, so the second line of an item charged twice can be revoked after the first.
    SaveResult revoke(Asker &asker, const SlipPatient &patient, const QString &chargeKey, const QString &amountCell) const;
    // Whether the slip number was saved for another admission, which is then not printed here.
    Verdict canPrint(const QString &slipNumber, const QString &admission) const;

    // Charges whose patient or slip matches the search, for the cancellation.
    db::ResultSet linenCharges(const QString &search) const;
    // A cancellation line as the list shows it.
    struct CancelledCharge
    {
        QString slipNumber;
        QString hospitalNumber;
        QString admission;
        QString room;
        QString item;
        QString quantity;
        QString amountCell;
    };
    SaveResult cancel(Asker &asker, const CancelledCharge &charge) const;

    // The patients with a slip, and an admission's slips, for the reprint.
    db::ResultSet patientsWithSlips(const QString &admission) const;
    db::ResultSet slips(const QString &admission) const;

private:
    db::Connection &m_connection;
    SignedInUser m_user;
    bool m_registeredNumbers;
};

} // namespace hk::core
