#include "Grid.h"

#include "Colour.h"
#include "GridExport.h"
#include "MsgBox.h"
#include "StatusLine.h"
#include "Twips.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMetaMethod>
#include <QPainter>
#include <QtMath>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <stdexcept>

namespace hk::ui {

namespace {

// Narrower than this, a set width means the column is to stay out of the way.
constexpr int sliverTwips = 300;

} // namespace

Grid::Grid(QWidget *parent) : QTableView(parent), m_model(new GridModel(this))
{
    m_model->setRows(2);
    m_model->setCols(2);
    m_model->setFixedCols(1);
    m_model->setFixedBrush(palette().button());
    m_model->setBaseFont(font());
    setModel(m_model);

    setEditTriggers(NoEditTriggers);
    // The arrow keys move from cell to cell; Tab goes on to the screen's next control, so a long
    // list never holds the keyboard.
    setTabKeyNavigation(false);
    // One cell or row at a time; this also keeps a heading click from selecting its column.
    setSelectionMode(SingleSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);
    keepPickedRowReadable();

    GridExport::attach(this);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &Grid::onHeadingClicked);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { emit cellClicked(index.row() + 1, index.column()); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { emit cellDoubleClicked(index.row() + 1, index.column()); });
    // A click makes its cell current before it picks the row: the signal follows both, once for
    // each change of the cell that acts.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &Grid::notifyCurrentCell);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &Grid::notifyCurrentCell);
    // Resets and new columns come back with default sizes: give them their widths again.
    connect(m_model, &QAbstractItemModel::modelReset, this, &Grid::applyColWidths);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex &, int first, int last) {
        for (int col = first; col <= last; ++col)
            applyColWidth(col);
        fitColumns();
    });
}

void Grid::setFormatString(const QString &format)
{
    m_model->setFormatString(format);
}

void Grid::setColWidth(int col, int twips)
{
    if (col < 0)
        throw std::out_of_range("Subscript out of range");
    if (m_colWidths.size() <= col)
        m_colWidths.resize(col + 1, -1);
    m_colWidths[col] = twips;
    applyColWidth(col);
    fitColumns();
}

void Grid::setColWidths(const QList<int> &twips)
{
    for (int col = 0; col < twips.size(); ++col)
        setColWidth(col, twips.at(col));
}

int Grid::colWidth(int col) const
{
    return m_colWidths.value(col, -1);
}

void Grid::applyColWidth(int col)
{
    const int twips = colWidth(col);
    if (col >= cols() || twips < 0)
        return;
    setColumnHidden(col, twips == 0);
    if (twips > 0)
        setColumnWidth(col, widthAsSet(col));
}

int Grid::widthAsSet(int col) const
{
    return std::max({Twips::toPixelsX(colWidth(col), this), widestInSight(col), headingWidth(col)});
}

