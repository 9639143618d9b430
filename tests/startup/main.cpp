/*
 * Runs the five startup test classes in one test program.
 */
#include "support/TestMain.h"
#include "tst_crypt.h"
#include "tst_keyring.h"
#include "tst_search.h"
#include "tst_signoff.h"
#include "tst_startup.h"

HK_TEST_MAIN(TestCrypt, TestSignOff, TestStartUp, TestSearch, TestKeyring)
