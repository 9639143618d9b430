/*
 * Declares the user settings tests; each private slot is a Qt Test case, and each _data slot
 * supplies rows to its namesake.
 */
#pragma once

#include <QObject>

class TestUserSettings : public QObject
{
    Q_OBJECT
private slots:
    void listsHousekeepingStaffAndTheirRights();
    void nullRightShowsClearedAndSavesAsNotGranted();
    void rightsRoundTrip_data();
    void rightsRoundTrip();
    void search_data();
    void search();
    void savesTheCodeAsTheGridShowsIt();
    void saveWaitsForTheRights();
    void adminGateOpensTheScreen();
};
