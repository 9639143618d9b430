#pragma once

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QToolButton>

namespace hk::mainwindow {

// A tool button whose background colour changes many times a second. The button paints the
// colour itself, so a step repaints this button alone (no palette change for the style and
// the children to take in, no repaint of the tool bar behind it), and it keeps each look it
// has drawn, so a step that returns to a colour copies a picture instead of laying out its
// caption and icon again.
class PulseButton : public QToolButton
{
    Q_OBJECT
public:
    using QToolButton::QToolButton;

    // Invalid until the first step: the button then shows the tool bar's own background.
    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QColor m_colour;
    // Looks drawn at the present size, by colour and state (hovered, pressed, ...).
    QHash<QPair<QRgb, int>, QPixmap> m_looks;
};

} // namespace hk::mainwindow