int Grid::headingWidth(int col) const
{
    if (colWidth(col) < sliverTwips)
        return 0;
    // The heading's own measure counts its font, its margins and the sort arrow beside it. The
    // blanks that pad a heading in its format string show nothing on the side it is not aligned to.
    const QString heading = textMatrix(0, col);
    const auto aligned = m_model->headerData(col, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
    qsizetype from = 0;
    qsizetype to = heading.size();
    if (!(aligned & (Qt::AlignRight | Qt::AlignHCenter)))
        while (to > 0 && heading.at(to - 1).isSpace())
            --to;
    if (aligned & Qt::AlignRight)
        while (from < to && heading.at(from).isSpace())
            ++from;
    const QFontMetrics metrics = horizontalHeader()->fontMetrics();
    return horizontalHeader()->sectionSizeHint(col) - metrics.horizontalAdvance(heading)
           + metrics.horizontalAdvance(heading.mid(from, to - from));
}

int Grid::widestInSight(int col) const
{
    // A hidden view would measure every row; it measures again as it shows. A column set to a
    // sliver (a spacer, a mark) keeps the sliver.
    if (rows() < 2 || !isVisible() || colWidth(col) < sliverTwips)
        return 0;
    const int limit = fontMetrics().averageCharWidth() * 40;
    // The view measures the rows in sight only, so a list of thousands costs no more.
    return qMin(sizeHintForColumn(col), limit);
}

void Grid::applyColWidths()
{
    for (int col = 0; col < cols(); ++col)
        applyColWidth(col);
    fitColumns();
}

void Grid::setFitColumnsToWindow(bool on)
{
    m_fitColumnsToWindow = on;
    applyColWidths();
}

void Grid::fitColumns()
{
    if (!m_fitColumnsToWindow)
        return;
    struct Column
    {
        int col;
        int width;
        int texts;
        // Narrower than this the column is never cut: its heading, and its texts when they are
        // values that tell rows apart (a number, a code, a date with its time).
        int keep;
    };
    const int wholeValue = widestWholeValue();
    QList<Column> shown;
    for (int col = 0; col < cols(); ++col) {
        if (isColumnHidden(col))
            continue;
        const int texts = sizeHintForColumn(col);
        shown.append({col, colWidth(col) > 0 ? widthAsSet(col) : columnWidth(col), texts,
                      qMax(headingWidth(col), texts <= wholeValue ? texts : 0)});
    }
    // Columns give up what they can spare, in proportion, down to their texts and headings.
    {
        int total = 0;
        int slack = 0;
        QList<int> spare;
        for (const Column &c : std::as_const(shown)) {
            spare.append(qMax(0, c.width - qMax(c.texts, c.keep)));
            total += c.width;
            slack += spare.last();
        }
        const int excess = total - viewport()->width();
        if (excess > 0) {
            const qreal share = slack > 0 ? qMin<qreal>(1.0, qreal(excess) / slack) : 0.0;
            for (qsizetype i = 0; i < shown.size(); ++i)
                shown[i].width -= qCeil(spare.at(i) * share);
        }
    }
    // Texts still wider than the window: the widest columns give up first, down to one level, so
    // that only the longest texts (names, descriptions) are cut. Headings and short values stay
    // whole; when they alone are wider than the window, the scroll bar appears.
    int total = 0;
    int level = 0;
    for (const Column &c : std::as_const(shown)) {
        total += c.width;
        level = qMax(level, c.width);
    }
    const int excess = total - viewport()->width();
    const int floor = fontMetrics().averageCharWidth() * 12;
    const auto cutTo = [](const Column &c, int at) { return qMin(c.width, qMax(at, c.keep)); };
    const auto cutAt = [&shown, &cutTo](int at) {
        int cut = 0;
        for (const Column &c : std::as_const(shown))
            cut += c.width - cutTo(c, at);
        return cut;
    };
    if (excess > 0) {
        while (level > floor && cutAt(level) < excess)
            --level;
        for (Column &c : shown)
            c.width = cutTo(c, level);
    }
    for (const Column &c : std::as_const(shown))
        setColumnWidth(c.col, c.width);
}

int Grid::widestWholeValue() const
{
    // A date with its time in bold type (a marked row), measured as a cell draws it.
    QStyleOptionViewItem cell;
    cell.initFrom(this);
    cell.font = font();
    cell.font.setBold(true);
    cell.fontMetrics = QFontMetrics(cell.font);
    cell.features = QStyleOptionViewItem::HasDisplay;
    cell.text = QStringLiteral("0000-00-00 00:00:00");
    return style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), this).width() + (showGrid() ? 1 : 0);
}

void Grid::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    // The rows in sight are known once the list has its size.
    applyColWidths();
}

