#pragma once

#include <QString>
#include <QStringList>

namespace hk::db {

// A statement: SQL text with `{}` holes, each hole a value that always stands inside
// single quotes. The text face renders the values as quoted literals (for logs, traces and
// tests); the back ends execute the parameterised face, where every hole is a bound `?`.
class Sql
{
public:
    Sql() = default;
    Sql(QString pattern, QStringList values = {});

    const QString &pattern() const { return m_pattern; }
    const QStringList &values() const { return m_values; }

    // `Housekeeping..sp_House_RoomForCleaning '1',''`: apostrophes inside values are doubled.
    QString text() const;
    // `Housekeeping..sp_House_RoomForCleaning ?,?`. A hole that follows a name with no blank
    // gets one, so the name and the parameter marker never run together.
    QString parameterised() const;

    static QString quoted(const QString &value);

private:
    QString render(bool parameters) const;

    QString m_pattern;
    QStringList m_values;
};

} // namespace hk::db
