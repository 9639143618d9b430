/*
 * Declares the recent admissions test suite and its one test slot.
 */
#pragma once

#include <QObject>

class TestRecentAdmission : public QObject
{
    Q_OBJECT
private slots:
    void lastDaysAdmissionsStillIn();
};
