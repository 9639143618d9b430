#pragma once

#include <QObject>

// The nurses' pending requests: served on the slip, revoked, searched, and the commands that
// need a request row.
class TestNurseRequests : public QObject
{
    Q_OBJECT
private slots:
    void processedOnTheSlip();
    void searchFollowsTheText();
    void emptyListDoesNothing();
    void servedRequestNotRevoked();
    void failingLoadKeepsTheListDrawn();
    void confidentialPatientNotFoundByName();
};
