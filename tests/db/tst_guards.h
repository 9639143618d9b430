#pragma once

#include <QObject>

// Every guard of a save is a write whose row count decides, never a read followed by a write:
// two workstations are played by two connections to one data folder, interleaved by hand (A
// reads what its screen reads, B completes its whole save, then A saves). The second is
// refused with a clear text and changes nothing, or takes the next free number. A charge's
// amount that is no number is refused too, never posted or matched as 0; amounts are rounded to
// the cent once and matched to the cent, and a quantity that is no whole number is refused.
class TestGuards : public QObject
{
    Q_OBJECT
private slots:
    void secondSaveIsRefusedOrDrawsAgain_data();
    void secondSaveIsRefusedOrDrawsAgain();
    void slipNumberIsDrawnInOneCall_data();
    void slipNumberIsDrawnInOneCall();
    void hospitalWithoutRegisteredNumbersIsRefused();
    void amountThatIsNoNumberIsRefused_data();
    void amountThatIsNoNumberIsRefused();
    void drawIsOneNumberPerCall_data();
    void drawIsOneNumberPerCall();
    void amountsAndQuantitiesAreReadOnce_data();
    void amountsAndQuantitiesAreReadOnce();
};
