#pragma once

#include <QObject>

// The cleaning update as the clerk meets it, opened from the frame's "Room for Cleaning": the
// shift and the housekeeper that a cleaned save records are the ones the clerk chose and sees.
class TestCleaningUpdate : public QObject
{
    Q_OBJECT
private slots:
    void shiftIsTheClerksChoice();
    void housekeeperSavedIsTheOneShown();
    void unchangedStateLogsNothing();
    void namesShowWhole_data();
    void namesShowWhole();
};
