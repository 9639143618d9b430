#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace hk::ui {
class Grid;
}

namespace hk::patients {

// The patients admitted recently, with their count; it only shows.
class frmRecentAdmission : public QDialog
{
    Q_OBJECT
public:
    explicit frmRecentAdmission(QWidget *parent = nullptr);

    ui::Grid *flgNewAdmissionGrid = nullptr;
    QLineEdit *txtTotalRecords = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void InitAdmissionGrid();
    void Load();
};

} // namespace hk::patients
