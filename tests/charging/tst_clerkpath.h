#pragma once

#include <QObject>

// Patients and charges the way a clerk goes: the frame's commands, clicks on what shows and
// keys into what has the focus. Each case is a road on which the program once ended, charged
// the wrong patient, or charged twice.
class TestClerkPath : public QObject
{
    Q_OBJECT
private slots:
    void nurseSlipWithNothingPendingNeverOpens();
    void postChargesChargesTheClickedPatient();
    void findChoosesNoPatient();
    void requestServedMeanwhileChargedOnce();
    void failureAfterTheCommitPostsNothingTwice();
    void sameItemTwiceReversedLineByLine();
    void emptyCounterNumbersEverySlip();
    void printRefusesAnotherPatientsSlip();
    void cancellationWithoutListDoesNothing();
    void nurseQuantities_data();
    void nurseQuantities();
    void quantityWithoutCodeRefused();
    void openCellCommittedBySave();
    void failedSaveKeepsTheTotal();
    void enterOnThePickerPicks();
    void slipShowsWholeNamesAtFixedSize();
    void halfCentRatePricedAlike_data();
    void halfCentRatePricedAlike();
    void chargeLinenChargesOnlyThePickNow();
    void everyRoadRefusesAPatientWithANotice_data();
    void everyRoadRefusesAPatientWithANotice();
    void noticeRecordedMeanwhilePostsNothing();
    void cancelledSignOffKeepsTheSlip();
    void repeatedItemRevokedLineAfterLine();
};
