/*
 * Holds a Grid's cells as a Qt table model. The heading row lives in m_heading and feeds the
 * horizontal header, while the data rows live in m_rows as the model's rows, so grid row r is
 * model row r-1. The grid-coordinate setters first check the cell through checkCell, then write
 * the row's texts or its sparse style hash, and finally signal the change through cellChanged.
 * setCols, setFormatString and bind reshape the columns and their alignments. data and headerData
 * work out each cell's alignment from its column setting and its text, and hand colours and bold
 * to styleData.
 */
#include "GridModel.h"

#include "db/ResultSet.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace hk::ui {

namespace {

// Parses the trimmed text. Blank text sets the value to 0 but reports false, so a blank cell is
// never a number: " 12.5 " gives true with 12.5, while "" and "12a" give false.
bool toNumber(const QString &text, double *value)
{
    const QString t = text.trimmed();
    bool ok = false;
    *value = t.isEmpty() ? 0.0 : t.toDouble(&ok);
    return ok;
}

// Looks at the first non-blank character. If it is <, ^ or >, that mark and everything before it
// are removed and the matching alignment is returned. Without a mark, the heading stays unchanged
// and General is returned. For example, "  >Rate" becomes "Rate" with Right, and "Name" stays
// "Name" with General.
ColumnAlignment takeAlignment(QString &heading)
{
    // The prefix may follow blanks: " | ^Room No." centres "Room No.".
    const auto first = std::find_if(heading.cbegin(), heading.cend(), [](QChar c) { return c != u' '; });
    const qsizetype at = first - heading.cbegin();
    // An empty or all-blank heading has no mark.
    if (at == heading.size())
        return ColumnAlignment::General;
    ColumnAlignment alignment;
    switch (heading.at(at).unicode()) {
    case u'<':
        alignment = ColumnAlignment::Left;
        break;
    case u'^':
        alignment = ColumnAlignment::Center;
        break;
    case u'>':
        alignment = ColumnAlignment::Right;
        break;
    default:
        return ColumnAlignment::General;
    }
    // Removes the leading blanks together with the mark. Blanks after the mark stay part of the
    // heading.
    heading.remove(0, at + 1);
    return alignment;
}

} // namespace

int GridModel::rowCount(const QModelIndex &parent) const
{
    // Counts only the data rows, because the header shows the heading row: a grid with rows() == 1
    // has no model rows. A valid parent gets 0, which keeps the table flat.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // A row's cell list may be shorter than the grid is wide. QStringList::value then gives an
    // empty text for the missing cells.
    const Row &row = m_rows[size_t(index.row())];
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return row.cells.value(col);
    case Qt::TextAlignmentRole:
        return alignment(col, row.cells.value(col));
    case Qt::BackgroundRole:
        // A fixed column's own back colour wins. Without one, the fixed brush is returned even
        // when the cell has no stored style.
        if (col < m_fixedCols && !row.styles.value(col).back.isValid())
            return m_fixedBrush;
        break;
    }
    return styleData(row, col, role);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal sections inside the grid width answer; the vertical header gets nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_cols)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_heading.cells.value(section);
    case Qt::TextAlignmentRole:
        return alignment(section, m_heading.cells.value(section));
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        // Only a tooltip that has been set is returned. An unset one falls through to styleData,
        // which returns nothing for these roles.
        if (m_headingToolTips.contains(section))
            return m_headingToolTips.value(section);
        break;
    }
    return styleData(m_heading, section, role);
}

