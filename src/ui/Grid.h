#pragma once

#include "GridModel.h"

#include <QTableView>

namespace hk::ui {

// The program's one grid. It is addressed as the classic grids of the hospital's screens
// are: row 0 is the heading row, data rows are 1 to rows() - 1, columns 0 to cols() - 1, and
// the first fixedCols() columns are grey row-head columns (one by default, like the heading
// row). A new grid has 2 rows and 2 columns. Cells hold texts only; the view draws from its
// own model, so a bound result of tens of thousands of rows stays fast. Its context menu copies
// the list or saves it as CSV (GridExport).
//
// Reading or writing a cell outside the grid throws std::out_of_range("Subscript out of
// range"), which a guarded procedure reports like any other failing step.
class Grid : public QTableView
{
    Q_OBJECT
public:
    // What the heading row shows after bind(): the headings set before (columns that had none
    // are named after the result's columns), or the result's column names throughout.
    enum class Headings { Keep, FromColumns };

    explicit Grid(QWidget *parent = nullptr);

    // "<Room|^Status|>Amount": one heading per column, "|" between them; a leading "<", "^" or
    // ">" (blanks may come before it) aligns the column left, centred or right. Sets cols().
    void setFormatString(const QString &format);
    // Widths in twips; 0 hides the column. Widths are kept per column number, so they hold
    // across bind() and for columns that do not exist yet. A shown column (one set wider than a
    // sliver of 300 twips) is never narrower than its heading, nor than the widest text of the
    // rows in sight, up to a limit of about forty characters, so that a value that tells rows
    // apart is never cut.
    void setColWidth(int col, int twips);
    void setColWidths(const QList<int> &twips);
    int colWidth(int col) const; // twips as set, -1 when never set
    void setRowHeightMin(int twips);

    int rows() const { return m_model->rows(); }
    void setRows(int rows) { m_model->setRows(rows); }
    int cols() const { return m_model->cols(); }
    void setCols(int cols) { m_model->setCols(cols); }
    int fixedCols() const { return m_model->fixedCols(); }
    void setFixedCols(int cols) { m_model->setFixedCols(cols); }

    QString textMatrix(int row, int col) const { return m_model->text(row, col); }
    void setTextMatrix(int row, int col, const QString &text) { m_model->setText(row, col, text); }
    // The tooltip of a column's heading: what a short heading stands for.
    void setHeadingToolTip(int col, const QString &text) { m_model->setHeadingToolTip(col, text); }
    // Appends a data row with these cells (as many as the grid has columns).
    void addRow(const QStringList &cells = {}) { m_model->appendRow(cells); }
    // Empties every cell, headings included, and drops the cell colours and bold type; the
    // rows, columns, widths and alignments stay.
    void clear() { m_model->clear(); }
    // Each result row becomes a data row, each result column a grid column from
    // `firstColumn` on (0, or 1 to leave the row-head column blank). Null shows as empty,
    // numbers as stored. The grid takes the result's shape: firstColumn + its columns wide,
    // one data row per result row. The result can be closed afterwards.
    void bind(const db::ResultSet &rs, int firstColumn, Headings headings = Headings::Keep);

    // The current cell. row() is 0 while no data row is current: before any is made current
    // (bind() makes row 1 current), when the grid has none, or after setRow(0). col() is then
    // the first movable column. Setting the column while no row is current goes to row 1.
    int row() const;
    int col() const;
    void setRow(int row) { setCurrentCell(row, col()); }
    void setCol(int col);
    void setCurrentCell(int row, int col);
    // Where a cell lies, in the grid's own coordinates (row 0: its heading).
    QRect cellRect(int row, int col) const;

    void sort(int col, Qt::SortOrder order);
    // A heading click sorts by that column: ascending, or the other way round when the same
    // column was sorted last. headingClicked() follows the sort.
    void setSortOnHeadingClick(bool on);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    // Cell looks; row 0 styles the heading.
    void setCellBackColor(int row, int col, const QColor &color);
    void setCellForeColor(int row, int col, const QColor &color);
    void setCellFontBold(int row, int col, bool bold);
    QColor cellBackColor(int row, int col) const { return m_model->style(row, col).back; }
    QColor cellForeColor(int row, int col) const { return m_model->style(row, col).fore; }
    bool cellFontBold(int row, int col) const { return m_model->style(row, col).bold; }

    // Selection by cell (the default) or by whole rows.
    void setSelectionByRow(bool byRow);

    // The grey line the body shows while the grid has no data rows, or only blank ones ("No
    // rooms."); the headings stay above it. Empty (the default) shows nothing.
    void setEmptyText(const QString &text);
    QString emptyText() const { return m_emptyText; }

    // Columns set wider than their texts give way, as far as they must, so that every shown
    // column fits the window before a horizontal scroll bar appears; then the longest texts are
    // cut, never a heading. The set widths are kept (colWidth()) and come back when there is room.
    void setFitColumnsToWindow(bool on);

    // Every list acts on the row the user picked, so by default bind() leaves no row current:
    // no row looks chosen before the user chose one, and a reload never moves the choice to
    // another line; row() is 0 unless the current row is also the highlighted one. A grid whose
    // cells the screen walks itself (an entry grid) turns this off.
    void setPickedRowOnly(bool on);
    bool pickedRowOnly() const { return m_pickedRowOnly; }
    // The column whose text tells the rows apart. With one, a reload picks again the row that
    // was picked, wherever it now stands, and keeps the list scrolled where it was.
    void setKeyColumn(int col) { m_keyColumn = col; }
    // The data row a command acts on; without one it says "Select a row first." where the user
    // is looking (a box over a dialog, the frame's status line in a window of the frame) and
    // returns 0.
    int rowToActOn() const;
    // Says "Select a row first." where the user of `where` is looking, as rowToActOn() does.
    static void askForARow(const QWidget *where);

signals:
    void cellClicked(int row, int col);
    void cellDoubleClicked(int row, int col);
    void headingClicked(int col);
    void currentCellChanged(int row, int col);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    // Enter (or Space) on a picked row does what a double click on it does, where the screen
    // answers double clicks; otherwise the key goes on (Enter to the window's default button).
    void keyPressEvent(QKeyEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void applyColWidth(int col);
    void keepPickedRowReadable();
    int widestInSight(int col) const;
    int headingWidth(int col) const;
    // The width a shown column takes with room to spare: as set, or wider for its texts in
    // sight and its heading.
    int widthAsSet(int col) const;
    // The widest value that a fitted column never cuts.
    int widestWholeValue() const;
    void notifyCurrentCell();
    void showEvent(QShowEvent *event) override;
    void applyColWidths();
    void onHeadingClicked(int col);
    void fitColumns();
    // No data row holds a text.
    bool blank() const;

    GridModel *m_model;
    QList<int> m_colWidths;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_sortOnHeadingClick = false;
    QString m_emptyText;
    bool m_pickedRowOnly = true;
    int m_keyColumn = -1;
    QPoint m_lastCurrent{0, -1};
    bool m_fitColumnsToWindow = false;
};

} // namespace hk::ui
