/*
 * Runs the eight widget test classes one after another in one executable; the exit code adds up
 * their failures.
 */
#include "support/TestMain.h"
#include "tst_grid.h"
#include "tst_gridexport.h"
#include "tst_guarded.h"
#include "tst_helpers.h"
#include "tst_keyrules.h"
#include "tst_msgbox.h"
#include "tst_tree.h"
#include "tst_datefield.h"

HK_TEST_MAIN(TestHelpers, TestMsgBox, TestGuarded, TestKeyRules, TestGrid, TestGridExport, TestTree, TestDateField)
