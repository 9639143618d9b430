#pragma once

#include <QObject>

// The closed-bill report of the main window's tool bar, as shipped in the Reports folder.
class TestClosedBills : public QObject
{
    Q_OBJECT
private slots:
    void listsBilledAdmissionsByStation();
    void showsTheDemoHospitalsClosedBills();
    void printsTheHospitalRecordsAddress();
};
