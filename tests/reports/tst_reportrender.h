#pragma once

#include <QObject>

// A report filled from its query: the hospital's texts, the rows in their formats, groups
// with their totals, and the pages.
class TestReportRender : public QObject
{
    Q_OBJECT
private slots:
    void documentHoldsHospitalAndRows();
    void groupsAndTotals_data();
    void groupsAndTotals();
    void moneyTotalsAreExact();
    void innerGroupsRestartWithTheirOuterGroup();
    void fieldMissingFromTheQueryIsNamed();
    void pagesNumberedAndGroupsFoundOnTheirPage();
    void groupHeaderStaysWithItsFirstRow();
    void pdfIsWritten();
};
