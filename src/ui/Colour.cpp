#include "Colour.h"

namespace hk::ui::Colour {

QColor fromBgr(quint32 bgr)
{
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
    if (digits.isEmpty() || digits.size() > 8)
        return {};
    bool ok = false;
    const quint32 value = digits.toUInt(&ok, 16);
    return ok ? fromBgr(value) : QColor();
}

} // namespace hk::ui::Colour
