#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace hk::ui {
class Grid;
}

namespace hk::charging {

// Prints a linen charge slip again: the user finds a patient with slips, picks a line of the
// patient's charges and previews that line's slip.
class frmReprintChargeSlip : public QDialog
{
    Q_OBJECT
public:
    // The grid's column that holds the slip number.
    static constexpr int SlipNumber = 1;

    explicit frmReprintChargeSlip(QWidget *parent = nullptr);

    QLineEdit *txtAdmNum = nullptr;
    QLineEdit *txtHospNum = nullptr;
    QLineEdit *txtPatientName = nullptr;
    QLineEdit *txtRoom = nullptr;
    QListWidget *lstPatients = nullptr;
    ui::Grid *GridCharges = nullptr;
    QPushButton *cmdEnter = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SearchPatient();
    void PickPatient();
    void InitReprintGrid();
    void Reprint();
};

} // namespace hk::charging
