#pragma once

#include "db/DatabaseSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStackedWidget;

namespace hk::startup {

// Where the program's data lives: the embedded hospital's folder, or the hospital's SQL
// Server (a managed data source, or driver, server, port, database and login). The password
// is not among the settings: the log-in window asks for it, and "Remember" keeps it in the
// desktop's keyring, when there is one.
class frmConnectionSettings : public QDialog
{
    Q_OBJECT
public:
    explicit frmConnectionSettings(const db::DatabaseSettings &settings, QWidget *parent = nullptr);
    db::DatabaseSettings result() const;

private:
    db::DatabaseSettings m_settings;
    QComboBox *m_kind;
    QStackedWidget *m_pages;
    QLineEdit *m_folder;
    QLineEdit *m_dataSource;
    QLineEdit *m_driver;
    QLineEdit *m_server;
    QSpinBox *m_port;
    QLineEdit *m_database;
    QLineEdit *m_login;
    QCheckBox *m_remember;
    QLabel *m_keyringNote;
    QSpinBox *m_lockTimeout;
    QLineEdit *m_trace;
};

} // namespace hk::startup
