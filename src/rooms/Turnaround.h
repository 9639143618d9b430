#pragma once

#include <QString>

namespace hk::rooms {

// A turnaround as the timeline and the station view show it: "45 min", "2 h 05 min",
// "3 d 4 h 10 min". Fractions of a minute (a median of an even count) are rounded.
QString turnaroundText(double minutes);

} // namespace hk::rooms
