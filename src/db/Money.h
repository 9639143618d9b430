#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

#include <compare>
#include <optional>

namespace hk::db {

// An amount of money as the server's `money` type holds it: whole ten-thousandths in 64 bits.
// Amounts that arrive as text never pass through binary floating point, and every rounding
// to the cent is half away from zero, as the server's ROUND on money and decimals does, so
// the client prices a line as the procedures do.
class Money
{
public:
    constexpr Money() = default;

    static constexpr Money fromTenThousandths(qint64 units) { return Money(units); }
    // Plain decimal text: blanks around it, an optional sign, digits with at most one point
    // ("37.5", "-12.25", ".5", "40."), nothing grouped, no exponent. Digits past the fourth
    // decimal round half away from zero, as the server converts text to money. Nullopt for
    // anything else, and for an amount outside the type's range.
    static std::optional<Money> parse(QStringView text);
    // A value read from the database: text as parse() reads it, whole numbers exactly, and a
    // floating-point value by its shortest decimal form, so that a stored 1.005 is 1.005.
    // Nullopt for Null and for what is no amount.
    static std::optional<Money> fromValue(const QVariant &value);

    constexpr qint64 tenThousandths() const { return m_units; }
    constexpr bool isZero() const { return m_units == 0; }

    // Nullopt where the result leaves the type's range.
    std::optional<Money> times(qint64 quantity) const;
    std::optional<Money> plus(Money other) const;
    std::optional<Money> negated() const;

    // To the cent, half away from zero: 1.005 is 1.01, -1.005 is -1.01.
    Money roundedToCents() const;

    // The shortest plain decimal text of the exact amount: "37.5", "40", "-1.005"; never "-0".
    QString plainText() const;
    // Rounded to the cent and shown with two decimals: "1234.50", "-0.25".
    QString text() const;
    // The same with the thousands grouped: "1,234.50".
    QString groupedText() const;

    friend constexpr bool operator==(Money, Money) = default;
    friend constexpr auto operator<=>(Money, Money) = default;

private:
    constexpr explicit Money(qint64 units) : m_units(units) {}

    QString centsText(bool grouped) const;

    qint64 m_units = 0;
};

} // namespace hk::db
