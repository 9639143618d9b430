/*
 * Declares the reprint screen's test slots, which Qt Test runs in turn.
 */
#pragma once

#include <QObject>

class TestReprint : public QObject
{
    Q_OBJECT
private slots:
    void reprintOfOneSlip();
    void pickedPatientLeavesNothingOfTheLast();
    void apostropheInTheSearch();
    void admissionFoundInAnyCase();
};
