#pragma once

#include <QObject>

// The road of one charge through the frame: the patient list, "Post Charges", the slip with
// its item picker, the save with the sign-off, the bill, the charged items and a revocation.
class TestRoad : public QObject
{
    Q_OBJECT
private slots:
    void roadOfOneCharge();
};
