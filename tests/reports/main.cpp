/*
 * Runs the five report test classes named below in one test executable.
 */
#include "support/TestMain.h"
#include "tst_closedbills.h"
#include "tst_reportdefinition.h"
#include "tst_reportmenu.h"
#include "tst_reportrender.h"
#include "tst_runreport.h"

HK_TEST_MAIN(TestReportDefinition, TestReportRender, TestRunReport, TestClosedBills, TestReportMenu)
