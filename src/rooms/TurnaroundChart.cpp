/*
 * Paints the station turnaround bars. setBars stores the list and asks for a new layout and
 * repaint, and sizeHint grows by one row per bar. paintEvent draws a legend line, then one row per
 * bar, scaling every bar to the largest median or slowest value in the list. With no bars it
 * paints only a centred notice.
 */
#include "TurnaroundChart.h"

#include "Turnaround.h"

#include "ui/Colour.h"

#include <QPainter>

#include <algorithm>

namespace hk::rooms {

namespace {

// sizeHint and paintEvent share these figures, so the hinted height fits the rows actually drawn.
constexpr int barHeight = 18;
constexpr int rowGap = 10;
constexpr int margin = 8;

} // namespace

TurnaroundChart::TurnaroundChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TurnaroundChart"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void TurnaroundChart::setBars(const QList<Bar> &bars)
{
    m_bars = bars;
    // Lets the layout pick up the new sizeHint, since the row count may have changed.
    updateGeometry();
    update();
}

QSize TurnaroundChart::sizeHint() const
{
    // At least one row is reserved, so an empty chart still has room for its notice. Three bars
    // with a 16-pixel font ask 2*8 + 16 + 3*28 = 116 pixels.
    const int rows = std::max<int>(1, int(m_bars.size()));
    return {600, 2 * margin + fontMetrics().height() + rows * (barHeight + rowGap)};
}

void TurnaroundChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QColor median = ui::Colour::fromBgr(0x009C6110);
    const QColor slowest = median.lighter(260);
    if (m_bars.isEmpty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No turnarounds in these days."));
        return;
    }

    // The legend first, then one row per station.
    int y = margin;
    const int swatch = metrics.height() - 4;
    int x = margin;
    for (const auto &[colour, text] : {std::pair{median, QStringLiteral("Median")}, std::pair{slowest, QStringLiteral("Slowest")}}) {
        painter.fillRect(x, y + 2, swatch, swatch, colour);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(x + swatch + 4, y + metrics.ascent(), text);
        x += swatch + 12 + metrics.horizontalAdvance(text);
    }
    y += metrics.height() + rowGap / 2;

    int labelWidth = 0;
    for (const Bar &bar : m_bars)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(bar.station));
    // The value column is sized for a wide two-figure text. Bars are scaled into the width that is
    // left, never less than 10 pixels.
    const int valueWidth = metrics.horizontalAdvance(QStringLiteral("00 d 00 h 00 min / 00 d 00 h 00 min"));
    const int left = margin + labelWidth + 8;
    const int span = std::max(10, width() - left - valueWidth - 2 * margin);
    // Starting at 1 keeps the divisor above zero when every value is 0.
    double longest = 1;
    for (const Bar &bar : m_bars)
        longest = std::max({longest, bar.medianMinutes, bar.slowestMinutes});

    for (const Bar &bar : m_bars) {
        const int slowWidth = int(span * bar.slowestMinutes / longest);
        const int medianWidth = int(span * bar.medianMinutes / longest);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRect(margin, y, labelWidth, barHeight), Qt::AlignRight | Qt::AlignVCenter, bar.station);
        // A width of at least 1 keeps a zero-length bar visible, and the figures start just past
        // the pale bar.
        painter.fillRect(left, y, std::max(1, slowWidth), barHeight, slowest);
        painter.fillRect(left, y + barHeight / 4, std::max(1, medianWidth), barHeight / 2, median);
        painter.drawText(QRect(left + std::max(1, slowWidth) + 6, y, valueWidth, barHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         turnaroundText(bar.medianMinutes) + QStringLiteral(" / ") + turnaroundText(bar.slowestMinutes));
        y += barHeight + rowGap;
    }
}

} // namespace hk::rooms
