#pragma once

#include <QObject>

// The room log and its room picker.
class TestRoomLog : public QObject
{
    Q_OBJECT
private slots:
    void lettersBecomeCapitals();
    void enterConfirmsKnownRoom();
    void unknownRoomOpensPicker();
    void closingPickerChoosesNothing();
    void viewShowsHistoryOfTheDays();
    void viewAsksForTheTypedNumber();
};
