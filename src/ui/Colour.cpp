/*
 * Turns colours written blue-green-red, as a number or as "&H" text, into QColor, and measures how
 * two colours contrast by their relative luminance so that readableTextOn can choose black or
 * white text for a background.
 */
#include "Colour.h"

#include <algorithm>
#include <cmath>

namespace hk::ui::Colour {

namespace {

double luminance(const QColor &c)
{
    // Each sRGB channel, from 0 to 1, is made linear: at or below 0.04045 by dividing by 12.92,
    // above that by the power curve. The weights then count green most and blue least.
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Adding 0.05 to both sides keeps black from dividing by zero: white on black gives (1 + 0.05)
    // / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableTextOn(const QColor &background)
{
    // When black and white contrast equally, black wins.
    return contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background) ? QColor(Qt::black)
                                                                                          : QColor(Qt::white);
}

QColor fromBgr(quint32 bgr)
{
    // Traced for 0x009C6110: 0x10 & 0xFF is red, (>> 8) & 0xFF gives green 0x61, and (>> 16) &
    // 0xFF gives blue 0x9C. The top byte is dropped.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QColor fromBgr(QStringView text)
{
    QStringView digits = text.trimmed();
    if (!digits.startsWith(u"&H", Qt::CaseInsensitive))
        return {};
    digits = digits.sliced(2);
    if (digits.endsWith(u'&'))
        digits.chop(1);
    // More than eight digits would not fit in 32 bits. toUInt rejects any digit that is not hex,
    // which gives an invalid colour.
    if (digits.isEmpty() || digits.size() > 8)
        return {};
    bool ok = false;
    const quint32 value = digits.toUInt(&ok, 16);
    return ok ? fromBgr(value) : QColor();
}

} // namespace hk::ui::Colour
