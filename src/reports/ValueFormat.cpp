#include "ValueFormat.h"

#include "db/ResultSet.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace hk::reports {

namespace {

// The server hands back date-times; the embedded database keeps ISO text.
QDateTime dateTimeOf(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().startOfDay();
    const QString text = value.toString().trimmed();
    for (const char *pattern : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(pattern));
        if (dt.isValid())
            return dt;
    }
    return QDateTime::fromString(text, Qt::ISODate);
}

std::optional<double> numberIn(const QVariant &value)
{
    bool ok = false;
    const double n = value.toDouble(&ok);
    return ok ? std::optional<double>(n) : std::nullopt;
}

// Fixed to the program's own conventions rather than the workstation's, as every report
// prints the same wherever it runs.
const QLocale &reportLocale()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

} // namespace

std::optional<ValueFormat> valueFormatNamed(const QString &name)
{
    static const QList<std::pair<QString, ValueFormat>> names{
        {QStringLiteral("text"), ValueFormat::Text},       {QStringLiteral("date"), ValueFormat::Date},
        {QStringLiteral("datetime"), ValueFormat::DateTime}, {QStringLiteral("time"), ValueFormat::Time},
        {QStringLiteral("integer"), ValueFormat::Integer}, {QStringLiteral("number"), ValueFormat::Number},
        {QStringLiteral("money"), ValueFormat::Money}};
    for (const auto &[n, format] : names)
        if (n == name)
            return format;
    return std::nullopt;
}

bool isNumeric(ValueFormat format)
{
    return format == ValueFormat::Integer || format == ValueFormat::Number || format == ValueFormat::Money;
}

QString formatValue(const QVariant &value, ValueFormat format)
{
    if (value.isNull())
        return {};
    const QString asText = db::ResultSet::textOf(value);
    switch (format) {
    case ValueFormat::Text:
        return asText;
    case ValueFormat::Date:
    case ValueFormat::DateTime:
    case ValueFormat::Time: {
        const QDateTime dt = dateTimeOf(value);
        if (!dt.isValid())
            return asText;
        if (format == ValueFormat::Date)
            return dt.toString(QStringLiteral("MM/dd/yyyy"));
        if (format == ValueFormat::Time)
            return dt.toString(QStringLiteral("h:mm AP"));
        return dt.toString(QStringLiteral("MM/dd/yyyy h:mm AP"));
    }
    case ValueFormat::Integer:
    case ValueFormat::Number:
    case ValueFormat::Money: {
        const std::optional<double> n = numberIn(value);
        if (!n)
            return asText;
        if (format == ValueFormat::Integer)
            return reportLocale().toString(qRound64(*n));
        if (format == ValueFormat::Money)
            return reportLocale().toString(*n, 'f', 2);
        // Quantities print as they are (2, 1.5), sums of them without binary noise.
        return reportLocale().toString(std::round(*n * 100) / 100, 'f', QLocale::FloatingPointShortest);
    }
    }
    return asText;
}

double numberOf(const QVariant &value)
{
    return numberIn(value).value_or(0.0);
}

} // namespace hk::reports
