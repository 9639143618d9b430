#pragma once

#include "db/Money.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace hk::reports {

// How a report prints a value. Dates print as the program writes them everywhere, mm/dd/yyyy.
enum class ValueFormat { Text, Date, DateTime, Time, Integer, Number, Money };

// The format a definition names ("date", "money", ...); nullopt for an unknown name.
std::optional<ValueFormat> valueFormatNamed(const QString &name);

bool isNumeric(ValueFormat format);

// Null prints as nothing. A value that does not read as its format prints as it is, so a
// report never hides what the database holds.
QString formatValue(const QVariant &value, ValueFormat format);

// A number read from a cell for the totals: Null and non-numbers count as zero.
double numberOf(const QVariant &value);

// The total of a column. Sums of money stay exact to the ten-thousandth, as the server sums
// them: no binary noise turns 0.1 + 0.2 into something that rounds the wrong way. A value
// that is no money (beyond its range) turns the sum into one of doubles.
class ColumnSum
{
public:
    void add(const QVariant &value);
    // What formatValue prints for the total.
    QVariant value() const;

private:
    double m_number = 0;
    std::optional<db::Money> m_money = db::Money();
};

} // namespace hk::reports
