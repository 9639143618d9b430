/*
 * Declares the data-driven enciphering tests and the test for unknown modes.
 */
#pragma once

#include <QObject>

class TestCrypt : public QObject
{
    Q_OBJECT
private slots:
    void knownPairs_data();
    void knownPairs();
    void roundTrip_data();
    void roundTrip();
    void otherModesGiveNothing();
};
