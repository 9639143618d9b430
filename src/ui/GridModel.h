#pragma once

#include <QAbstractTableModel>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QStringList>

#include <vector>

namespace hk::db {
class ResultSet;
}

namespace hk::ui {

// Where a column's texts stand in their cells; General puts numbers right and other text left.
enum class ColumnAlignment { General, Left, Center, Right };

// The look of one cell where it differs from the grid's own.
struct CellStyle
{
    QColor back;
    QColor fore;
    bool bold = false;
};

// The cells of a Grid, addressed as the grid addresses them: row 0 is the heading row (shown
// by the view's header), data rows are 1 up (the model's rows 0 up). Only the texts are kept
// per cell, and the few styled cells per row, so large results stay cheap and a sort moves a
// row's styles with it.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The generic sort of the data rows: numbers by value before texts, texts without regard
    // to case; equal cells keep their order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    int rows() const { return int(m_rows.size()) + 1; }
    void setRows(int rows);
    int cols() const { return m_cols; }
    void setCols(int cols);
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);

    QString text(int row, int col) const;
    void setText(int row, int col, const QString &text);
    CellStyle style(int row, int col) const;
    void setStyle(int row, int col, const CellStyle &style);

    void setFormatString(const QString &format);
    void appendRow(const QStringList &cells);
    void clear();
    void bind(const db::ResultSet &rs, int firstColumn, bool namesAsHeadings);

    // What a heading's tooltip (and a screen reader's description of it) says; kept per column.
    void setHeadingToolTip(int col, const QString &text);

    void setFixedBrush(const QBrush &brush);
    void setBaseFont(const QFont &font);

private:
    struct Row
    {
        QStringList cells; // may be shorter than the grid is wide: missing cells are empty
        QHash<int, CellStyle> styles;
    };

    const Row &gridRow(int row) const { return row == 0 ? m_heading : m_rows[size_t(row - 1)]; }
    Row &gridRow(int row) { return row == 0 ? m_heading : m_rows[size_t(row - 1)]; }
    void checkCell(int row, int col) const;
    void cellChanged(int row, int col);
    QVariant alignment(int col, const QString &text) const;
    QVariant styleData(const Row &row, int col, int role) const;

    Row m_heading;
    std::vector<Row> m_rows;
    QList<ColumnAlignment> m_alignment;
    int m_cols = 0;
    int m_fixedCols = 0;
    QHash<int, QString> m_headingToolTips;
    QBrush m_fixedBrush;
    QFont m_font;
};

} // namespace hk::ui
