#pragma once

#include <QObject>

// Copying a list and saving it as CSV: what leaves the screen is what the list shows.
class TestGridExport : public QObject
{
    Q_OBJECT
private slots:
    void csvReadsBack_data();
    void csvReadsBack();
    void shownColumnsOnly_data();
    void shownColumnsOnly();
    void clipboardText();
    void keysBelongToTheFocusedList();
    void rightClickCopiesThatRow();
    void formulaGuard_data();
    void formulaGuard();
    void saveThroughTheDialog();
    void failedSaveLeavesNoFile_data();
    void failedSaveLeavesNoFile();
    void screenListsHaveTheMenu();
    void noticeListHasTheMenu();
};
