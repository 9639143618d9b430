#pragma once

#include <QObject>

// The grid: headings and alignment from the format string, widths in twips, binding to a
// result, the classic row and column addressing, sorting, cell looks and the current cell; the
// line of an empty list, the row a command acts on, columns that fit the window.
class TestGrid : public QObject
{
    Q_OBJECT
private slots:
    void newGridIsClassic();
    void noCurrentRow();
    void formatString_data();
    void formatString();
    void widthsInTwips();
    void widthsOutliveBinding();
    void rowHeightMin();
    void bind_data();
    void bind();
    void bindHeadings_data();
    void bindHeadings();
    void bindEmptyResult();
    void bindOfClosedResultChangesNothing();
    void textMatrixAddressing();
    void outsideTheGrid_data();
    void outsideTheGrid();
    void rowsAndCols();
    void clearKeepsShape();
    void genericSort_data();
    void genericSort();
    void sortMovesWholeRows();
    void headingClickSorts();
    void cellLooks();
    void fixedColumnIsGrey();
    void clicksReportGridAddress();
    void selectionByRow_data();
    void selectionByRow();
    void cellRectFollowsLayout();
    void emptyTextShowsOnlyWithoutRows_data();
    void emptyTextShowsOnlyWithoutRows();
    void pickedRowOnly();
    void pickedRowOnlyFromTheKeyboard();
    void widestValueInSightShows();
    void headingsShowWhole_data();
    void headingsShowWhole();
    void enterActsOnThePickedRow();
    void reloadKeepsThePickByKey();
    void columnsFitTheWindow();
};
