#pragma once

#include <QObject>

// The closed-room update on a fresh demo hospital: activating a closed room, updating its
// record, and what it refuses.
class TestCloseRoom : public QObject
{
    Q_OBJECT
private slots:
    void save_data();
    void save();
    void fromTheBoardKeepsTheStoredRecord();
    void cancelledSignOffKeepsTheScreen();
    void roomChangedMeanwhileIsRefused();
    void unknownRoomIsRefused();
    void activateCannotBeTakenBack();
};
