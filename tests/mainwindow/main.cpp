#include "support/TestMain.h"
#include "tst_accessibility.h"
#include "tst_frame.h"

HK_TEST_MAIN(TestFrame, TestAccessibility)
