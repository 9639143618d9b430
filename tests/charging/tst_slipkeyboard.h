#pragma once

#include <QObject>

// The charge slip from the keyboard: a patient found by name from the slip itself, Tab through
// the slip and back, and the keyboard handed back after the item picker.
class TestSlipKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void nameSearchLoadsThePatient_data();
    void nameSearchLoadsThePatient();
    void anotherPatientOnlyOnAnEmptySlip();
    void tabLeavesTheGridAndComesBack();
    void pickerHandsTheKeyboardBack();
    void tabCommitsTheCell();
    void downGoesFromTheSearchToTheItems();
};
