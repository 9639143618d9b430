#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace hk::ui {
class Grid;
}

namespace hk::patients {

// The nurses' pending requests to the section, searchable by last name. Process opens the
// linen charge slip on the request's patient in nurse-request mode; Revoke cancels a request.
class frmCommunication : public QDialog
{
    Q_OBJECT
public:
    // The columns the window relies on.
    enum Column { Admission = 2, RequestReference = 8, Urgent = 13 };

    explicit frmCommunication(QWidget *parent = nullptr);

    QLineEdit *txtSearch = nullptr;
    ui::Grid *grdPending = nullptr;
    QPushButton *cmdProcess = nullptr;
    QPushButton *cmdRevoke = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void LoadPendingRequests();
    // The grid's current row when it holds a request; -1 otherwise.
    int requestRow() const;
    void Process();
    void Revoke();
};

} // namespace hk::patients
