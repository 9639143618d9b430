#pragma once

#include <QObject>

// Charge cancellation across patients: one reversal per charge, whatever the lists show.
class TestCancellation : public QObject
{
    Q_OBJECT
private slots:
    void chargeCancelledTwice();
    void cancelledSignOffSendsNothing();
    void searchIgnoresCase();
    void secondRevokeAfterReloadAsksForARow();
};
