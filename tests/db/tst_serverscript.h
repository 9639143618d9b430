#pragma once

#include <QObject>

// The script that adds the program's own objects to the hospital's SQL Server, read as text
// (there is no server here): it defines what the embedded database has, its procedures refuse
// what the embedded ones refuse with the same texts, its guards are conditional writes, its
// writing procedures leave the caller's transaction to the caller, and its batches are well
// formed and install nothing unless the hospital's databases have what they need. The screens
// show the refusals without the tags the ODBC driver puts before them.
class TestServerScript : public QObject
{
    Q_OBJECT
private slots:
    void ownObjectsMatchTheServerScript();
    void ownedObjectsAreAllInTheScript();
    void everyEmbeddedTriggerHasItsServerCopy();
    void guardsAreConditionalWrites_data();
    void guardsAreConditionalWrites();
    void proceduresRefuseWithTheEmbeddedTexts_data();
    void proceduresRefuseWithTheEmbeddedTexts();
    void batchesAreWellFormed();
    void nothingIsCreatedBeforeThePreflightCheck();
    void everyProcedureIsGrantedToTheProgramsRole();
    void everyEmbeddedUniqueIndexHasItsServerCopy();
    void parametersAreConvertedNeverColumns();
    void writingProceduresRespectTheCallersTransaction_data();
    void writingProceduresRespectTheCallersTransaction();
    void listsOfTextKeepTheirCharacters();
    void reversalsAreDerivedFromTheirCharge_data();
    void reversalsAreDerivedFromTheirCharge();
    void refusalsReadAsOnTheEmbeddedDatabase_data();
    void refusalsReadAsOnTheEmbeddedDatabase();
    void earlierReversalsArePairedBeforeInstalling();
    void guardsHaveTheIndexesOfTheirRanges();
    void olderWorkstationsKeepTheirContract();
    void preflightChecksEveryColumnTheProceduresUse();
    void periodTriggersWorkOnOnePeriod();
    void datesAreConvertedWithoutRaising();
    void namesAndLengthsNeverFail();
    void workstationsLoginOnlyRunsSignedProcedures();
    void everyProcedureTheProgramCallsIsSignedWithItsTwin();
};
