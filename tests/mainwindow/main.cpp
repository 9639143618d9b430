/*
 * One test executable running the frame, child-window, accessibility, rights and contrast suites.
 */
#include "support/TestMain.h"
#include "tst_accessibility.h"
#include "tst_childwindows.h"
#include "tst_contrast.h"
#include "tst_frame.h"
#include "tst_rights.h"

HK_TEST_MAIN(TestFrame, TestChildWindows, TestAccessibility, TestRights, TestContrast)
