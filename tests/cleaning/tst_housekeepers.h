#pragma once

#include <QObject>

// The housekeepers' master file: its list, a new housekeeper, a change to one, and two clerks
// adding at once.
class TestHousekeepers : public QObject
{
    Q_OBJECT
private slots:
    void opening();
    void newHousekeeper();
    void editHousekeeper_data();
    void editHousekeeper();
    void editOnEmptyListDoesNothing();
    void cancelledSignOffSavesNothing();
    void namelessHousekeeperRefused();
    void noInActiveKeepsActiveList();
    void twoClerksAddAtOnce();
    void editOfAHousekeeperNoLongerOnFile_data();
    void editOfAHousekeeperNoLongerOnFile();
    void statusChoicesAreOneGroup();
    void lastNameMayBeLeftEmpty();
};
