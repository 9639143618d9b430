#include "support/TestMain.h"
#include "tst_patientlist.h"

HK_TEST_MAIN(TestPatientList)
