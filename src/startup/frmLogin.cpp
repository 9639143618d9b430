/*
 * Collects the user ID, the access code and, when the settings need one, the database password,
 * then connects through clsCurrentUser and logs in. An embedded database is opened as soon as the
 * window shows, so its connection usually exists before OK. A SQL Server connection is opened
 * afresh on every OK. Connection... edits and saves the settings, resets the user's connection and
 * refreshes the shown target. A remembered password is filled in from the keyring and written back
 * only after the connection accepted it.
 */
#include "frmLogin.h"

#include "PasswordKeyring.h"
#include "clsCurrentUser.h"
#include "frmConnectionSettings.h"

#include "db/DbError.h"
#include "ui/TitleStrip.h"
#include "ui/MsgBox.h"
#include "ui/ShownLog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

namespace hk::startup {

namespace {
// Long enough for any employee code and access code; longer input is refused at the field.
constexpr int MaxCodeLength = 30;
}

frmLogin::frmLogin(clsCurrentUser &user, QWidget *parent) : QDialog(parent), m_user(user)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Housekeeping - Log In"));
    ui::logWhenShown(this, QStringLiteral("log-in window"));

    auto *band = new ui::TitleStrip(QStringLiteral("Housekeeping Section"), this);
    band->setContentsMargins(16, 12, 16, 12);

    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtUserID->setMaxLength(MaxCodeLength);
    txtAccessCode = new QLineEdit(this);
    txtAccessCode->setObjectName(QStringLiteral("txtAccessCode"));
    txtAccessCode->setEchoMode(QLineEdit::Password);
    txtAccessCode->setMaxLength(MaxCodeLength);
    txtDatabasePassword = new QLineEdit(this);
    txtDatabasePassword->setObjectName(QStringLiteral("txtDatabasePassword"));
    txtDatabasePassword->setEchoMode(QLineEdit::Password);
    m_server = new QLabel(this);
    m_passwordLabel = new QLabel(QStringLiteral("Database password"), this);

    auto *form = new QFormLayout;
    form->setContentsMargins(16, 12, 16, 4);
    form->addRow(QStringLiteral("User ID"), txtUserID);
    form->addRow(QStringLiteral("Access code"), txtAccessCode);
    form->addRow(QStringLiteral("Database"), m_server);
    form->addRow(m_passwordLabel, txtDatabasePassword);

    auto *buttons = new QDialogButtonBox(this);
    cmdOK = buttons->addButton(QDialogButtonBox::Ok);
    cmdCancel = buttons->addButton(QDialogButtonBox::Cancel);
    cmdConnection = buttons->addButton(QStringLiteral("Connection..."), QDialogButtonBox::ResetRole);
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::tryLogIn);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdConnection, &QPushButton::clicked, this, &frmLogin::editConnection);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(band);
    layout->addLayout(form);
    layout->addWidget(buttons);
    buttons->setContentsMargins(16, 0, 16, 0);

    showConnection();
    setMinimumWidth(420);
    // The embedded folder is opened as soon as the window shows, so a missing or damaged one
    // is reported before the user types anything.
    // The embedded data folder opens once the window is on the screen: the user sees it at once.
    ui::whenShown(this, [this] { openEmbedded(); });
}

void frmLogin::openEmbedded()
{
    // Only embedded settings open early, and an existing connection is kept rather than reopened.
    if (m_user.settings().kind != db::DatabaseSettings::Kind::Embedded || m_user.hasConnection())
        return;
    try {
        // An embedded database takes no password.
        m_user.connect(m_user.settings(), {});
    } catch (const db::DbError &e) {
        // A failure leaves no connection, so OK tries to connect again.
        ui::MsgBox(e.description() + QStringLiteral("\n\nChoose another data folder with Connection..."),
                   ui::MsgIcon::Exclamation, QStringLiteral("Log In"));
    }
}

void frmLogin::showConnection()
{
    const db::DatabaseSettings &s = m_user.settings();
    const bool server = s.kind == db::DatabaseSettings::Kind::SqlServer;
    // Shows where the log-in will go: the server name for SQL Server, the folder for embedded.
    m_server->setText(server ? s.serverName() + QStringLiteral(" (SQL Server)")
                             : QStringLiteral("Embedded: ") + s.embeddedFolder());
    m_server->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A data source that the site manages carries its own credentials.
    const bool asks = asksPassword(s);
    m_passwordLabel->setVisible(asks);
    txtDatabasePassword->setVisible(asks);
    // The keyring is not read when no password is asked for or remembering is off.
    if (!asks || !s.rememberPassword)
        return;
    const QString key = keyringKey(s);
    PasswordKeyring::current().read(key, this, [this, key](const PasswordKeyring::Entry &entry) {
        // The settings may have changed while the keyring answered; a typed password wins.
        const db::DatabaseSettings &now = m_user.settings();
        if (now.rememberPassword && keyringKey(now) == key && txtDatabasePassword->text().isEmpty())
            txtDatabasePassword->setText(entry.password);
    });
}

void frmLogin::editConnection()
{
    frmConnectionSettings settings(m_user.settings(), this);
    if (settings.exec() != QDialog::Accepted)
        return;
    QSettings store;
    settings.result().save(store);
    // This must run before setSettings, while m_user still holds the old settings to compare with
    // the new ones.
    forgetDroppedPassword(m_user.settings(), settings.result());
    // A typed password is kept only when the keyring key stays the same.
    if (keyringKey(settings.result()) != keyringKey(m_user.settings()))
        txtDatabasePassword->clear();
    // setSettings drops the connection and user, so an embedded folder is reopened just below and
    // a server is connected on the next OK.
    m_user.setSettings(settings.result());
    showConnection();
    openEmbedded();
}

void frmLogin::tryLogIn()
{
    if (txtUserID->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter your user ID."), ui::MsgIcon::Information);
        txtUserID->setFocus();
        return;
    }
    try {
        db::DatabaseSettings settings = m_user.settings();
        // SQL Server always reconnects with the typed password. Embedded connects here only if the
        // early open failed or did not run.
        if (settings.kind == db::DatabaseSettings::Kind::SqlServer || !m_user.hasConnection()) {
            const QString password = txtDatabasePassword->text();
            m_user.connect(settings, password);
            // Only a password the server has just taken is worth remembering.
            if (settings.rememberPassword && asksPassword(settings) && !password.isEmpty())
                PasswordKeyring::current().write(keyringKey(settings), password);
        }
        // The password field is emptied once the connection is made, whatever logIn then returns.
        // A failing connect throws past this line, so the field keeps the typed password.
        txtDatabasePassword->clear();
        // logIn can also raise a DbError, which lands in the catch below and leaves the window
        // open.
        if (m_user.logIn(txtUserID->text(), txtAccessCode->text())) {
            accept();
            return;
        }
        ui::MsgBox(QStringLiteral("The user ID or access code is not valid for the housekeeping section."),
                   ui::MsgIcon::Information, QStringLiteral("Log In"));
        // Only the access code is cleared on a refusal, so the user ID need not be retyped.
        txtAccessCode->clear();
        txtAccessCode->setFocus();
    } catch (const db::DbError &e) {
        ui::MsgBox(e.description(), ui::MsgIcon::Exclamation, QStringLiteral("Log In"));
    }
}

} // namespace hk::startup
