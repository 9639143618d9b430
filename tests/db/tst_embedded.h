#pragma once

#include <QObject>

// The gateway on the embedded hospital: values stay data, the readers' Null rules, the change
// mode's conflict, procedures, the trace, and the data folder's life.
class TestEmbedded : public QObject
{
    Q_OBJECT
private slots:
    void valuesAreStoredAsTyped_data();
    void valuesAreStoredAsTyped();
    void readersAndNullRules();
    void emptyResult();
    void valuesAsText_data();
    void valuesAsText();
    void missingColumnNamesIt();
    void changeModeWritesBackOnce();
    void changeModeReportsConflict();
    void failingScriptChangesNothing();
    void transactionKeepsOnlyWhatIsCommitted();
    void unknownProcedureIsAnError();
    void databaseErrorCarriesDescription();
    void anyTextIsRefusedNotFatal_data();
    void anyTextIsRefusedNotFatal();
    void traceObserverAndFile();
    void secretValueIsMaskedInTraceAndErrors();
    void newFolderIsCreatedWithDemoData();
    void foreignFolderIsNeverOverwritten();
    void folderOfAnEarlierVersionIsBroughtUpToDate();
    void incompleteFolderNamesMissingDatabase();
    void damagedDatabaseIsReportedAndKept();
    void twoCopiesShareOneFolder();
    void closingEndsTheDefectivePeriod();
};
