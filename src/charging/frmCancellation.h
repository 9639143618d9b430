#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace hk::ui {
class Grid;
}

namespace hk::charging {

// The linen charges of every patient found by a search text; Revoke cancels the selected
// charge with a reversal of its quantity and amount.
class frmCancellation : public QDialog
{
    Q_OBJECT
public:
    // The grid's columns, as the list returns them from column 1 on.
    enum Column {
        AdmNumber = 1,
        PatientName,
        SlipNumber,
        ItemCode,
        Particular,
        Qty,
        ChargeAmount,
        IssueDate,
        PassedOnFirst,
        PassedOnSecond
    };

    explicit frmCancellation(QWidget *parent = nullptr);

    QLineEdit *txtSearch = nullptr;
    ui::Grid *grdCharges = nullptr;
    QPushButton *cmdRevoke = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void LoadCharges();
    void InitCancellationGrid();
    void Revoke();
};

} // namespace hk::charging
