/*
 * Edits database settings on two pages, embedded folder and SQL Server, switched by the kind box,
 * plus a trace file common to both. The dialog starts from a copy of the given settings. result()
 * overwrites only the fields the dialog shows, so any other settings pass through unchanged. The
 * keyring is asked whether it is available; if not, the Remember box is cleared, disabled and
 * explained.
 */
#include "frmConnectionSettings.h"

#include "PasswordKeyring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace hk::startup {

frmConnectionSettings::frmConnectionSettings(const db::DatabaseSettings &settings, QWidget *parent)
    : QDialog(parent), m_settings(settings)
{
    setWindowTitle(QStringLiteral("Connection"));
    m_kind = new QComboBox(this);
    m_kind->addItems({QStringLiteral("Embedded database"), QStringLiteral("Hospital SQL Server")});
    // Index 0 is embedded and 1 is SQL Server. result() maps the index back the same way and the
    // pages are added in that order, so all three must stay in step.
    m_kind->setCurrentIndex(settings.kind == db::DatabaseSettings::Kind::SqlServer ? 1 : 0);

    auto *embedded = new QWidget(this);
    m_folder = new QLineEdit(settings.embeddedFolder(), embedded);
    auto *browse = new QPushButton(QStringLiteral("Browse..."), embedded);
    connect(browse, &QPushButton::clicked, this, [this] {
        // The chooser starts at the current text. A cancelled chooser returns an empty string and
        // the field keeps its value.
        const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Data folder"), m_folder->text());
        if (!folder.isEmpty())
            m_folder->setText(folder);
    });
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder);
    folderRow->addWidget(browse);
    auto *embeddedForm = new QFormLayout(embedded);
    embeddedForm->addRow(QStringLiteral("Data folder"), folderRow);

    auto *server = new QWidget(this);
    m_dataSource = new QLineEdit(settings.dataSource, server);
    m_dataSource->setPlaceholderText(QStringLiteral("ODBC data source name (leave empty to give the server below)"));
    m_driver = new QLineEdit(settings.driver, server);
    m_server = new QLineEdit(settings.server, server);
    m_server->setObjectName(QStringLiteral("txtServer"));
    m_port = new QSpinBox(server);
    // A stored port outside 1 to 65535 is clamped when shown, and is saved clamped on OK.
    m_port->setRange(1, 65535);
    m_port->setValue(settings.port);
    m_database = new QLineEdit(settings.database, server);
    m_login = new QLineEdit(settings.login, server);
    m_remember = new QCheckBox(QStringLiteral("Remember"), server);
    m_remember->setObjectName(QStringLiteral("chkRememberPassword"));
    m_remember->setToolTip(QStringLiteral("Keep the password in the desktop's keyring; the log-in window fills it in."));
    m_remember->setChecked(settings.rememberPassword);
    m_keyringNote = new QLabel(server);
    m_keyringNote->setObjectName(QStringLiteral("lblKeyringNote"));
    m_keyringNote->hide();
    auto *password = new QVBoxLayout;
    password->addWidget(m_remember);
    password->addWidget(m_keyringNote);
    m_lockTimeout = new QSpinBox(server);
    // The wait ranges from 1 to 600 seconds. The suffix is display only, so value() is a plain
    // number of seconds.
    m_lockTimeout->setRange(1, 600);
    m_lockTimeout->setSuffix(QStringLiteral(" s"));
    m_lockTimeout->setValue(settings.lockTimeoutSeconds);
    m_lockTimeout->setToolTip(QStringLiteral("How long a statement waits for rows that another workstation is changing."));
    auto *serverForm = new QFormLayout(server);
    serverForm->addRow(QStringLiteral("Data source"), m_dataSource);
    serverForm->addRow(QStringLiteral("ODBC driver"), m_driver);
    serverForm->addRow(QStringLiteral("Server"), m_server);
    serverForm->addRow(QStringLiteral("Port"), m_port);
    serverForm->addRow(QStringLiteral("Database"), m_database);
    serverForm->addRow(QStringLiteral("Login"), m_login);
    serverForm->addRow(QStringLiteral("Password"), password);
    serverForm->addRow(QStringLiteral("Wait for locked rows"), m_lockTimeout);
    // Without a keyring the password cannot be remembered anywhere safe, so the box is off.
    PasswordKeyring::current().read(keyringKey(settings), this, [this](const PasswordKeyring::Entry &entry) {
        // Only an unavailable keyring changes the box; its reason is shown beneath it.
        if (entry.available)
            return;
        m_remember->setChecked(false);
        m_remember->setEnabled(false);
        m_keyringNote->setText(entry.why);
        m_keyringNote->show();
    });

    m_pages = new QStackedWidget(this);
    m_pages->addWidget(embedded);
    m_pages->addWidget(server);
    // The page follows the kind box from the start and on every change, which relies on page order
    // matching item order.
    m_pages->setCurrentIndex(m_kind->currentIndex());
    connect(m_kind, &QComboBox::currentIndexChanged, m_pages, &QStackedWidget::setCurrentIndex);

    m_trace = new QLineEdit(settings.traceFile, this);
    // An empty path means no statement trace.
    m_trace->setPlaceholderText(QStringLiteral("no trace"));

    auto *top = new QFormLayout;
    top->addRow(QStringLiteral("Database"), m_kind);
    auto *bottom = new QFormLayout;
    bottom->addRow(QStringLiteral("Statement trace file"), m_trace);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pages);
    layout->addLayout(bottom);
    layout->addWidget(buttons);
    setMinimumWidth(520);
}

db::DatabaseSettings frmConnectionSettings::result() const
{
    db::DatabaseSettings s = m_settings;
    // Any index other than 1 counts as embedded.
    s.kind = m_kind->currentIndex() == 1 ? db::DatabaseSettings::Kind::SqlServer : db::DatabaseSettings::Kind::Embedded;
    // Every text field is trimmed, so surrounding spaces never reach the saved settings.
    s.dataFolder = m_folder->text().trimmed();
    s.dataSource = m_dataSource->text().trimmed();
    s.driver = m_driver->text().trimmed();
    s.server = m_server->text().trimmed();
    s.port = m_port->value();
    s.database = m_database->text().trimmed();
    s.login = m_login->text().trimmed();
    // A box the keyring turned off leaves the choice as it was.
    if (m_remember->isEnabled())
        s.rememberPassword = m_remember->isChecked();
    s.lockTimeoutSeconds = m_lockTimeout->value();
    s.traceFile = m_trace->text().trimmed();
    return s;
}

} // namespace hk::startup
