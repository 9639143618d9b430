/*
 * Reads, computes and writes amounts held as signed counts of ten-thousandths. parse() builds the
 * magnitude digit by digit with overflow checks, and fromValue() sends database values either to
 * exact integer scaling or to parse(). The arithmetic helpers return nullopt on overflow, and the
 * text forms are derived from the exact or the cent-rounded units.
 */
#include "Money.h"

#include <QLocale>
#include <QtNumeric>

#include <cmath>

namespace hk::db {
namespace {

constexpr qint64 unitsPerWhole = 10000;
constexpr int decimals = 4;

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Appends one decimal digit to a magnitude; false when it no longer fits.
bool appendDigit(qint64 &magnitude, QChar digit)
{
    // Multiplies by ten, then adds the digit, with both steps checked: a magnitude of
    // 922337203685477580 takes a further 7 but not an 8.
    return !qMulOverflow(magnitude, qint64(10), &magnitude) && !qAddOverflow(magnitude, qint64(digit.unicode() - '0'), &magnitude);
}

} // namespace

std::optional<Money> Money::parse(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    // A sign is taken only in front; a lone sign leaves no digit and fails below, and a second
    // sign fails as a non-digit.
    if (!text.isEmpty() && (text.front() == QLatin1Char('-') || text.front() == QLatin1Char('+'))) {
        negative = text.front() == QLatin1Char('-');
        text = text.mid(1);
    }
    qint64 magnitude = 0;
    int fractionDigits = -1; // digits read after the point; -1 before it
    bool anyDigit = false;
    bool roundUp = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('.')) {
            if (fractionDigits >= 0)
                return std::nullopt;
            fractionDigits = 0;
            continue;
        }
        if (!isDigit(c))
            return std::nullopt;
        anyDigit = true;
        // Digits before the point always go into the magnitude, since fractionDigits is -1 there;
        // after it, only the first four do.
        if (fractionDigits < decimals) {
            if (!appendDigit(magnitude, c))
                return std::nullopt;
            if (fractionDigits >= 0)
                ++fractionDigits;
        } else {
            // The first digit past the fourth decides; the rest cannot turn a half back.
            if (fractionDigits == decimals)
                roundUp = c >= QLatin1Char('5');
            ++fractionDigits;
        }
    }
    // Empty text, "+" and "." read no digit and fail here.
    if (!anyDigit)
        return std::nullopt;
    // Pads to four decimals: "37.5" reads 375 with one fraction digit, and three more
    // multiplications make 375000; with no point fractionDigits is -1 and counts as 0, so "40"
    // becomes 400000.
    for (int d = std::max(fractionDigits, 0); d < decimals; ++d)
        if (qMulOverflow(magnitude, qint64(10), &magnitude))
            return std::nullopt;
    if (roundUp && qAddOverflow(magnitude, qint64(1), &magnitude))
        return std::nullopt;
    // Rounding acts on the magnitude before the sign is applied, which makes it half away from
    // zero: "-0.00005" gives -1.
    return Money(negative ? -magnitude : magnitude);
}

std::optional<Money> Money::fromValue(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    // Whole-number types are scaled exactly by 10000; any type not listed, such as ULongLong, goes
    // through its text and parse().
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt: {
        qint64 units = 0;
        if (qMulOverflow(value.toLongLong(), unitsPerWhole, &units))
            return std::nullopt;
        return Money(units);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        // The shortest text that reads back as the same double is the decimal that was stored.
        return parse(QString::number(d, 'f', QLocale::FloatingPointShortest));
    }
    default:
        return parse(value.toString());
    }
}

std::optional<Money> Money::times(qint64 quantity) const
{
    qint64 units = 0;
    if (qMulOverflow(m_units, quantity, &units))
        return std::nullopt;
    return Money(units);
}

std::optional<Money> Money::plus(Money other) const
{
    qint64 units = 0;
    if (qAddOverflow(m_units, other.m_units, &units))
        return std::nullopt;
    return Money(units);
}

std::optional<Money> Money::negated() const
{
    qint64 units = 0;
    // Fails only for the smallest qint64, whose negation does not fit.
    if (qSubOverflow(qint64(0), m_units, &units))
        return std::nullopt;
    return Money(units);
}

Money Money::roundedToCents() const
{
    constexpr qint64 unitsPerCent = unitsPerWhole / 100;
    // Division truncates toward zero and the remainder takes the amount's sign, so comparing it
    // with 50 and -50 rounds half away from zero: 10050 gives 100 cents, rest 50, so 101; -10050
    // gives -100 and -50, so -101.
    qint64 cents = m_units / unitsPerCent;
    const qint64 rest = m_units % unitsPerCent;
    if (rest >= unitsPerCent / 2)
        ++cents;
    else if (rest <= -unitsPerCent / 2)
        --cents;
    return Money(cents * unitsPerCent);
}

QString Money::plainText() const
{
    // The magnitude is taken in unsigned arithmetic so that the smallest qint64 has one too; zero
    // is not negative, so it never gets a minus.
    const quint64 magnitude = m_units < 0 ? 0 - quint64(m_units) : quint64(m_units);
    QString text = QString::number(magnitude / unitsPerWhole);
    QString fraction = QString::number(magnitude % unitsPerWhole).rightJustified(decimals, QLatin1Char('0'));
    // Trailing zeros are dropped, and an all-zero fraction disappears with its point: 400000 gives
    // "40", 375000 gives "37.5".
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    return m_units < 0 ? QLatin1Char('-') + text : text;
}

QString Money::text() const { return centsText(false); }

QString Money::groupedText() const { return centsText(true); }

QString Money::centsText(bool grouped) const
{
    // After rounding, the last two of the four digits are zero, so dividing the fraction by 100
    // gives the cents exactly: 12345000 units show as "1234.50".
    const qint64 units = roundedToCents().m_units;
    const quint64 magnitude = units < 0 ? 0 - quint64(units) : quint64(units);
    const quint64 whole = magnitude / unitsPerWhole;
    // A fixed US English locale makes the group separator a comma whatever the user's locale.
    const QString wholeText = grouped ? QLocale(QLocale::English, QLocale::UnitedStates).toString(whole) : QString::number(whole);
    const QString cents = QString::number(magnitude % unitsPerWhole / 100).rightJustified(2, QLatin1Char('0'));
    // The sign is tested on the rounded units, so -4 units round to zero and show as "0.00"
    // without a minus.
    return (units < 0 ? QStringLiteral("-") : QString()) + wholeText + QLatin1Char('.') + cents;
}

} // namespace hk::db
