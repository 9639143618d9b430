#include "SlipWorker.h"
#include "support/TestMain.h"
#include "tst_cancellation.h"
#include "tst_clerkpath.h"
#include "tst_linencharge.h"
#include "tst_reprint.h"
#include "tst_road.h"
#include "tst_slipkeyboard.h"
#include "tst_workstations.h"

// Run with HK_SLIP_WORKER set to a data folder, the program is one of the workstations of
// TestWorkstations instead: it saves slips and exits with the number it saved.
int main(int argc, char *argv[])
{
    hk::ui::Application app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    if (qEnvironmentVariableIsSet("HK_SLIP_WORKER"))
        return hk::test::saveSlips(qEnvironmentVariable("HK_SLIP_WORKER"), qEnvironmentVariable("HK_SLIP_ADMISSION"),
                                   qEnvironmentVariableIntValue("HK_SLIP_COUNT"));
    int failed = 0;
    hk::test::runAll<TestRoad, TestLinenCharge, TestWorkstations, TestCancellation, TestReprint, TestClerkPath,
                       TestSlipKeyboard>(argc, argv, failed);
    return failed;
}
