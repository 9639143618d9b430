#pragma once

#include <QObject>

// The room status screen on a fresh demo hospital: its tree and filters, loading a room, the
// save with its room-state procedures, log entry and room master, and its one loaded instance.
class TestUpdateRoomStatus : public QObject
{
    Q_OBJECT
private slots:
    void opensWithStationTree();
    void treeClicksSetFilters_data();
    void treeClicksSetFilters();
    void emptyBranchEmptiesRows();
    void loadingSetsChoices_data();
    void loadingSetsChoices();
    void typedRoomLoadsOnEnter();
    void save_data();
    void save();
    void cancelledSignOffWritesNothing();
    void refusesSave_data();
    void refusesSave();
    void remarksStoredAsTyped_data();
    void remarksStoredAsTyped();
    void failingStepEndsSave();
    void exitHidesAndCloseBoxDiscards();
};