void GridModel::setHeadingToolTip(int col, const QString &text)
{
    // The tooltip is kept even for a column beyond the current width and shows once the grid is
    // widened. The header is signalled only for an existing column.
    m_headingToolTips.insert(col, text);
    if (col < m_cols)
        emit headerDataChanged(Qt::Horizontal, col, col);
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Fixed columns are enabled but never selectable, which is what DownToList checks when it
    // skips the grey row-head column.
    return index.column() < m_fixedCols ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant GridModel::alignment(int col, const QString &text) const
{
    Qt::Alignment horizontal = Qt::AlignLeft;
    // A column without an entry reads as General. General puts text that parses as a number at the
    // right and everything else at the left: "-125.00" goes right, "Room 4" and a blank cell go
    // left.
    switch (m_alignment.value(col)) {
    case ColumnAlignment::General: {
        double unused;
        if (toNumber(text, &unused))
            horizontal = Qt::AlignRight;
        break;
    }
    case ColumnAlignment::Left:
        break;
    case ColumnAlignment::Center:
        horizontal = Qt::AlignHCenter;
        break;
    case ColumnAlignment::Right:
        horizontal = Qt::AlignRight;
        break;
    }
    // Vertical centring is added whatever the horizontal choice.
    return QVariant::fromValue(horizontal | Qt::AlignVCenter);
}

// Only a cell with a stored style answers. An invalid colour gives no value, so the view's default
// applies. Bold is the base font from setBaseFont with bold set; a style that is not bold gives no
// font.
QVariant GridModel::styleData(const Row &row, int col, int role) const
{
    const auto it = row.styles.constFind(col);
    if (it == row.styles.cend())
        return {};
    switch (role) {
    case Qt::BackgroundRole:
        return it->back.isValid() ? QVariant(QBrush(it->back)) : QVariant();
    case Qt::ForegroundRole:
        return it->fore.isValid() ? QVariant(QBrush(it->fore)) : QVariant();
    case Qt::FontRole:
        if (it->bold) {
            QFont bold = m_font;
            bold.setBold(true);
            return bold;
        }
        break;
    }
    return {};
}

void GridModel::sort(int column, Qt::SortOrder order)
{
    // A column outside the grid leaves the rows as they are.
    if (column < 0 || column >= m_cols)
        return;
    struct Key
    {
        bool isNumber;
        double number;
        QString text;
    };
    // Each row's key is parsed once before sorting, so toNumber runs once per row instead of once
    // per comparison.
    std::vector<Key> keys;
    keys.reserve(m_rows.size());
    for (const Row &row : m_rows) {
        Key key{false, 0.0, row.cells.value(column)};
        key.isNumber = toNumber(key.text, &key.number);
        keys.push_back(std::move(key));
    }
    const auto less = [&keys](int a, int b) {
        const Key &x = keys[size_t(a)];
        const Key &y = keys[size_t(b)];
        // Numbers rank before texts, and blank cells count as texts. Ascending "10", "abc", "9",
        // "" gives 9, 10, "", "abc".
        if (x.isNumber != y.isNumber)
            return x.isNumber;
        if (x.isNumber)
            return x.number < y.number;
        return QString::compare(x.text, y.text, Qt::CaseInsensitive) < 0;
    };
    std::vector<int> sorted(m_rows.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    // Descending swaps the comparison's arguments instead of reversing the result, so equal keys
    // still keep their first order while texts now come before numbers.
    if (order == Qt::AscendingOrder)
        std::stable_sort(sorted.begin(), sorted.end(), less);
    else
        std::stable_sort(sorted.begin(), sorted.end(), [&less](int a, int b) { return less(b, a); });

    // The current row keeps its number, as in the classic grid: persistent indexes stay put.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Rows, styles included, are moved into the new order, and the old vector is then replaced
    // whole.
    std::vector<Row> rows;
    rows.reserve(m_rows.size());
    for (int from : sorted)
        rows.push_back(std::move(m_rows[size_t(from)]));
    m_rows = std::move(rows);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void GridModel::setRows(int rows)
{
    // rows counts the heading row, so at least 1 is needed and n keeps n-1 data rows. Growing from
    // 3 to 5 inserts model rows 2 to 3 as empty rows; shrinking from 5 to 2 removes model rows 1
    // to 3.
    if (rows < 1)
        throw std::out_of_range("Invalid Row value");
    const int current = this->rows();
    if (rows > current) {
        beginInsertRows({}, current - 1, rows - 2);
        m_rows.resize(size_t(rows - 1));
        endInsertRows();
    } else if (rows < current) {
        beginRemoveRows({}, rows - 1, current - 2);
        m_rows.resize(size_t(rows - 1));
        endRemoveRows();
    }
}

void GridModel::setCols(int cols)
{
    if (cols < 0)
        throw std::out_of_range("Invalid Col value");
    // Widening only raises the width, and new columns get General alignment. Rows keep their
    // shorter cell lists, whose missing cells read as empty.
    if (cols > m_cols) {
        beginInsertColumns({}, m_cols, cols - 1);
        m_cols = cols;
        m_alignment.resize(cols);
        endInsertColumns();
    } else if (cols < m_cols) {
        // Narrowing cuts the heading and every row down to the new width and drops the styles of
        // removed columns, so a later widening shows those columns empty. Heading tooltips stay
        // keyed by column number.
        beginRemoveColumns({}, cols, m_cols - 1);
        const auto truncate = [cols](Row &row) {
            if (row.cells.size() > cols)
                row.cells.resize(cols);
            row.styles.removeIf([cols](auto it) { return it.key() >= cols; });
        };
        truncate(m_heading);
        std::for_each(m_rows.begin(), m_rows.end(), truncate);
        m_cols = cols;
        m_alignment.resize(cols);
        endRemoveColumns();
    }
}

void GridModel::setFixedCols(int cols)
{
    if (cols < 0)
        throw std::out_of_range("Invalid FixedCols value");
    // There is no upper bound: a value above cols() makes every column fixed. Every cell is then
    // reported changed so the view re-reads backgrounds.
    m_fixedCols = cols;
    if (!m_rows.empty() && m_cols > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, m_cols - 1));
}

void GridModel::checkCell(int row, int col) const
{
    // Takes grid coordinates, where row 0 is the heading, so rows run from 0 to the number of data
    // rows.
    if (row < 0 || row >= rows() || col < 0 || col >= m_cols)
        throw std::out_of_range("Subscript out of range");
}

void GridModel::cellChanged(int row, int col)
{
    // Row 0 maps to a header change of that section, and row r to a data change of model row r-1.
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, col, col);
    else
        emit dataChanged(index(row - 1, col), index(row - 1, col));
}

QString GridModel::text(int row, int col) const
{
    checkCell(row, col);
    return gridRow(row).cells.value(col);
}

void GridModel::setText(int row, int col, const QString &text)
{
    checkCell(row, col);
    QStringList &cells = gridRow(row).cells;
    // Pads the row's list with empty texts up to col, so a write past its end lands in place. Row
    // 0 writes a heading.
    if (cells.size() <= col)
        cells.resize(col + 1);
    cells[col] = text;
    cellChanged(row, col);
}

CellStyle GridModel::style(int row, int col) const
{
    checkCell(row, col);
    return gridRow(row).styles.value(col);
}

void GridModel::setStyle(int row, int col, const CellStyle &style)
{
    checkCell(row, col);
    QHash<int, CellStyle> &styles = gridRow(row).styles;
    // A style with neither colour nor bold is the same as no style, so it removes the entry. This
    // keeps the hash to styled cells only.
    if (style.back.isValid() || style.fore.isValid() || style.bold)
        styles.insert(col, style);
    else
        styles.remove(col);
    cellChanged(row, col);
}

void GridModel::setFormatString(const QString &format)
{
    // Splits on '|', so "<Code|^Room No.|>Rate" gives three columns: Code on the left, Room No.
    // centred and Rate on the right. An empty format still gives one column with an empty heading.
    // The width follows the format through setCols.
    const QStringList headings = format.split(QLatin1Char('|'));
    setCols(int(headings.size()));
    m_heading.cells.resize(m_cols);
    for (int col = 0; col < m_cols; ++col) {
        QString heading = headings.at(col);
        m_alignment[col] = takeAlignment(heading);
        m_heading.cells[col] = heading;
    }
    emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
    // Only the alignment of the data cells is reported changed, since their texts stay as they
    // were.
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, m_cols - 1), {Qt::TextAlignmentRole});
}

