/*
 * Declares the Qt Test slots for ChargeStore and ChargeSlip; each slot ending in _data supplies
 * the rows for the slot of the same name.
 */
#pragma once

#include <QObject>

class TestChargeStore : public QObject
{
    Q_OBJECT
private slots:
    void canCharge_data();
    void canCharge();
    void procedureRefusesWhatCanChargeRefuses_data();
    void procedureRefusesWhatCanChargeRefuses();
    void postIsWholeAfterSignOff();
    void cancelledSignOffSendsNothing();
    void slipRefusesLines_data();
    void slipRefusesLines();
    void secondLineOfRepeatedItemIsRevoked();
    void revokedOnceOnly();
};
