/*
 * Looks up an admission in one of four ways: by admission number, by current hospital number, by
 * room through a room-search dialog, or by name through a patient-search dialog. The found
 * admission is kept for Admission(). Every look-up ends in loadAdmission, which needs the
 * connection set by InitConnection; InitConnection also hands that connection to the patient
 * object.
 */
#include "clsPatientSearch.h"

#include "frmPatientSearch.h"
#include "frmRoomSearch.h"

#include "db/Connection.h"
#include "db/DbError.h"

namespace hk::startup {

clsPatientSearch::clsPatientSearch() = default;
clsPatientSearch::~clsPatientSearch() = default;

db::Connection &clsPatientSearch::connection() const
{
    if (!m_connection)
        throw db::DbError(QStringLiteral("The patient search has no connection."));
    return *m_connection;
}

bool clsPatientSearch::InitConnection(db::Connection &connection, QString &)
{
    // The connection is only pointed to, not owned, so it must outlive this object.
    m_connection = &connection;
    m_patient.setConnection(&connection);
    return true;
}

bool clsPatientSearch::loadAdmission(const QString &condition, const QString &value)
{
    // The condition carries a {} placeholder bound to value. Rows come newest admission first, and
    // the fields are read from the first row.
    const db::ResultSet rs = connection().open(db::Sql(
        QStringLiteral("Select p.IDNum, p.HospNum, p.AdmDate, p.RoomID, a.RoomClassID, "
                       "m.LastName, m.FirstName, m.MiddleName "
                       "from PATIENT_DATA..tbPatient p "
                       "inner join PATIENT_DATA..tbMaster m on m.HospNum = p.HospNum "
                       "left join Build_File..tbCoRoom r on r.RoomID = p.RoomID "
                       "left join Build_File..tbCoAccomodation a on a.AccomodationID = r.AccomodationID "
                       "where ")
            + condition + QStringLiteral(" order by p.AdmDate desc"),
        {value}));
    if (rs.isEmpty())
        return false;
    m_admission.IDNumber = rs.text("IDNum");
    m_admission.HospitalNumber = rs.text("HospNum");
    m_admission.AdmissionDate = rs.text("AdmDate");
    m_admission.Patient = {rs.text("LastName"), rs.text("FirstName"), rs.text("MiddleName"), rs.text("HospNum")};
    // Room and room class come through left joins, so they can be missing for an admission without
    // a matching room.
    m_admission.room = {rs.text("RoomID"), rs.text("RoomClassID")};
    return true;
}

bool clsPatientSearch::ValidateRoom(const QString &RoomID, const QString &)
{
    frmRoomSearch search(connection(), m_parent);
    search.setRoom(RoomID);
    if (search.exec() != QDialog::Accepted || search.selectedAdmission().isEmpty())
        return false;
    return loadAdmission(QStringLiteral("p.IDNum = {}"), search.selectedAdmission());
}

bool clsPatientSearch::ValidateRoom(const QString &HospitalNumber)
{
    // Only rows with a null DcrDate count, so a patient's older admissions are skipped.
    return loadAdmission(QStringLiteral("p.HospNum = {} and p.DcrDate is null"), HospitalNumber.trimmed());
}

bool clsPatientSearch::ValidateAdmission(QString &AdmissionNumber)
{
    return loadAdmission(QStringLiteral("p.IDNum = {}"), AdmissionNumber.trimmed());
}

bool clsPatientSearch::ValidatePatientName(const QString &Name, QWidget *parent)
{
    const db::ResultSet found = frmPatientSearch::find(connection(), Name);
    QString admission;
    // A single match is taken without a dialog. None or several open the search, with this call's
    // parent preferred over the stored one.
    if (found.rowCount() == 1) {
        admission = found.text(QStringLiteral("Adm.#"));
    } else {
        frmPatientSearch search(connection(), parent ? parent : m_parent);
        search.setName(Name);
        if (search.exec() != QDialog::Accepted)
            return false;
        admission = search.selectedAdmission();
    }
    // An empty choice fails; otherwise Admission is reloaded by admission number through the same
    // query as the other look-ups.
    return !admission.isEmpty() && ValidateAdmission(admission);
}

} // namespace hk::startup
