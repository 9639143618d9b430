#pragma once

#include <QObject>

// RunReport and ShowReport as the screens use them: parameters in order, the current report,
// viewer windows in the frame, and direct printing.
class TestRunReport : public QObject
{
    Q_OBJECT
private slots:
    void parametersFillTheFieldsInOrder_data();
    void parametersFillTheFieldsInOrder();
    void missingReportFileIsNamedAndTheCurrentReportStays();
    void twoPreviewsOpenTwoViewersEachWithItsReport();
    void viewerWithoutFrameIsAWindowOfItsOwn();
    void groupTreeAndPageButtonsGoToPages();
    void scrollingShowsThePageInView();
    void failingQueryOpensNoViewer();
    void directPrintOpensNoWindowAndSavesAPdf();
};
