#pragma once

#include <QObject>

// The timeline of one room, the station view of the rooms' turnarounds, and the commands
// that open the timeline from the room log and the room status board.
class TestRoomTimeline : public QObject
{
    Q_OBJECT
private slots:
    void wholeCycleInOrder();
    void unpairedEventsCarryNoTurnaround_data();
    void unpairedEventsCarryNoTurnaround();
    void transferLeavesOneRoomForAnother();
    void stationMedianAndSlowest();
    void stationAgreesWithTheTimelines();
    void stationRangeBackwardsIsRefused();
    void boardOpensTimelineOfCurrentRoom();
    void roomLogOpensTimelineOfConfirmedRoom();
};
