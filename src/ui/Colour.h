#pragma once

#include <QColor>
#include <QStringView>

namespace hk::ui::Colour {

// Colours are written blue-green-red, as `&H009C6110&` (a dark blue): the low byte is red.
QColor fromBgr(quint32 bgr);
// The written form: "&H" and up to eight hex digits, with or without the closing "&".
// Anything else gives an invalid colour.
QColor fromBgr(QStringView text);

} // namespace hk::ui::Colour
