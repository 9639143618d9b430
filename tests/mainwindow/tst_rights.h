#pragma once

#include <QObject>

// Each right of the rights row keeps its commands out of reach of a user without it, as the
// user meets them: in the menus, on the tool bar, after the polls, and on the paths that lead
// to the charge slip from other screens.
class TestRights : public QObject
{
    Q_OBJECT
private slots:
    void commandOutOfReachWithoutRight_data();
    void commandOutOfReachWithoutRight();
    void postChargesFollowsChargeLinen_data();
    void postChargesFollowsChargeLinen();
    void nurseRequestsNeedChargeLinen();
};
