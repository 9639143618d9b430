/*
 * Each _data slot fills rows that QTest runs through its twin. Two checks stand apart: hole-count
 * mismatches, and statements the SQLite rewrite cannot map, both expecting DbError.
 */
#pragma once

#include <QObject>

// Statement texts and their SQLite rewriting: no database needed.
class TestStatement : public QObject
{
    Q_OBJECT
private slots:
    void faces_data();
    void faces();
    void secretValueIsMaskedInTextOnly_data();
    void secretValueIsMaskedInTextOnly();
    void holeCountMismatchIsRefused();
    void rewrite_data();
    void rewrite();
    void unrewritableIsRefused_data();
    void unrewritableIsRefused();
    void procedureCall_data();
    void procedureCall();
};
