/*
 * Keeps a pattern with {} holes and one value per hole, matched at construction, and renders it
 * through render() in two faces: bound markers for execution, and quoted literals or a mask for
 * display. withSecret returns a marked copy and leaves the original unmarked.
 */
#include "Sql.h"

#include "DbError.h"

namespace hk::db {

Sql::Sql(QString pattern, QStringList values)
    : m_pattern(std::move(pattern)), m_values(std::move(values))
{
    // The counts must match: "sp_X {},{}" with one value throws.
    const qsizetype holes = m_pattern.count(QLatin1String("{}"));
    if (holes != m_values.size())
        throw DbError(QStringLiteral("The statement has %1 value holes but %2 values were given")
                          .arg(holes).arg(m_values.size()),
                      m_pattern);
}

QString Sql::quoted(const QString &value)
{
    // O'Brien becomes 'O''Brien'.
    QString q = value;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

Sql Sql::withSecret(qsizetype index) const
{
    if (index < 0 || index >= m_values.size())
        throw DbError(QStringLiteral("The statement has no value %1 to mark secret").arg(index), m_pattern);
    Sql marked = *this;
    // The flags are sized only when one is marked, so an unmarked statement keeps an empty list
    // and isSecret() reads false for every index.
    marked.m_secret.resize(m_values.size());
    marked.m_secret[index] = true;
    return marked;
}

bool Sql::isSecret(qsizetype index) const { return index >= 0 && index < m_secret.size() && m_secret.at(index); }

QString Sql::text() const { return render({}); }

QString Sql::parameterised(QStringView marker) const { return render(marker); }

// An empty `marker` renders the text face.
QString Sql::render(QStringView marker) const
{
    QString out;
    out.reserve(m_pattern.size() + 16 * m_values.size());
    qsizetype from = 0;
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        const qsizetype hole = m_pattern.indexOf(QLatin1String("{}"), from);
        out += QStringView(m_pattern).mid(from, hole - from);
        if (!marker.isEmpty()) {
            // The blank goes in only when the text so far ends in a letter, digit or underscore:
            // "sp_X{}" renders as "sp_X ?", while "sp_X {},{}" renders as "sp_X ?,?".
            if (!out.isEmpty() && (out.back().isLetterOrNumber() || out.back() == QLatin1Char('_')))
                out += QLatin1Char(' ');
            out += marker;
        } else if (isSecret(i)) {
            out += Masked;
        } else {
            out += quoted(m_values.at(i));
        }
        // The constructor matched the counts, so each hole is found; the step of two passes the
        // braces.
        from = hole + 2;
    }
    out += QStringView(m_pattern).mid(from);
    return out;
}

} // namespace hk::db
