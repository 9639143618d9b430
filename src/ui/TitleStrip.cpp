/*
 * Builds a title label with a filled background from Colour::fromBgr, white bold text 1.3 times
 * the inherited size, and padding.
 */
#include "TitleStrip.h"

#include "Colour.h"

namespace hk::ui {

TitleStrip::TitleStrip(const QString &title, QWidget *parent) : QLabel(title, parent)
{
    setObjectName(QStringLiteral("lblTitle"));
    setAutoFillBackground(true);
    QPalette strip = palette();
    // setAutoFillBackground above is what makes the Window colour paint behind the text.
    strip.setColor(QPalette::Window, Colour::fromBgr(0x009C6110));
    strip.setColor(QPalette::WindowText, Qt::white);
    setPalette(strip);
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    setFont(bold);
    setContentsMargins(10, 6, 10, 6);
}

} // namespace hk::ui
