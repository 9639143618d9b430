/*
 * Converts twips to pixels and back, using the logical DPI of the given widget, or of the primary
 * screen when none is given. Each axis uses its own DPI, and every result is rounded to the
 * nearest integer.
 */
#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace hk::ui::Twips {

namespace {

qreal dpiX(const QWidget *widget)
{
    if (widget)
        return widget->logicalDpiX();
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 96 DPI is assumed.
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

qreal dpiY(const QWidget *widget)
{
    if (widget)
        return widget->logicalDpiY();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

} // namespace

// At 96 DPI, 1440 twips give 1440*96/1440 = 96 pixels, and 100 twips give qRound(6.67) = 7.
int toPixelsX(int twips, const QWidget *widget) { return qRound(twips * dpiX(widget) / perInch); }
int toPixelsY(int twips, const QWidget *widget) { return qRound(twips * dpiY(widget) / perInch); }
int fromPixelsX(int pixels, const QWidget *widget) { return qRound(pixels * perInch / dpiX(widget)); }
int fromPixelsY(int pixels, const QWidget *widget) { return qRound(pixels * perInch / dpiY(widget)); }

QPoint toPixels(QPoint twips, const QWidget *widget)
{
    return {toPixelsX(twips.x(), widget), toPixelsY(twips.y(), widget)};
}

QSize toPixels(QSize twips, const QWidget *widget)
{
    return {toPixelsX(twips.width(), widget), toPixelsY(twips.height(), widget)};
}

QRect toPixels(const QRect &twips, const QWidget *widget)
{
    // The rectangle's corner and size are converted separately, each with its own rounding.
    return {toPixels(twips.topLeft(), widget), toPixels(twips.size(), widget)};
}

} // namespace hk::ui::Twips
