/*
 * Declares the Qt Test slots for the report menu tests; as Qt Test requires, each slot ending in
 * _data feeds rows to the slot of the same name without it.
 */
#pragma once

#include <QObject>

class TestReportMenu : public QObject
{
    Q_OBJECT
private slots:
    void roomsCleaned_data();
    void roomsCleaned();
    void defectiveRooms_data();
    void defectiveRooms();
    void defectivePeriodFromHistory_data();
    void defectivePeriodFromHistory();
    void roomAvailability();
    void dischargeWithDiagnosis();
    void income_data();
    void income();
    void promptsThatRunNothing();
    void datesAsTyped_data();
    void datesAsTyped();
};
