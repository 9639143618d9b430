#include "Grid.h"

#include "GridExport.h"
#include "Twips.h"

#include <QEvent>
#include <QHeaderView>

#include <stdexcept>

namespace hk::ui {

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

    GridExport::attach(this);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &Grid::onHeadingClicked);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { emit cellClicked(index.row() + 1, index.column()); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { emit cellDoubleClicked(index.row() + 1, index.column()); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { emit currentCellChanged(row(), col()); });
    // Resets and new columns come back with default sizes: give them their widths again.
    connect(m_model, &QAbstractItemModel::modelReset, this, &Grid::applyColWidths);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex &, int first, int last) {
        for (int col = first; col <= last; ++col)
            applyColWidth(col);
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
        setColumnWidth(col, Twips::toPixelsX(twips, this));
}

void Grid::applyColWidths()
{
    for (int col = 0; col < cols(); ++col)
        applyColWidth(col);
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
    m_model->bind(rs, firstColumn, headings == Headings::FromColumns);
    if (rows() > 1 && cols() > 0)
        setCurrentCell(1, col());
}

int Grid::row() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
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

void Grid::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        m_model->setFixedBrush(palette().button());
    else if (event->type() == QEvent::FontChange)
        m_model->setBaseFont(font());
    QTableView::changeEvent(event);
}

} // namespace hk::ui
