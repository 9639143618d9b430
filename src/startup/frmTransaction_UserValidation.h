#pragma once

#include <QDialog>

class QLineEdit;

namespace hk::db {
class Connection;
}

namespace hk::startup {

// The sign-off before a transaction is saved: a user ID and access code, checked with the
// server for the housekeeping department. Callers read blnUserVerifies after it closes.
class frmTransaction_UserValidation : public QDialog
{
    Q_OBJECT
public:
    explicit frmTransaction_UserValidation(db::Connection &connection, QWidget *parent = nullptr);

    bool blnUserVerifies = false;
    QString strUserCode_Transaction;
    QString strUserName_Transaction;

    QLineEdit *txtUserID = nullptr;
    QLineEdit *txtPassword = nullptr;

    // Shows the dialog modal and tells whether the user signed off.
    static bool confirm(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool VerifyUser();

    db::Connection &m_connection;
};

} // namespace hk::startup
