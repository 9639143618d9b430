#pragma once

#include <QObject>

// The linen charge slip on its own: numbering, the quantity rules, pricing, the save's
// refusals and its one transaction, nurse requests, and revocation.
class TestLinenCharge : public QObject
{
    Q_OBJECT
private slots:
    void moneyText_data();
    void moneyText();
    void reversalText_data();
    void reversalText();
    void slipNumbers_data();
    void slipNumbers();
    void registeredNumberOnlyForSavedSlip();
    void quantityRules_data();
    void quantityRules();
    void duplicateItem();
    void roomClassOutsideAtoF();
    void eachLinePricedFromItsOwnItem();
    void nothingToSave();
    void partlyFilledLineRefused();
    void twoOpenSlipsPostUnderTwoNumbers();
    void failingLineLeavesNothing();
    void nurseRequestNoLongerPendingRefusesTheSlip();
    void monthFirstDateTime_data();
    void monthFirstDateTime();
    void secondRevocationRefused_data();
    void secondRevocationRefused();
    void closeAsksOnlyWithEnteredCharges();
};