void Grid::keepPickedRowReadable()
{
    // The picked row's text is drawn over the highlight: the highlight gives way (darker under
    // light text, lighter under dark) until the text reads at 4.5:1 with a margin for the
    // smoothing of its strokes.
    QPalette picked = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        QColor back = picked.color(group, QPalette::Highlight);
        const QColor text = picked.color(group, QPalette::HighlightedText);
        for (int step = 0; step < 40 && Colour::contrastRatio(back, text) < 5.5; ++step)
            back = text.lightness() > 127 ? back.darker(110) : back.lighter(110);
        picked.setColor(group, QPalette::Highlight, back);
    }
    setPalette(picked);
}

void Grid::setRowHeightMin(int twips)
{
    const int pixels = Twips::toPixelsY(twips, this);
    verticalHeader()->setMinimumSectionSize(pixels);
    if (verticalHeader()->defaultSectionSize() < pixels)
        verticalHeader()->setDefaultSectionSize(pixels);
}

void Grid::bind(const db::ResultSet &rs, int firstColumn, Headings headings)
{
    const int picked = m_keyColumn >= 0 ? row() : 0;
    const QString key = picked > 0 && m_keyColumn < cols() ? textMatrix(picked, m_keyColumn) : QString();
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    m_model->bind(rs, firstColumn, headings == Headings::FromColumns);
    if (!key.isEmpty()) {
        for (int r = 1; r < rows(); ++r) {
            if (textMatrix(r, m_keyColumn) != key)
                continue;
            setCurrentCell(r, qMax(fixedCols(), qMin(m_keyColumn, cols() - 1)));
            // The scroll bars learn the new list's extent first.
            updateGeometries();
            horizontalScrollBar()->setValue(scrolled.x());
            verticalScrollBar()->setValue(scrolled.y());
            return;
        }
    }
    if (m_pickedRowOnly) {
        selectionModel()->clear();
        scrollToTop();
        horizontalScrollBar()->setValue(0);
    } else if (rows() > 1 && cols() > 0) {
        setCurrentCell(1, col());
    }
}

int Grid::row() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return 0;
    // The view makes a cell current, unselected, as it takes the focus: that cell was not picked.
    // (A grey row-head cell is never selected itself, so the row decides.)
    if (m_pickedRowOnly && !selectionModel()->rowIntersectsSelection(current.row(), current.parent()))
        return 0;
    return current.row() + 1;
}

int Grid::rowToActOn() const
{
    const int picked = row();
    if (picked > 0)
        return picked;
    askForARow(this);
    return 0;
}

void Grid::askForARow(const QWidget *where)
{
    const QString text = QStringLiteral("Select a row first.");
    StatusText(text);
    // A dialog covers the frame's status line: the user reads it in a box over the list.
    if (!qobject_cast<const QMainWindow *>(where->window()))
        MsgBox(text, MsgIcon::Information);
}

void Grid::notifyCurrentCell()
{
    const QPoint now(row(), col());
    if (now == m_lastCurrent)
        return;
    m_lastCurrent = now;
    emit currentCellChanged(now.x(), now.y());
}

void Grid::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && row() > 0 &&
        isSignalConnected(QMetaMethod::fromSignal(&Grid::cellDoubleClicked))) {
        event->accept();
        emit cellDoubleClicked(row(), col());
        return;
    }
    QTableView::keyPressEvent(event);
}

int Grid::col() const
{
    const QModelIndex current = currentIndex();
    if (current.isValid())
        return current.column();
    return qMax(0, qMin(fixedCols(), cols() - 1));
}

void Grid::setCol(int col)
{
    setCurrentCell(row() == 0 && rows() > 1 ? 1 : row(), col);
}

void Grid::setCurrentCell(int row, int col)
{
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        throw std::out_of_range("Subscript out of range");
    if (row == 0)
        selectionModel()->clear();
    else
        setCurrentIndex(m_model->index(row - 1, col));
}

