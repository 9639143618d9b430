#pragma once

#include <QObject>

// Several workstations saving slips on one data folder at once.
class TestWorkstations : public QObject
{
    Q_OBJECT
private slots:
    void fourProcessesNeverShareASlipNumber();
};
