#pragma once

#include <QObject>

// One room through the screens in a row: discharged, listed for cleaning, cleaned by a chosen
// housekeeper on a shift, made defective, activated, closed and cleaned again; after each step
// its state, its records and its history.
class TestRoomJourney : public QObject
{
    Q_OBJECT
private slots:
    void oneRoomThroughTheScreens();
};
