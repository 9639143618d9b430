#pragma once

#include <QObject>

// The ODBC back end through unixODBC with the local SQLite ODBC driver: what the hospital's
// SQL Server path does with connections, bound values, Unicode text, errors, and
// the several results of one call.
class TestOdbc : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void boundValuesTravelIntact_data();
    void boundValuesTravelIntact();
    void errorCarriesDriverDescription();
    void everyResultIsRead_data();
    void everyResultIsRead();
    void failedConnectionSaysSo();
    void connectionAsksForEncryption();
    void sessionIsSetOnConnecting_data();
    void sessionIsSetOnConnecting();
    void lockTimeoutNamesTheStatement_data();
    void lockTimeoutNamesTheStatement();
    void refusalShowsTheProcedureText_data();
    void refusalShowsTheProcedureText();
    void transactionLeftOpenIsRolledBack_data();
    void transactionLeftOpenIsRolledBack();
    void workstationsRoleWritesOnlyThroughProcedures_data();
    void workstationsRoleWritesOnlyThroughProcedures();
};
