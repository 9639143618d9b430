#pragma once

#include <QObject>

// The script that adds the program's own objects to the hospital's SQL Server, read as text
// (there is no server here): it defines what the embedded database has, its procedures refuse
// what the embedded ones refuse with the same texts, and its batches are well formed. The
// screens show those texts without the tags the ODBC driver puts before them.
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
    void refusalsReadAsOnTheEmbeddedDatabase_data();
    void refusalsReadAsOnTheEmbeddedDatabase();
};
