#pragma once

#include <QObject>

// The room availability screen and the rooms-for-occupancy list on a small hospital with a
// room in every state.
class TestRoomAvailability : public QObject
{
    Q_OBJECT
private slots:
    void opensWithAllRoomsAndTheirState();
    void actionsShowTheirRooms_data();
    void actionsShowTheirRooms();
    void buttonsLeaveTheChoicesAlone();
    void occupancyListsCheckedVacantRooms();
    void occupancyListEmpty();
};
