/*
 * Builds the test program's entry point for TestBoardHttp through the shared HK_CORE_TEST_MAIN
 * macro.
 */
#include "support/CoreTestMain.h"
#include "tst_boardhttp.h"

HK_CORE_TEST_MAIN(TestBoardHttp)
