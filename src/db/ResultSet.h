#pragma once

#include "Sql.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace hk::db {

class Connection;

// How a result set is opened. Every mode is fully fetched; only the change mode allows the one
// optimistic write-back of a column of the current row.
enum class OpenMode { Read, ReadForward, Change, Batch };

// The rows a back end hands back: column names and fully fetched rows.
struct ResultData
{
    QStringList columns;
    QList<QVariantList> rows;
};

class ResultSet
{
public:
    ResultSet() = default;
    explicit ResultSet(ResultData data, OpenMode mode = OpenMode::ReadForward);

    bool isOpen() const { return m_open; }
    void close();

    OpenMode mode() const { return m_mode; }
    // Like the server's result sets, a closed one refuses every use but isOpen().
    const QStringList &columns() const;
    int columnCount() const { return int(columns().size()); }
    int rowCount() const;
    bool isEmpty() const { return rowCount() == 0; }
    // Column look-up without regard to case; -1 when the result has no such column.
    int columnIndex(const QString &name) const;

    // The cursor: on a freshly opened result with rows it stands on the first row.
    bool eof() const { return m_row >= rowCount(); }
    bool bof() const { return m_row < 0 || isEmpty(); }
    int position() const { return m_row; }
    void moveFirst();
    void moveNext();

    // Readers of the current row. A missing column is an error that names it.
    QVariant value(const QString &column) const;
    QVariant value(int column) const;
    // Null reads as empty text.
    QString text(const QString &column) const;
    QString text(int column) const;
    // A flag is set when it is true or non-zero; Null is not set.
    bool flag(const QString &column) const;
    // Null or text that is no number reads as zero.
    double number(const QString &column) const;
    qlonglong integer(const QString &column) const;

    // Any cell, for grids and reports.
    const QVariant &at(int row, int column) const { return m_data.rows.at(row).at(column); }
    const QList<QVariantList> &rows() const;

    // Change mode: writes `value` into `column` of the current row, only if the row still holds
    // what was read. Throws ChangeConflict when another user changed or removed it meanwhile.
    void update(const QString &column, const QVariant &value);

    // A value as text: Null is empty, whole numbers without ".0", dates as "yyyy-MM-dd HH:mm:ss".
    static QString textOf(const QVariant &v);
    static bool flagOf(const QVariant &v);

    // The index of a column that must be there; throws naming it when it is not.
    int requireColumn(const QString &name) const;

private:
    friend class Connection;
    void requireOpen() const;
    const QVariant &cell(int column) const;

    ResultData m_data;
    QHash<QString, int> m_index;
    OpenMode m_mode = OpenMode::ReadForward;
    int m_row = 0;
    bool m_open = false;
    Connection *m_connection = nullptr;
    Sql m_source;
};

} // namespace hk::db
