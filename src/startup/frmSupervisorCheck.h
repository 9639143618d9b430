#pragma once

#include <QDialog>

class QLineEdit;

namespace hk::startup {

class clsCurrentUser;

// The gate of the administration screens: the logged-in user's access code again, and only a
// supervisor passes. Accepted means the gate is open.
class frmSupervisorCheck : public QDialog
{
    Q_OBJECT
public:
    explicit frmSupervisorCheck(clsCurrentUser &user, QWidget *parent = nullptr);

    QLineEdit *txtPassword = nullptr;

private:
    void check();

    clsCurrentUser &m_user;
};

} // namespace hk::startup
