#pragma once

#include "clsRoom.h"

#include <QString>

class QWidget;

namespace hk::db {
class Connection;
}

namespace hk::startup {

struct clsPatientName
{
    QString Lastname;
    QString Firstname;
    QString MiddleName;
    QString HospitalNumber;
};

struct clsAdmissionRoom
{
    QString RoomID;
    QString RoomClassID;
};

// The admission that the last successful look-up found.
struct clsAdmission
{
    QString HospitalNumber;
    QString AdmissionDate;
    QString IDNumber;
    clsPatientName Patient;
    clsAdmissionRoom room;
};

// Patient, admission and room look-ups.
class clsPatientSearch
{
public:
    clsPatientSearch();
    ~clsPatientSearch();

    // True when the component is ready on the connection.
    bool InitConnection(db::Connection &connection, QString &MTSServerName);
    clsPatient *patientclass() { return &m_patient; }

    // Runs the room search with the user; true when a room and its admission were chosen.
    bool ValidateRoom(const QString &RoomID, const QString &StationID);
    // Makes the current admission of a patient, by hospital number, the current admission.
    bool ValidateRoom(const QString &HospitalNumber);
    // True when the admission exists; Admission then describes it.
    bool ValidateAdmission(QString &AdmissionNumber);
    // Finds an admitted patient by last name ("LAST, FIRST" narrows it) or, confidential
    // patients included, by admission number. One match is taken at once; otherwise the patient
    // search lets the user pick one. True when a patient was found; Admission then describes
    // the admission.
    bool ValidatePatientName(const QString &Name, QWidget *parent = nullptr);
    const clsAdmission &Admission() const { return m_admission; }

    // The parent of the room search window.
    void setParentWidget(QWidget *parent) { m_parent = parent; }

private:
    bool loadAdmission(const QString &condition, const QString &value);
    db::Connection &connection() const;

    db::Connection *m_connection = nullptr;
    clsPatient m_patient;
    clsAdmission m_admission;
    QWidget *m_parent = nullptr;
};

} // namespace hk::startup