void GridModel::appendRow(const QStringList &cells)
{
    const int row = rowCount();
    beginInsertRows({}, row, row);
    // Cells beyond the width are cut off, and a shorter list stays short. The new row has no
    // styles.
    m_rows.push_back({cells.mid(0, m_cols), {}});
    endInsertRows();
}

void GridModel::clear()
{
    // Empties every text and style, the heading's included, but keeps the numbers of rows and
    // columns, the alignments and the tooltips.
    m_heading = {};
    for (Row &row : m_rows)
        row = {};
    if (m_cols == 0)
        return;
    emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, m_cols - 1));
}

void GridModel::bind(const db::ResultSet &rs, int firstColumn, bool namesAsHeadings)
{
    if (firstColumn < 0)
        throw std::out_of_range("Invalid Col value");
    // A result that cannot be read (a closed one) fails here, before the reset begins, so the
    // model is never left half reset.
    const QStringList &columns = rs.columns();
    const QList<QVariantList> &rows = rs.rows();
    beginResetModel();
    const int oldCols = m_cols;
    // The width becomes exactly firstColumn plus the result's column count, which can narrow the
    // grid. Existing alignments are kept, and new columns get General.
    m_cols = firstColumn + int(columns.size());
    m_alignment.resize(m_cols);
    m_heading.cells.resize(m_cols);
    // Heading styles are always cleared; data row styles go with m_rows.clear() below.
    m_heading.styles.clear();
    for (int c = 0; c < columns.size(); ++c) {
        const int col = firstColumn + c;
        // A field name replaces a heading only when names are wanted or the column is new.
        // Example: with 3 old columns, firstColumn 1, three fields and namesAsHeadings false,
        // columns 1 and 2 keep their headings and column 3 gets its field name.
        if (namesAsHeadings || col >= oldCols)
            m_heading.cells[col] = columns.at(c);
    }
    m_rows.clear();
    m_rows.resize(size_t(rows.size()));
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QStringList &cells = m_rows[size_t(r)].cells;
        cells.reserve(m_cols);
        // Each row starts with firstColumn empty cells and then one text per value, as
        // db::ResultSet::textOf gives it.
        cells.resize(firstColumn);
        for (const QVariant &value : rows.at(r))
            cells.append(db::ResultSet::textOf(value));
    }
    endResetModel();
}

// Neither of these two setters signals a change; the new brush or font shows when the view next
// asks for data.
void GridModel::setFixedBrush(const QBrush &brush) { m_fixedBrush = brush; }

void GridModel::setBaseFont(const QFont &font) { m_font = font; }

} // namespace hk::ui
