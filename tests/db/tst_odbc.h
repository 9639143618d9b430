#pragma once

#include <QObject>

// The ODBC back end through unixODBC with the local SQLite ODBC driver: what the hospital's
// SQL Server path does with connections, bound values, Unicode text and errors.
class TestOdbc : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void boundValuesTravelIntact_data();
    void boundValuesTravelIntact();
    void errorCarriesDriverDescription();
    void failedConnectionSaysSo();
};
