#include "ValueFormat.h"

#include "db/ResultSet.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace hk::reports {

namespace {

// The digits of `count` characters from `from`, or -1.
int digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    int n = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (i >= text.size() || !text.at(i).isDigit())
            return -1;
        n = n * 10 + text.at(i).digitValue();
    }
    return n;
}

// A date with its time of day, read as it stands: the values are only printed, so no time
// zone is asked (which costs a look at the zone files for every value).
struct Moment
{
    QDate date;
    QTime time;
    bool isValid() const { return date.isValid() && time.isValid(); }
};

// The embedded database keeps "yyyy-MM-dd", "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss" and
// "yyyy-MM-dd HH:mm:ss.zzz"; anything else is read as an ISO date-time.
Moment momentIn(const QString &text)
{
    const qsizetype n = text.size();
    const bool dateShape = n >= 10 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-');
    const bool timeShape = n == 10 || (n >= 16 && text.at(10) == QLatin1Char(' ') && text.at(13) == QLatin1Char(':')
                                       && (n == 16 || (n >= 19 && text.at(16) == QLatin1Char(':')
                                                       && (n == 19 || (n == 23 && text.at(19) == QLatin1Char('.'))))));
    if (!dateShape || !timeShape) {
        const QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
        return {dt.date(), dt.time()};
    }
    const QDate date(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
    if (n == 10)
        return {date, QTime(0, 0)};
    return {date, QTime(digitsAt(text, 11, 2), digitsAt(text, 14, 2), n >= 19 ? digitsAt(text, 17, 2) : 0,
                        n == 23 ? digitsAt(text, 20, 3) : 0)};
}

Moment momentOf(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        return {dt.date(), dt.time()};
    }
    if (value.metaType().id() == QMetaType::QDate)
        return {value.toDate(), QTime(0, 0)};
    return momentIn(value.toString().trimmed());
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// "MM/dd/yyyy", as QDate::toString writes it, without parsing the pattern for every value.
QString dateText(QDate d)
{
    return twoDigits(d.month()) + QLatin1Char('/') + twoDigits(d.day()) + QLatin1Char('/')
           + QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
}

// "h:mm AP".
QString timeText(QTime t)
{
    const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QString::number(hour) + QLatin1Char(':') + twoDigits(t.minute())
           + (t.hour() < 12 ? QLatin1String(" AM") : QLatin1String(" PM"));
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
        const Moment m = momentOf(value);
        if (!m.isValid())
            return asText;
        if (format == ValueFormat::Date)
            return dateText(m.date);
        if (format == ValueFormat::Time)
            return timeText(m.time);
        return dateText(m.date) + QLatin1Char(' ') + timeText(m.time);
    }
    case ValueFormat::Integer:
    case ValueFormat::Number:
    case ValueFormat::Money: {
        const std::optional<double> n = numberIn(value);
        if (!n)
            return asText;
        if (format == ValueFormat::Integer)
            return reportLocale().toString(qRound64(*n));
        if (format == ValueFormat::Money) {
            // Rounded to the cent half away from zero, as the server rounds money.
            if (const std::optional<db::Money> money = db::Money::fromValue(value))
                return money->groupedText();
            return reportLocale().toString(*n, 'f', 2);
        }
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

void ColumnSum::add(const QVariant &value)
{
    const double number = numberOf(value);
    m_number += number;
    if (!m_money || number == 0)
        return;
    const std::optional<db::Money> money = db::Money::fromValue(value);
    m_money = money ? m_money->plus(*money) : std::nullopt;
}

QVariant ColumnSum::value() const
{
    if (m_money)
        return m_money->plainText();
    return m_number;
}

} // namespace hk::reports
