/*
 * Asks for a user ID and access code in a frameless modal window and records whether they sign off
 * a transaction. Keys go through the event filter: Enter moves from the ID to the password, Enter
 * on the password runs VerifyUser, which enciphers the code with modFunctions and asks
 * core::checkSignOff, and Escape clears the result and closes. The public fields hold the outcome
 * for the caller, and confirm wraps the whole round trip.
 */
#include "frmTransaction_UserValidation.h"

#include "Program.h"
#include "modFunctions.h"

#include "core/Access.h"

#include "db/Connection.h"
#include "ui/FieldLabel.h"
#include "ui/GuardedProcedure.h"
#include "ui/KeyRules.h"
#include "ui/TitleStrip.h"
#include "ui/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace hk::startup {

namespace {

// Both code fields share one look: Arial at 14.25 points with blue text.
QLineEdit *codeField(QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(14.25);
    field->setFont(font);
    QPalette pal = field->palette();
    pal.setColor(QPalette::Text, Qt::blue);
    field->setPalette(pal);
    return field;
}

} // namespace

frmTransaction_UserValidation::frmTransaction_UserValidation(db::Connection &connection, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_connection(connection)
{
    setObjectName(QStringLiteral("frmTransaction_UserValidation"));
    // Without a title bar the window's name is read from here.
    setWindowTitle(QStringLiteral("Access Code Entry"));
    setAccessibleName(QStringLiteral("Access Code Entry"));
    setModal(true);

    auto *band = new ui::TitleStrip(QStringLiteral("Access Code Entry"), this);

    txtUserID = codeField(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtPassword = codeField(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);

    auto *form = new QVBoxLayout;
    form->setContentsMargins(14, 8, 14, 12);
    form->addWidget(new QLabel(QStringLiteral("Please sign in to validate user..."), this));
    form->addWidget(ui::fieldLabel(QStringLiteral("User Code / ID"), txtUserID, this));
    form->addWidget(txtUserID);
    form->addWidget(ui::fieldLabel(QStringLiteral("User Password"), txtPassword, this));
    form->addWidget(txtPassword);

    auto *layout = new QVBoxLayout(this);
    // The one-pixel margins leave room for the border that the style sheet below draws, matched by
    // the object name set at the top.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(band);
    layout->addLayout(form);
    setStyleSheet(QStringLiteral("QDialog#frmTransaction_UserValidation { border: 1px solid #9C6110; }"));

    // The dialog sees the keys before its fields do.
    for (QLineEdit *field : {txtUserID, txtPassword}) {
        field->installEventFilter(this);
        // Apostrophes are kept out of both fields as typed.
        new ui::NoApostrophe(field);
    }
    // The fixed size is given in twips and converted per axis.
    setFixedSize(ui::Twips::toPixelsX(4815, this), ui::Twips::toPixelsY(2505, this));
}

bool frmTransaction_UserValidation::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape) {
        // Escape leaves no user code and no verification behind, whichever field has focus.
        strUserCode_Transaction.clear();
        blnUserVerifies = false;
        reject();
        return true;
    }
    // Keys other than Enter and Escape reach the fields as usual.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    if (watched == txtUserID) {
        txtPassword->setFocus(Qt::TabFocusReason);
    } else if (watched == txtPassword) {
        // A wrong ID or code leaves the dialog open with its text for another try; only success
        // stores the trimmed ID and accepts.
        ui::unguarded([this] {
            if (VerifyUser()) {
                strUserCode_Transaction = txtUserID->text().trimmed();
                accept();
            }
        });
    }
    // Enter is consumed so the field does not act on it as well.
    return true;
}

bool frmTransaction_UserValidation::VerifyUser()
{
    // The access code is compared in enciphered form; the user ID goes as typed.
    const auto employee = core::checkSignOff(m_connection, txtUserID->text(),
                                             modFunctions::encipheredAccessCode(txtPassword->text()));
    blnUserVerifies = employee.has_value();
    // On failure the name is cleared, so no name from an earlier try remains.
    strUserName_Transaction = employee ? employee->name : QString();
    return blnUserVerifies;
}

bool frmTransaction_UserValidation::confirm(QWidget *parent)
{
    // Uses the program's shared connection; the dialog lives only for this call.
    frmTransaction_UserValidation dialog(program().connection(), parent);
    dialog.exec();
    // Escape leaves this false, as does any close without a successful check.
    return dialog.blnUserVerifies;
}

} // namespace hk::startup
