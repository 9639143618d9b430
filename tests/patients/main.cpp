/*
 * Registers the four patient test classes with the shared test entry point.
 */
#include "support/TestMain.h"
#include "tst_discharge.h"
#include "tst_nurserequests.h"
#include "tst_patientlist.h"
#include "tst_recentadmission.h"

HK_TEST_MAIN(TestPatientList, TestDischarge, TestNurseRequests, TestRecentAdmission)
