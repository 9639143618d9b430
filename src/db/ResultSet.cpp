/*
 * Holds a fully fetched result as column names and rows of variants, with a row cursor and a
 * lower-cased index of column names. After close() the data is dropped, and requireOpen makes
 * columns, rows, the cursor and the readers throw. Every reader of the current row goes through
 * cell(), which checks the cursor and the column, and the typed readers convert its value.
 */
#include "ResultSet.h"

#include "Connection.h"
#include "DbError.h"

#include <QDateTime>

namespace hk::db {

ResultSet::ResultSet(ResultData data, OpenMode mode) : m_data(std::move(data)), m_mode(mode), m_open(true)
{
    m_index.reserve(m_data.columns.size());
    // Walking from the last column to the first lets a later insert of an equal lower-cased name
    // overwrite the earlier one, so with columns ID and id the key "id" ends at index 0.
    for (int i = int(m_data.columns.size()) - 1; i >= 0; --i)
        m_index.insert(m_data.columns.at(i).toLower(), i); // the first of equal names wins
}

void ResultSet::requireOpen() const
{
    if (!m_open)
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."));
}

const QStringList &ResultSet::columns() const
{
    requireOpen();
    return m_data.columns;
}

int ResultSet::rowCount() const
{
    requireOpen();
    return int(m_data.rows.size());
}

const QList<QVariantList> &ResultSet::rows() const
{
    requireOpen();
    return m_data.rows;
}

void ResultSet::moveFirst()
{
    requireOpen();
    m_row = 0;
}

void ResultSet::moveNext()
{
    // The cursor stops one past the last row, where eof() turns true; on a closed set rowCount
    // throws the closed error.
    if (m_row < rowCount())
        ++m_row;
}

void ResultSet::close()
{
    requireOpen();
    m_data = {};
    m_index.clear();
    m_row = 0;
    m_open = false;
    // Without a connection a later update() is refused as not opened for changes.
    m_connection = nullptr;
}

int ResultSet::columnIndex(const QString &name) const
{
    requireOpen();
    return m_index.value(name.toLower(), -1);
}

int ResultSet::requireColumn(const QString &name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("Item cannot be found in the collection: column '%1'").arg(name));
    return i;
}

const QVariant &ResultSet::cell(int column) const
{
    // eof() goes through rowCount, so a closed set reports the closed error before the cursor
    // error; an empty set is always at EOF.
    if (eof() || m_row < 0)
        throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    if (column < 0 || column >= columnCount())
        throw DbError(QStringLiteral("Item cannot be found in the collection: column %1").arg(column));
    return m_data.rows.at(m_row).at(column);
}

QVariant ResultSet::value(const QString &column) const { return cell(requireColumn(column)); }
QVariant ResultSet::value(int column) const { return cell(column); }
QString ResultSet::text(const QString &column) const { return textOf(value(column)); }
QString ResultSet::text(int column) const { return textOf(value(column)); }
bool ResultSet::flag(const QString &column) const { return flagOf(value(column)); }
double ResultSet::number(const QString &column) const { return value(column).toDouble(); }
qlonglong ResultSet::integer(const QString &column) const { return value(column).toLongLong(); }

QString ResultSet::textOf(const QVariant &v)
{
    if (v.isNull())
        return {};
    // Dates read the same on both back ends: the server's typed dates in the form the
    // embedded database stores them.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (v.typeId() == QMetaType::Double) {
        // Whole numbers read as the server shows them, without a trailing ".0".
        const double d = v.toDouble();
        // A double equal to its whole-number cast prints as an integer: 3.0 gives "3", while 2.5
        // fails the test and gives "2.5", with up to 15 significant digits.
        if (d == double(qlonglong(d)))
            return QString::number(qlonglong(d));
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

bool ResultSet::flagOf(const QVariant &v)
{
    if (v.isNull())
        return false;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    // Trimmed text is set when it reads "true" in any case or is a non-zero number: " True " and
    // "2" are set, "0" and "yes" are not.
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        return s.toDouble() != 0.0;
    }
    default:
        return v.toDouble() != 0.0;
    }
}

void ResultSet::update(const QString &column, const QVariant &value)
{
    if (m_mode != OpenMode::Change || !m_connection)
        throw DbError(QStringLiteral("The result set was not opened for changes."), m_source.text());
    const int col = requireColumn(column);
    // Called only for its checks, so a cursor at EOF or a bad column throws before anything is
    // written.
    cell(col);
    m_connection->writeBack(*this, col, value);
    // The local row takes the new value only after writeBack returns, so if writeBack throws the
    // row keeps what was read.
    m_data.rows[m_row][col] = value;
}

} // namespace hk::db
