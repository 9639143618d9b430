#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace hk::ui::Twips {

// Window sizes, positions and column widths come in twips: 1440 to the inch, at the logical
// DPI of the widget's screen (the primary screen when no widget is given).
inline constexpr int perInch = 1440;

int toPixelsX(int twips, const QWidget *widget = nullptr);
int toPixelsY(int twips, const QWidget *widget = nullptr);
int fromPixelsX(int pixels, const QWidget *widget = nullptr);
int fromPixelsY(int pixels, const QWidget *widget = nullptr);

QPoint toPixels(QPoint twips, const QWidget *widget = nullptr);
QSize toPixels(QSize twips, const QWidget *widget = nullptr);
QRect toPixels(const QRect &twips, const QWidget *widget = nullptr);

} // namespace hk::ui::Twips
