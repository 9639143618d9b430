#pragma once

#include <QObject>

// Guarded procedures report a failing step in the "Application Error" box and carry on;
// procedures without a handler of their own end at a failure with a plain box.
class TestGuarded : public QObject
{
    Q_OBJECT
private slots:
    void reportsFailureAndCarriesOn_data();
    void reportsFailureAndCarriesOn();
    void condition_data();
    void condition();
    void reportsAnyStandardException();
    void ownReportGetsDescriptionAndLine();
    void unguardedEndsAtFailure();
    void unguardedRunsToItsEnd();
    void failureLeftBySlotIsShownAndTheProgramRuns();
};