QRect Grid::cellRect(int row, int col) const
{
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        throw std::out_of_range("Subscript out of range");
    const QRect area = viewport()->geometry();
    const int x = area.x() + columnViewportPosition(col);
    if (row == 0) {
        const QRect heading = horizontalHeader()->geometry();
        return {x, heading.y(), columnWidth(col), heading.height()};
    }
    return {x, area.y() + rowViewportPosition(row - 1), columnWidth(col), rowHeight(row - 1)};
}

void Grid::sort(int col, Qt::SortOrder order)
{
    m_model->sort(col, order);
    m_sortColumn = col;
    m_sortOrder = order;
    if (m_sortOnHeadingClick)
        horizontalHeader()->setSortIndicator(col, order);
}

void Grid::setSortOnHeadingClick(bool on)
{
    m_sortOnHeadingClick = on;
    horizontalHeader()->setSortIndicatorShown(on);
}

void Grid::onHeadingClicked(int col)
{
    if (m_sortOnHeadingClick) {
        const bool flip = col == m_sortColumn && m_sortOrder == Qt::AscendingOrder;
        sort(col, flip ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    emit headingClicked(col);
}

void Grid::setCellBackColor(int row, int col, const QColor &color)
{
    CellStyle style = m_model->style(row, col);
    style.back = color;
    m_model->setStyle(row, col, style);
}

void Grid::setCellForeColor(int row, int col, const QColor &color)
{
    CellStyle style = m_model->style(row, col);
    style.fore = color;
    m_model->setStyle(row, col, style);
}

void Grid::setCellFontBold(int row, int col, bool bold)
{
    CellStyle style = m_model->style(row, col);
    style.bold = bold;
    m_model->setStyle(row, col, style);
}

void Grid::setSelectionByRow(bool byRow)
{
    setSelectionBehavior(byRow ? SelectRows : SelectItems);
}

void Grid::setEmptyText(const QString &text)
{
    m_emptyText = text;
    viewport()->update();
}

void Grid::setPickedRowOnly(bool on)
{
    m_pickedRowOnly = on;
}

void Grid::focusInEvent(QFocusEvent *event)
{
    const bool noneCurrent = !currentIndex().isValid();
    QTableView::focusInEvent(event);
    // The view makes the first cell current as the list takes the focus; on a list whose rows
    // the user picks, that would frame a row nobody chose. The first arrow key picks row 1.
    if (m_pickedRowOnly && noneCurrent && row() == 0 && currentIndex().isValid())
        selectionModel()->clearCurrentIndex();
}

QModelIndex Grid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    // The grey row-head cells are never selected: a key that lands there picks nothing. On a
    // list whose rows the user picks, the cursor stays in the first cell that can be.
    if (m_pickedRowOnly && next.isValid() && next.column() < fixedCols() && fixedCols() < cols())
        return m_model->index(next.row(), fixedCols());
    return next;
}

bool Grid::viewportEvent(QEvent *event)
{
    const bool handled = QTableView::viewportEvent(event);
    // The body's width changes with the window and with the vertical scroll bar.
    if (event->type() == QEvent::Resize)
        fitColumns();
    return handled;
}

void Grid::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (m_emptyText.isEmpty() || !blank())
        return;
    // Under the blank rows a screen may keep, where the first row of a list would stand.
    QRect area = viewport()->rect();
    if (rows() > 1)
        area.setTop(rowViewportPosition(rows() - 2) + rowHeight(rows() - 2));
    const int margin = fontMetrics().height() / 2;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(area.adjusted(margin, margin, -margin, -margin), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     m_emptyText);
}

bool Grid::blank() const
{
    // A list stops at its first text, at once.
    for (int row = 1; row < rows(); ++row)
        for (int col = 0; col < cols(); ++col)
            if (!textMatrix(row, col).isEmpty())
                return false;
    return true;
}

void Grid::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        m_model->setFixedBrush(palette().button());
    else if (event->type() == QEvent::FontChange)
        m_model->setBaseFont(font());
    QTableView::changeEvent(event);
}

} // namespace hk::ui
