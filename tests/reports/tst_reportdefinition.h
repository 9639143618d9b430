#pragma once

#include <QObject>

// The report file format: what a faulty file tells the user, and how values print.
class TestReportDefinition : public QObject
{
    Q_OBJECT
private slots:
    void missingFileIsNamed();
    void faultyFileIsNamedWithItsFault_data();
    void faultyFileIsNamedWithItsFault();
    void valuesPrintInTheirFormat_data();
    void valuesPrintInTheirFormat();
};
