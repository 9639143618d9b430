#pragma once

#include <QObject>

// Every statement text the program sends runs on a fresh embedded hospital and returns the
// columns its screen reads. Each screen adds its statements to the table.
class TestEveryStatement : public QObject
{
    Q_OBJECT
private slots:
    void runs_data();
    void runs();
    void serverFaceCastsTheValuesOfQueries_data() { runs_data(); }
    void serverFaceCastsTheValuesOfQueries();
};
