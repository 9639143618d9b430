#include "support/TestMain.h"
#include "tst_boardhttp.h"

HK_TEST_MAIN(TestBoardHttp)
