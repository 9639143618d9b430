/*
 * Formats a turnaround given in minutes as days, hours and minutes, leaving out larger units that
 * are zero.
 */
#include "Turnaround.h"

#include <cmath>

namespace hk::rooms {

QString turnaroundText(double minutes)
{
    // Rounds first, so 89.5 becomes 90 and gives "1 h 30 min". 1505 gives 1 day, 65 % 60 = 5
    // minutes and "1 d 1 h 05 min". Minutes are padded to two digits only after a larger unit.
    const long long total = std::llround(minutes);
    const long long days = total / 1440;
    const long long hours = total % 1440 / 60;
    const long long mins = total % 60;
    if (days > 0)
        return QStringLiteral("%1 d %2 h %3 min").arg(days).arg(hours).arg(mins, 2, 10, QLatin1Char('0'));
    if (hours > 0)
        return QStringLiteral("%1 h %2 min").arg(hours).arg(mins, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1 min").arg(mins);
}

} // namespace hk::rooms
