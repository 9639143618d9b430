#pragma once

#include <QObject>

// The room tagging screen on the demo hospital: its checks, the tags it writes, the sign-off.
class TestTagRoomClosed : public QObject
{
    Q_OBJECT
private slots:
    void enterChecksTheRoom_data();
    void enterChecksTheRoom();
    void saveRefusesIncompleteEntry_data();
    void saveRefusesIncompleteEntry();
    void tagWritesStateAndLog_data();
    void tagWritesStateAndLog();
    void closingEndsAPeriodWithoutActivatingIt();
    void cancelledSignOffWritesNothing();
};
