#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

class QAbstractItemView;
class QAction;
class QHeaderView;
class QKeyEvent;
class QKeySequence;

namespace hk::ui {

// Copy and "Save as CSV..." for a list: its context menu and shortcuts. Every Grid has one; a
// list drawn by another item view gets the same by attach().
//
// An export takes the texts the list shows and nothing else: the columns the user can see
// (hidden or narrowed to nothing stay out, so a key kept in a hidden column never leaves), in
// the order shown, under the headings shown, each cell as displayed (names are masked before
// they reach a list). A column or row with nothing in it (the grey row-head column of most
// lists, the blank row of an empty grid) is left out, and blanks around a text are dropped, as
// the screen does not show them either.
class GridExport : public QObject
{
    Q_OBJECT
public:
    enum class Rows { Selected, All };

    // Gives `view` the context menu and shortcuts: Copy (Ctrl+C), Copy All (Ctrl+Shift+C) and
    // Save as CSV... (Ctrl+Shift+S). The keys belong to the list while it has the focus, so
    // they win over a window's own use of them.
    static GridExport *attach(QAbstractItemView *view);
    static GridExport *of(const QAbstractItemView *view);

    QAction *copyAction() const { return m_copy; }
    QAction *copyAllAction() const { return m_copyAll; }
    QAction *saveCsvAction() const { return m_saveCsv; }

    QStringList headings() const;
    // The shown cells of every data row, or of the rows that hold the selection (the current
    // row when nothing is selected).
    QList<QStringList> rows(Rows which) const;

    // Tab-separated lines for the clipboard, the headings first when the whole list is copied.
    // Cells are guarded as in a CSV file, since a paste into a spreadsheet reads them the same
    // way; a tab or line break inside a cell becomes a blank, so each row stays one line.
    QString clipboardText(Rows which) const;
    // The whole list as CSV (RFC 4180): UTF-8 with a byte-order mark, which Excel needs to read
    // non-Latin names correctly, CRLF line ends, the headings first.
    QByteArray csv() const;
    // Writes csv() to `path` whole or not at all; a failure is told in a message box.
    bool saveCsv(const QString &path) const;

    // A cell as a spreadsheet may safely read it: one that a spreadsheet would take for a formula
    // (it begins with =, +, -, @, a tab or a carriage return) gets a leading apostrophe, unless it
    // is a plain number such as "-125.00".
    static QString guarded(const QString &cell);
    static QString csvField(const QString &cell);

    void copy() const;
    void copyAll() const;
    void saveCsvAs() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit GridExport(QAbstractItemView *view);
    QHeaderView *header() const;
    bool rowHidden(int row) const;
    QList<int> shownColumns() const;
    QStringList cells(int row, const QList<int> &columns) const;
    QList<QStringList> texts(const QList<int> &rowNumbers, const QList<int> &columns) const;
    QList<int> selectedRows() const;
    QAction *action(const QString &name, const QString &text, const QList<QKeySequence> &keys, void (GridExport::*run)() const);
    QAction *actionForKey(const QKeyEvent *key) const;

    QAbstractItemView *m_view;
    QAction *m_copy;
    QAction *m_copyAll;
    QAction *m_saveCsv;
};

} // namespace hk::ui
