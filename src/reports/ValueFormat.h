#pragma once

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

} // namespace hk::reports
