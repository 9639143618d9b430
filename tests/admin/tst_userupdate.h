/*
 * Declares the test class whose private slots Qt Test runs; findsStatusUpdateChange takes its rows
 * from findsStatusUpdateChange_data.
 */
#pragma once

#include <QObject>

class TestUserUpdate : public QObject
{
    Q_OBJECT
private slots:
    void findsStatusUpdateChange_data();
    void findsStatusUpdateChange();
    void nothingFound();
    void confidentialPatientMasked();
    void newSearchStartsOver();
};
