/*
 * Runs the five cleaning test classes as one test program through HK_TEST_MAIN.
 */
#include "support/TestMain.h"
#include "tst_cleaningupdate.h"
#include "tst_housekeepers.h"
#include "tst_housekeepersearch.h"
#include "tst_roomjourney.h"
#include "tst_roomsforcleaning.h"

HK_TEST_MAIN(TestHousekeepers, TestHousekeeperSearch, TestRoomsForCleaning, TestRoomJourney, TestCleaningUpdate)
