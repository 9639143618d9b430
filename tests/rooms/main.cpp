#include "support/TestMain.h"

HK_TEST_MAIN()
