/*
 * Reads discharge notices and nurse requests through Housekeeping procedures, and writes the
 * section's clearance of a patient and the revocation of a request. DischargeStore::clear runs the
 * clearance, the extra-bed lookup and the stop of bed charging inside one save() callback. It
 * hands the slip number out only when that save reports success. NurseRequests runs its statements
 * directly on the connection and turns a database error on revocation into a Refusal for the
 * screen.
 */
#include "DischargeStore.h"

#include "db/Connection.h"
#include "db/DbError.h"

namespace hk::core {

DischargeStore::DischargeStore(db::Connection &connection, SignedInUser user)
    : m_connection(connection), m_user(std::move(user))
{
}

db::ResultSet DischargeStore::notices() const
{
    return m_connection.open(db::Sql(QStringLiteral("Housekeeping..sp_House_LoadDischargeNotice ")), db::OpenMode::Change);
}

db::ResultSet DischargeStore::notice(const QString &admission) const
{
    return m_connection.open(db::Sql(QStringLiteral("Housekeeping..sp_House_LoadDischargeNoticePatient {}"), {admission}),
                             db::OpenMode::Change);
}

SaveResult DischargeStore::clear(Asker &asker, const QString &admission, const QString &remarks, QString &extraBedSlip) const
{
    // The extra-bed lookup and the charging update get the trimmed admission, while the clearance
    // procedure gets the admission exactly as passed.
    const QString id = admission.trimmed();
    QString stored = remarks;
    // QChar(96) is the grave accent, so remarks typed as "bag's tag" are stored as "bag`s tag".
    stored.replace(QLatin1Char('\''), QChar(96));
    // The slip is gathered in a local and copied out only when the save succeeds, so a refused or
    // failed save leaves the caller's extraBedSlip unchanged.
    QString slip;
    const SaveResult result = save(asker, m_connection, {}, [&](db::Connection &connection) -> Verdict {
        connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_ClearPatientForDischarge {},{},{}"),
                                   {admission, m_user.employeeCode, stored}));
        const db::ResultSet extraBed = connection.open(
            db::Sql(QStringLiteral("Housekeeping..sp_House_SearchExtraBedCharge {}"), {id}), db::OpenMode::Read);
        // The bed stops with the clearance itself, so a slip that cannot be printed does not
        // leave the patient charged for the bed after discharge.
        if (!extraBed.bof()) {
            // An empty result set (bof) means the admission has no extra bed; then nothing is
            // updated and the slip stays empty.
            slip = extraBed.text(QStringLiteral("CSNumber"));
            connection.execute(
                db::Sql(QStringLiteral("Housekeeping..sp_House_UpdateBedCharging {},{}"), {id, m_user.employeeCode}));
        }
        return std::nullopt;
    });
    if (result.saved())
        extraBedSlip = slip;
    return result;
}

NurseRequests::NurseRequests(db::Connection &connection, SignedInUser user)
    : m_connection(connection), m_user(std::move(user))
{
}

bool NurseRequests::anyPending() const
{
    // Called with no search argument, the procedure is used only to learn whether it returns any
    // row at all.
    return !m_connection.open(db::Sql(QStringLiteral("Housekeeping..sp_Housekeeping_Communication")), db::OpenMode::Read)
                .isEmpty();
}

db::ResultSet NurseRequests::pending(const QString &search) const
{
    return m_connection.open(db::Sql(QStringLiteral("Housekeeping..sp_Housekeeping_Communication {}"), {search}),
                             db::OpenMode::Read);
}

Verdict NurseRequests::revoke(const QString &admission, const QString &request) const
{
    try {
        m_connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_CancelNurseRequest {},{},{}"),
                                     {admission, m_user.employeeCode, request}));
    } catch (const db::DbError &e) {
        // A database error, including the procedure's refusal of a request that was already served
        // or revoked, becomes a Refusal carrying the server's description instead of propagating.
        return Refusal{e.description()};
    }
    return std::nullopt;
}

} // namespace hk::core
