/*
 * Gathers the database test classes declared in the included headers into one test program through
 * the HK_CORE_TEST_MAIN macro of the core test support.
 */
#include "support/CoreTestMain.h"
#include "tst_console.h"
#include "tst_embedded.h"
#include "tst_everystatement.h"
#include "tst_guards.h"
#include "tst_money.h"
#include "tst_odbc.h"
#include "tst_rollout.h"
#include "tst_roomboard.h"
#include "tst_serverscript.h"
#include "tst_statement.h"

HK_CORE_TEST_MAIN(TestStatement, TestEmbedded, TestEveryStatement, TestOdbc, TestConsole, TestServerScript, TestRoomBoard, TestGuards, TestMoney, TestRollout)
