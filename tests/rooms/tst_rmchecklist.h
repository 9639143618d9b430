#pragma once

#include <QObject>

// The room checklist setup: the list, Add, Edit and Save of an item.
class TestRmCheckList : public QObject
{
    Q_OBJECT
private slots:
    void opensWithTheItems();
    void addSavesTheNextCode();
    void failedAddLeavesNothingToSave();
    void editSavesSectionAndStatus_data();
    void editSavesSectionAndStatus();
    void incompleteEntryIsRefused_data();
    void incompleteEntryIsRefused();
    void emptyListStartsAtOne();
};
