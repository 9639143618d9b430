#pragma once

#include <QObject>

// The defective-room screen on a fresh demo hospital: activating a room out of order or on
// hold, a save without the activation, and what it refuses.
class TestDefectiveRoom : public QObject
{
    Q_OBJECT
private slots:
    void save_data();
    void save();
    void cancelledSignOffKeepsTheScreen();
    void roomClosedMeanwhileIsNotReopened();
    void unknownRoomIsRefused();
};
