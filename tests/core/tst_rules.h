#pragma once

#include <QObject>

// The rules of rooms, the checklist, housekeepers and rights, on the shipped schema: what is
// stored, what is refused, and how two workstations meet.
class TestRules : public QObject
{
    Q_OBJECT
private slots:
    void roomSaveFromAStaleStateRefused_data();
    void roomSaveFromAStaleStateRefused();
    void newChecklistItemsNeverOverwrite();
    void olderWorkstationsChecklistCallStillSaves();
    void housekeeperNeedsAName_data();
    void housekeeperNeedsAName();
    void rightsCatalogue();
    void requireNamesTheRight();
};
