#pragma once

#include <QColor>
#include <QStringView>

namespace hk::ui::Colour {

// Colours are written blue-green-red, as `&H009C6110&` (a dark blue): the low byte is red.
QColor fromBgr(quint32 bgr);
// The written form: "&H" and up to eight hex digits, with or without the closing "&".
// Anything else gives an invalid colour.
QColor fromBgr(QStringView text);

// The contrast of two colours as WCAG counts it, from 1 (the same) to 21 (black on white); text
// is readable at 4.5 and above.
double contrastRatio(const QColor &a, const QColor &b);
// Black or white, whichever stands out more on `background` (never below 4.5:1).
QColor readableTextOn(const QColor &background);

} // namespace hk::ui::Colour
