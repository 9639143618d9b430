#pragma once

#include <QObject>

// The patient list: its tree and the statements it sends, the search criteria, the privacy of
// confidential patients, and which clicks choose the patient that "Post Charges" charges.
class TestPatientList : public QObject
{
    Q_OBJECT
private slots:
    void opensWithTreeAndAllPatients();
    void searches_data();
    void searches();
    void confidentialPatientsNotFoundByName();
    void emptyResultLeavesDisabledGrid();
    void roomRowsChooseNoPatient();
    void windowPlaceKeptOnScreen();
    void failedLoadLeavesTheListUsable();
    void opensFillingTheFrame();
    void roomModesAreReadable();
    void comingBackKeepsThePick();
    void flagColumnIsNamedAndWhole();
};
