/*
 * Builds one test program from the room screens' test classes; HK_TEST_MAIN receives every class
 * whose header is included here.
 */
#include "support/TestMain.h"
#include "tst_cleanitems.h"
#include "tst_roomstatus.h"
#include "tst_updateroomstatus.h"
#include "tst_closeroom.h"
#include "tst_defectiveroom.h"
#include "tst_roomavailability.h"
#include "tst_rmchecklist.h"
#include "tst_roomlog.h"
#include "tst_closerooms.h"
#include "tst_tagroomclosed.h"
#include "tst_wholesave.h"

HK_TEST_MAIN(TestRoomStatus, TestCleanItems, TestUpdateRoomStatus, TestCloseRoom, TestDefectiveRoom, TestRoomAvailability, TestRmCheckList, TestRoomLog, TestCloseRooms, TestTagRoomClosed, TestWholeSave)
