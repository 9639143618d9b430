#pragma once

#include <QObject>

// The rooms for cleaning and the cleaning update: the list, the three outcomes, a room that
// another workstation recorded meanwhile, and the housekeeper picked for a cleaning.
class TestRoomsForCleaning : public QObject
{
    Q_OBJECT
private slots:
    void list();
    void emptyList();
    void transferFromTheList();
    void outcomes_data();
    void outcomes();
    void cancelledSignOffKeepsTheEntry();
    void recordedFromAnotherWorkstation();
    void searchClosedWithoutChoiceKeepsHousekeeper();
    void failedStepWritesNothing();
};
