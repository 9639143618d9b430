#pragma once

#include "core/ChargeSlip.h"

#include <QDialog>

class QPushButton;

namespace hk::ui {
class Grid;
}

namespace hk::charging {

class frmLinenCharge;

// What has been charged to the patient of an open charge slip, with the revocation of one
// charged item: the same charge posted again with negated quantity and amount.
class frmChargedItem : public QDialog
{
    Q_OBJECT
public:
    // The list's columns, by the positions the revocation reads.
    enum Column { ChargeKey, ItemDescription, ChargedQuantity, ChargedAmount, SlipNumber, TransactionDate };

    explicit frmChargedItem(frmLinenCharge &slip);

    ui::Grid *flgChargedItemGrid = nullptr;
    QPushButton *cmdRevoke = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void Refresh();
    void Revoke();
    void Print();

    frmLinenCharge &m_slip;
    // The slip's patient, as the revocation names it.
    core::SlipPatient m_patient;
};

} // namespace hk::charging
