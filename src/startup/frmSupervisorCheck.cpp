/*
 * Asks for the logged-in user's access code again and opens only for a supervisor: OK runs check,
 * which asks the current user object whether the code is a supervisor's and keeps the answer as
 * the pass.
 */
#include "frmSupervisorCheck.h"

#include "clsCurrentUser.h"

#include "ui/FieldLabel.h"
#include "ui/GuardedProcedure.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hk::startup {

frmSupervisorCheck::frmSupervisorCheck(clsCurrentUser &user, QWidget *parent) : QDialog(parent), m_user(user)
{
    setObjectName(QStringLiteral("frmSupervisorCheck"));
    setWindowTitle(QStringLiteral("Supervisor"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMaxLength(30);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK goes through check instead of straight to accept, so the dialog closes accepted only with
    // a pass.
    connect(buttons, &QDialogButtonBox::accepted, this, &frmSupervisorCheck::check);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        ui::fieldLabel(QStringLiteral("Supervisor's access code for %1:").arg(user.employeecode()), txtPassword, this));
    layout->addWidget(txtPassword);
    layout->addWidget(buttons);
}

void frmSupervisorCheck::check()
{
    ui::unguarded([this] {
        m_pass = m_user.isSupervisor(txtPassword->text());
        // A wrong code closes the dialog rejected at once; the same dialog gives no second try.
        if (m_pass)
            accept();
        else
            reject();
    });
}

} // namespace hk::startup
