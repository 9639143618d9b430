#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace hk::startup {

class clsCurrentUser;

// The log-in window: user ID and access code of a housekeeping employee; on the SQL Server
// back end also the database password, and the connection settings behind a button.
class frmLogin : public QDialog
{
    Q_OBJECT
public:
    explicit frmLogin(clsCurrentUser &user, QWidget *parent = nullptr);

    QLineEdit *txtUserID = nullptr;
    QLineEdit *txtAccessCode = nullptr;
    QLineEdit *txtDatabasePassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdConnection = nullptr;

private:
    void tryLogIn();
    void showConnection();
    void editConnection();
    void openEmbedded();

    clsCurrentUser &m_user;
    QLabel *m_server = nullptr;
    QLabel *m_passwordLabel = nullptr;
};

} // namespace hk::startup
