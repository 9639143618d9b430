/*
 * Runs the TestDirectPrint suite through the HK_TEST_MAIN macro.
 */
#include "support/TestMain.h"
#include "tst_directprint.h"

HK_TEST_MAIN(TestDirectPrint)
