#pragma once

#include <QObject>

// "Remember" in the connection settings: the SQL Server password kept in the desktop's
// keyring, through a keyring double.
class TestKeyring : public QObject
{
    Q_OBJECT
private slots:
    void passwordIsRememberedOnlyWhenServerTookIt_data();
    void passwordIsRememberedOnlyWhenServerTookIt();
    void untickingDeletesStoredPassword_data();
    void untickingDeletesStoredPassword();
    void noKeyringDisablesRemember();
};
