#pragma once

#include <QObject>

// A hospital moves its workstations to a new version over days: older ones keep calling the
// procedures the way they always did, beside newer ones. Each case plays two workstations on
// one embedded hospital, as a table of old-style calls beside new ones.
class TestRollout : public QObject
{
    Q_OBJECT
private slots:
    void olderAndNewerWorkstationsTogether_data();
    void olderAndNewerWorkstationsTogether();
};
