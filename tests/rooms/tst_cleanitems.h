#pragma once

#include <QObject>

// The cleaning screen with its checklist, on a small hospital whose room 101 was cleaned today.
class TestCleanItems : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void loadsTheRoomsChecklist();
    void marksOneColumnOfARow_data();
    void marksOneColumnOfARow();
    void typedRemarksAreKept();
    void saveStoresEveryRowAndReturnsToTheBoard();
    void savePrintShowsTheChecklist();
    void missingChecklistReportIsNamed();
    void roomWithoutChecklistSavesOnlyTheCleaning();
    void roomCleanedAgainStartsOnAFreshChecklist();
};
