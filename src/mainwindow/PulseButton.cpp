#include "PulseButton.h"

#include "ui/Colour.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace hk::mainwindow {

void PulseButton::setColour(const QColor &colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    // Once coloured, the button covers its whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent, m_colour.isValid());
    // Painted at once rather than on a posted request: one wake of the event loop per step.
    repaint();
}

void PulseButton::paintEvent(QPaintEvent *event)
{
    if (!m_colour.isValid()) {
        QToolButton::paintEvent(event);
        return;
    }
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The caption stays readable in every phase of the pulse, the darkest included.
    const QColor text = ui::Colour::readableTextOn(m_colour);
    option.palette.setColor(QPalette::ButtonText, text);
    option.palette.setColor(QPalette::WindowText, text);
    QPixmap &look = m_looks[{m_colour.rgba(), int(option.state.toInt())}];
    if (look.isNull()) {
        const qreal ratio = devicePixelRatioF();
        look = QPixmap(size() * ratio);
        look.setDevicePixelRatio(ratio);
        look.fill(m_colour);
        QStylePainter painter(&look, this);
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
    }
    QPainter(this).drawPixmap(0, 0, look);
}

void PulseButton::changeEvent(QEvent *event)
{
    // A new font, palette, style or enabled state: every look is drawn afresh.
    m_looks.clear();
    QToolButton::changeEvent(event);
}

void PulseButton::resizeEvent(QResizeEvent *event)
{
    m_looks.clear();
    QToolButton::resizeEvent(event);
}

} // namespace hk::mainwindow
