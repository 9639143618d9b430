/*
 * Hands both administration test classes to the shared test main.
 */
#include "support/TestMain.h"
#include "tst_usersettings.h"
#include "tst_userupdate.h"

HK_TEST_MAIN(TestUserSettings, TestUserUpdate)
