/*
 * Declares the start-up cases as Qt Test private slots; each "_data" slot supplies the rows that
 * the slot of the same name without the suffix fetches with QFETCH or checks with QTEST.
 */
#pragma once

#include <QObject>

// Start-up: the setup flag, the log-in and its gate, the steps of Main.
class TestStartUp : public QObject
{
    Q_OBJECT
private slots:
    void setupFlag_data();
    void setupFlag();
    void failingSetupOpenReportsEachLine();
    void cancelledLogInEndsWithOneBox();
    void wrongLogInLetsUserTryAgain();
    void damagedDataFolderIsReportedAtStart();
    void logInChecksInputAsData_data();
    void logInChecksInputAsData();
    void supervisorGate_data();
    void supervisorGate();
    void failingStartUpEndsWithMessage_data();
    void failingStartUpEndsWithMessage();
    void cipherKeyOfWrongFormIsRefusedAtStart_data();
    void cipherKeyOfWrongFormIsRefusedAtStart();
    void rightsApplyBeforeFrameShows();
    void noAccessCodeInTraceLogOrSettings();
    void reportFilesFoundBesideOrInstalled_data();
    void reportFilesFoundBesideOrInstalled();
};
