#pragma once

#include <QObject>

// The room status board on a small hospital with one room on each of its lists.
class TestRoomStatus : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void opensOnRoomsCleaned();
    void tabsReloadOnlyTheirOwnList();
    void activateDefectiveRoomOpensOnDefectiveTab();
    void editTakesTheChosenRow_data();
    void editTakesTheChosenRow();
    void editRefusedWithoutTheEditorsRight_data();
    void editRefusedWithoutTheEditorsRight();
    void editBeforeAnyChoiceDoesNothing();
    void editOnAnEmptyListDoesNothing();
    void editAndTimelineActOnlyOnAPickedRow();
    void taggedDateIsReformatted_data();
    void taggedDateIsReformatted();
};
