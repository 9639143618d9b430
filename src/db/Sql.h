#pragma once

#include <QString>
#include <QStringList>

namespace hk::db {

// A statement: SQL text with `{}` holes, each hole a value that always stands inside
// single quotes. The text face renders the values as quoted literals (for logs, traces, error
// messages and tests); the back ends execute the parameterised face, where every hole is a bound
// `?`. A value marked secret (an access code, even enciphered) is bound as it is but shows in the
// text face only as a mask.
class Sql
{
public:
    Sql() = default;
    Sql(QString pattern, QStringList values = {});

    const QString &pattern() const { return m_pattern; }
    const QStringList &values() const { return m_values; }

    // The same statement with the value at `index` marked secret.
    Sql withSecret(qsizetype index) const;
    bool isSecret(qsizetype index) const;

    // `Housekeeping..sp_House_RoomForCleaning '1',''`: apostrophes inside values are doubled.
    QString text() const;
    // `Housekeeping..sp_House_RoomForCleaning ?,?`, each hole given as `marker`. A hole that
    // follows a name with no blank gets one, so the name and the marker never run together.
    QString parameterised(QStringView marker = u"?") const;

    static QString quoted(const QString &value);
    // What the text face shows for a secret value, whatever its length.
    static constexpr QLatin1StringView Masked{"'********'"};

private:
    QString render(QStringView marker) const;

    QString m_pattern;
    QStringList m_values;
    QList<bool> m_secret;
};

} // namespace hk::db
