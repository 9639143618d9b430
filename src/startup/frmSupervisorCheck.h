#pragma once

#include "core/Access.h"

#include <QDialog>

#include <optional>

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

    // The supervisor's pass once the gate opened.
    std::optional<core::SupervisorPass> pass() const { return m_pass; }

private:
    void check();

    clsCurrentUser &m_user;
    std::optional<core::SupervisorPass> m_pass;
};

} // namespace hk::startup
