#include "support/CoreTestMain.h"
#include "tst_access.h"
#include "tst_chargestore.h"
#include "tst_rules.h"

// The rules run without a widget, so their tests need no display and no Gui.
HK_CORE_TEST_MAIN(TestAccess, TestChargeStore, TestRules)
