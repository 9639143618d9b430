/*
 * Lays a report body out into pages and paints them on any paged device. Every size and position
 * is measured in a fixed 96-dpi pixel space on a 1×1 image, so the layout does not depend on the
 * printer. print scales each page to the device. The constructor sizes the fonts, the columns and
 * the header and footer bands, and it measures the first-page header. layOut then measures rows
 * lazily through measureRowsTo, gives each row a page and a top, and can stop after a given number
 * of new pages. It places the chart after the last row. Painting only reads the stored Text lines
 * and positions that layOut recorded.
 */
#include "PagedDocument.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace hk::reports {

namespace {

constexpr int layoutDpi = 96;
// Space inside a cell, between a group's levels, and below the report's header.
constexpr qreal cellPaddingX = 3;
constexpr qreal cellPaddingY = 2;
constexpr qreal levelIndent = 12;
constexpr qreal headerSpacing = 2;
constexpr qreal headerGap = 8;
// A field's label and value take these shares of the width; two fields share a line.
constexpr qreal fieldLabelShare = 0.15;
constexpr qreal fieldValueShare = 0.35;

QImage metricsDevice()
{
    QImage image(1, 1, QImage::Format_RGB32);
    // 96 dpi / 0.0254 m per inch = 3779.5, which rounds to 3780 dots per meter, so that fonts
    // measured against this image see 96 dpi.
    const int dotsPerMeter = qRound(layoutDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// Sized in the layout's pixels, not in points: a painter resolves point sizes for its own
// device, which would scale the text twice. Unhinted, so that the widths measured here hold on
// every device.
QFont layoutFont(const QFont &base, qreal points, bool bold)
{
    QFont font(base);
    // For example, 10 pt × 96 / 72 = 13.33, which rounds to 13 px. qMax keeps tiny or zero sizes
    // at 1 px at least.
    font.setPixelSize(qMax(1, qRound(points * layoutDpi / 72.0)));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

PagedDocument::PagedDocument(const ReportDefinition &definition, ReportBody body, Band header, Band footer)
    : m_definition(definition), m_body(std::move(body)), m_header(std::move(header)), m_footer(std::move(footer)),
      m_metrics(metricsDevice())
{
    const qreal points = definition.font.pointSizeF();
    m_font = layoutFont(definition.font, points, false);
    m_bold = layoutFont(definition.font, points, true);
    // Title and subtitle are the body size plus 5 and plus 2 points, both in bold.
    m_title = layoutFont(definition.font, points + 5, true);
    m_subtitle = layoutFont(definition.font, points + 2, true);
    m_lineHeight = QFontMetricsF(m_font, &m_metrics).height();

    const QRectF content = contentRect();
    m_width = content.width();
    // Header and footer each reserve two line heights when present. For example, with a content
    // height of 1000 and a line height of 20, the body gets 1000 − 40 − 40 = 920.
    const qreal band = 2 * m_lineHeight;
    m_bodyTop = m_header ? band : 0;
    m_bodyHeight = content.height() - m_bodyTop - (m_footer ? band : 0);

    // Column widths are shares of the content width. Widths 1 and 3 on a width of 400 give left
    // edges 0, 100 and 400. When the widths add up to 0 or less, every edge is 0.
    double widths = 0;
    for (const auto &c : definition.columns)
        widths += c.width;
    m_columnLeft << 0;
    for (const auto &c : definition.columns)
        m_columnLeft << m_columnLeft.last() + (widths > 0 ? m_width * c.width / widths : 0);

    // This order must match the list in faceOf, which maps a font's address to its index here.
    m_faces = {std::make_unique<Face>(m_font, &m_metrics), std::make_unique<Face>(m_bold, &m_metrics),
               std::make_unique<Face>(m_title, &m_metrics), std::make_unique<Face>(m_subtitle, &m_metrics)};
    // There is one Placed per row. Rows are measured and placed lazily, so these entries start out
    // empty.
    m_placed.resize(m_body.rows().size());
    measureHeader();
    // The first row starts below page 1's header and the column headings.
    m_y = m_headerHeight + m_headingHeight;
    // With no first-page header, the first row goes on page 1 whatever its height. With a header,
    // a first row that does not fit goes to page 2.
    m_pageHolds = m_headerHeight > 0;
    m_pages.append({0, 0});
}

PagedDocument::Face::Face(const QFont &font, const QPaintDevice *device)
    : metrics(font, device), height(metrics.height()), ascent(metrics.ascent()), lineSpacing(metrics.lineSpacing())
{
    // Caches the advances of code points 0–255 so that short Latin-1 cells can be measured without
    // shaping.
    for (int c = 0; c < 256; ++c)
        advances[c] = metrics.horizontalAdvance(QChar(c));
}

qreal PagedDocument::Face::upperWidth(const QString &text) const
{
    qreal width = 0;
    // Any character above 255 returns −1, which tells wrap to measure properly instead.
    for (const QChar c : text) {
        if (c.unicode() > 255)
            return -1;
        width += advances[c.unicode()];
    }
    // Kerning only ever narrows these pairs by a little; the margin covers rounding.
    return width * 1.02 + 1;
}

const PagedDocument::Face &PagedDocument::faceOf(const QFont &font) const
{
    // Fonts are matched by address, not by value, so only the four member fonts may be passed. A
    // copy would reach Q_UNREACHABLE.
    const QFont *fonts[] = {&m_font, &m_bold, &m_title, &m_subtitle};
    for (int i = 0; i < 4; ++i)
        if (fonts[i] == &font)
            return *m_faces[i];
    Q_UNREACHABLE();
}

std::array<QString, 3> PagedDocument::headerTexts(int page) const
{
    return m_header ? m_header(page, pageCount()) : std::array<QString, 3>();
}

std::array<QString, 3> PagedDocument::footerTexts(int page) const
{
    return m_footer ? m_footer(page, pageCount()) : std::array<QString, 3>();
}

QRectF PagedDocument::paperRect() const
{
    return m_definition.page.fullRectPixels(layoutDpi);
}

QRectF PagedDocument::contentRect() const
{
    return m_definition.page.paintRectPixels(layoutDpi);
}

PagedDocument::Text PagedDocument::wrap(const QString &text, const QFont &font, qreal width) const
{
    // For example, "Room 12" whose upper bound is 60 in a cell 80 wide takes the fast path and
    // becomes one line with the face's height.
    const Face &face = faceOf(font);
    Text t;
    t.face = &face;
    t.lineSpacing = face.lineSpacing;
    // Most cells are one short line: summed character widths settle them without shaping.
    const bool oneParagraph = !text.contains(QLatin1Char('\n'));
    const qreal upper = oneParagraph ? face.upperWidth(text) : -1;
    if (upper >= 0 && upper <= width) {
        t.lines << text;
        t.height = face.height;
        return t;
    }
    for (const QString &paragraph : oneParagraph ? QStringList{text} : text.split(QLatin1Char('\n'))) {
        // A paragraph that fits whole stays one line. Only longer paragraphs are broken by
        // QTextLayout, which breaks at words, or anywhere when a word alone is too wide.
        if (face.metrics.horizontalAdvance(paragraph) <= width) {
            t.lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, font, &m_metrics);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // Design metrics keep the breaks consistent with the unhinted fonts.
        option.setUseDesignMetrics(true);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // trimmed drops the spaces left at each break.
            t.lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    // For example, 3 lines with a face height of 15 and a line spacing of 17 give 15 + 2 × 17 =
    // 49.
    t.height = face.height + (t.lines.size() - 1) * t.lineSpacing;
    return t;
}

const QFont &PagedDocument::fontOf(const PrintedLine &line) const
{
    using Style = ReportDefinition::HeaderLine::Style;
    // Only Title and Subtitle styles get their own fonts. Every other style uses the body font.
    return line.style == Style::Title ? m_title : line.style == Style::Subtitle ? m_subtitle : m_font;
}

QRectF PagedDocument::columnsRect(int first, int last, qreal top, qreal height) const
{
    // The rectangle runs from the left edge of `first` to the right edge of `last`, and both
    // columns are included.
    return QRectF(m_columnLeft.at(first), top, m_columnLeft.at(last + 1) - m_columnLeft.at(first), height);
}

void PagedDocument::measureHeader()
{
    for (const PrintedLine &line : m_body.header()) {
        m_headerLines << wrap(line.text, fontOf(line), m_width);
        // headerSpacing is added after every header line, the last one included, and paintHeader
        // advances y the same way.
        m_headerHeight += m_headerLines.last().height + headerSpacing;
    }
    const auto &fields = m_body.fields();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // With m_width = 600, a label wraps within 0.15 × 600 − 6 = 84 and a value within 0.35 ×
        // 600 − 6 = 204. A pair of fields fills the whole width.
        const Text label = wrap(fields.at(i).first, m_bold, fieldLabelShare * m_width - 2 * cellPaddingX);
        const Text value = wrap(fields.at(i).second, m_font, fieldValueShare * m_width - 2 * cellPaddingX);
        m_fieldTexts.append({label, value});
    }
    // Fields go two to a line. Each line is as tall as the tallest of its up to four texts, plus
    // padding.
    for (qsizetype i = 0; i < m_fieldTexts.size(); i += 2) {
        qreal height = 0;
        for (qsizetype k = i; k < qMin(i + 2, m_fieldTexts.size()); ++k)
            height = std::max({height, m_fieldTexts.at(k)[0].height, m_fieldTexts.at(k)[1].height});
        m_headerHeight += height + 2 * cellPaddingY;
    }
    // The gap below the header is added only when there is a header at all.
    if (m_headerHeight > 0)
        m_headerHeight += headerGap;

    const auto &columns = m_definition.columns;
    for (int c = 0; c < columns.size(); ++c) {
        m_headings << wrap(columns.at(c).heading, m_bold, columnsRect(c, c, 0, 0).width() - 2 * cellPaddingX);
        m_headingHeight = qMax(m_headingHeight, m_headings.last().height);
    }
    // The extra pixel holds the rule that paintHeadings draws under the headings.
    m_headingHeight += 2 * cellPaddingY + 1;
}

void PagedDocument::measureRow(int r)
{
    const int columns = int(m_definition.columns.size());
    const TableRow &row = m_body.rows().at(r);
    const QFont &font = row.kind == TableRow::Kind::Detail ? m_font : m_bold;
    Placed &placed = m_placed[r];
    if (row.labelSpan > 0) {
        // Only group headers are indented: 12 per level, so level 2 starts 24 further right.
        const qreal indent = row.kind == TableRow::Kind::GroupHeader ? row.level * levelIndent : 0;
        placed.texts << wrap(row.label, font, columnsRect(0, row.labelSpan - 1, 0, 0).width() - 2 * cellPaddingX - indent);
    }
    // Cells fill the columns after the label span. Cells beyond the last column are dropped. The
    // texts stay in label-then-cells order, which paintRow's slot counter relies on.
    for (int k = 0; k < row.cells.size() && row.labelSpan + k < columns; ++k) {
        const int c = row.labelSpan + k;
        placed.texts << wrap(row.cells.at(k), font, columnsRect(c, c, 0, 0).width() - 2 * cellPaddingX);
    }
    for (const Text &t : placed.texts)
        placed.height = qMax(placed.height, t.height);
    placed.height += 2 * cellPaddingY;
}

void PagedDocument::measureRowsTo(int row)
{
    // m_measured is the next unmeasured row, so each row is measured once and in order, however
    // often this is called.
    for (; m_measured <= row && m_measured < m_placed.size(); ++m_measured)
        measureRow(m_measured);
}

// Adds up the run of group headers that starts at `row`, plus the first row after them. When the
// rows end first, only the headers count.
qreal PagedDocument::keepTogetherHeight(int row)
{
    const auto &rows = m_body.rows();
    qreal height = 0;
    int r = row;
    for (; r < rows.size() && rows.at(r).kind == TableRow::Kind::GroupHeader; ++r) {
        measureRowsTo(r);
        height += m_placed.at(r).height;
    }
    if (r >= rows.size())
        return height;
    measureRowsTo(r);
    return height + m_placed.at(r).height;
}

bool PagedDocument::layOut(int pages)
{
    if (m_complete)
        return true;
    const auto &rows = m_body.rows();
    // pages ≤ 0 lays out everything. Otherwise the call stops once `pages` more pages have been
    // opened. For example, with 1 page and pages = 1, it stops when page 2 opens.
    const qsizetype closeBefore = pages > 0 ? m_pages.size() + pages : 0;
    for (; m_nextRow < rows.size(); ++m_nextRow) {
        const int r = m_nextRow;
        measureRowsTo(r);
        qreal need = m_placed.at(r).height;
        // A group's header goes to the next page together with its first row.
        if (rows.at(r).kind == TableRow::Kind::GroupHeader) {
            const qreal together = keepTogetherHeight(r);
            // A group header is kept with its first row only when the block fits on an empty page
            // below the headings. Otherwise it is placed by its own height.
            if (together <= m_bodyHeight - m_headingHeight)
                need = together;
        }
        // While the page holds no row yet, m_pageHolds is false and the row is placed even when it
        // is too tall.
        if (m_pageHolds && m_y + need > m_bodyHeight) {
            m_pages.last().endRow = r;
            m_pages.append({r, r});
            // Pages after the first start right below the column headings.
            m_y = m_headingHeight;
            // The row goes on the new page whatever its height.
            m_pageHolds = false;
            // It returns before placing the row that opened the page and before m_nextRow moves
            // on. The next call resumes with that row at the top of the new page.
            if (m_pages.size() == closeBefore)
                return false;
        }
        // Page numbers start at 1, so this is the number of the page that was just opened.
        m_placed[r].page = int(m_pages.size());
        m_placed[r].top = m_y;
        m_y += m_placed.at(r).height;
        m_pageHolds = true;
    }
    // The last page runs to the end of the rows, and only then is the chart placed after them.
    m_pages.last().endRow = int(rows.size());
    placeChart(m_y);
    m_complete = true;
    return true;
}

void PagedDocument::placeChart(qreal y)
{
    if (m_body.chart().isEmpty())
        return;
    // Three inches, or a whole page's body when the page is smaller.
    m_chartHeight = qMin<qreal>(3 * 96, m_bodyHeight - m_headingHeight);
    y += m_lineHeight;
    // A chart that does not fit below the last row gets a new page of its own, with no rows (first
    // and end row both equal to the row count).
    if (y + m_chartHeight > m_bodyHeight) {
        const int end = int(m_body.rows().size());
        m_pages.append({end, end});
        y = m_headingHeight;
    }
    m_chartPage = int(m_pages.size());
    m_chartTop = y;
}

void PagedDocument::paintChart(QPainter &painter) const
{
    const auto &bars = m_body.chart();
    const auto &chart = m_definition.chart;
    painter.save();
    painter.translate(0, m_chartTop);
    painter.setFont(m_bold);
    painter.drawText(QRectF(0, 0, m_width, m_lineHeight), Qt::AlignHCenter | Qt::AlignVCenter, chart.title);
    painter.setFont(m_font);

    // Low and high start at 0, so the zero line always lies within the plot. When every value is
    // 0, span falls back to 1 and the division stays finite.
    double low = 0;
    double high = 0;
    for (const auto &bar : bars) {
        low = qMin(low, bar.second);
        high = qMax(high, bar.second);
    }
    const double span = high - low > 0 ? high - low : 1;
    // The plot lies between the title, a line of values above it and the labels below it.
    const QRectF plot(0, 2.5 * m_lineHeight, m_width, m_chartHeight - 4 * m_lineHeight);
    // For example, with values from −10 to 30, span = 40 and the zero line lies 30/40 = 75% of the
    // way down the plot.
    const qreal zero = plot.top() + plot.height() * high / span;
    const qreal slot = plot.width() / bars.size();
    const QFontMetricsF metrics(m_font, &m_metrics);
    qreal widest = 0;
    for (const auto &bar : bars)
        widest = qMax(widest, metrics.horizontalAdvance(bar.first));
    // Labels that would run together are shown for every few bars only.
    const int labelEvery = qMax(1, int(std::ceil((widest + 6) / slot)));
    // Values are drawn over the bars only when the text of the highest value fits in one slot with
    // 4 px to spare.
    const bool values = metrics.horizontalAdvance(formatValue(high, chart.format)) + 4 <= slot;

    for (qsizetype i = 0; i < bars.size(); ++i) {
        const qreal left = plot.left() + i * slot;
        const qreal bottom = plot.top() + plot.height() * (high - bars.at(i).second) / span;
        // The bar spans the middle 70% of its slot, from the zero line to the value's height,
        // upward or downward.
        const QRectF bar = QRectF(QPointF(left + slot * 0.15, qMin(zero, bottom)), QPointF(left + slot * 0.85, qMax(zero, bottom)));
        painter.fillRect(bar, QColor(0x10, 0x61, 0x9C));
        if (values)
            painter.drawText(QRectF(left, bar.top() - m_lineHeight, slot, m_lineHeight), Qt::AlignHCenter | Qt::AlignBottom,
                             formatValue(bars.at(i).second, chart.format));
        if (i % labelEvery == 0)
            painter.drawText(QRectF(left - slot * (labelEvery - 1) / 2.0, plot.bottom() + 0.3 * m_lineHeight, slot * labelEvery,
                                    m_lineHeight),
                             Qt::AlignHCenter | Qt::AlignTop, bars.at(i).first);
    }
    painter.drawLine(QLineF(plot.left(), zero, plot.right(), zero));
    painter.restore();
}

bool PagedDocument::print(QPagedPaintDevice *device, int from, int to) const
{
    // A from or to of 0 or less means the first or the last page. to is also capped at the page
    // count.
    from = from > 0 ? from : 1;
    to = to > 0 ? qMin(to, pageCount()) : pageCount();
    QPainter painter;
    if (!painter.begin(device))
        return false;
    // The same page on any paper: scaled to fit, never stretched.
    const QRectF content = contentRect();
    // For example, content of 700 × 1000 on a device of 4900 × 7200 gives min(7, 7.2) = 7, the
    // same in both directions.
    const qreal scale = qMin(device->width() / content.width(), device->height() / content.height());
    for (int page = from; page <= to; ++page) {
        // A new page is started only between pages, because the painter already begins on the
        // first one.
        if (page > from)
            device->newPage();
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, page);
        painter.restore();
    }
    return painter.end();
}

void PagedDocument::paintPage(QPainter &painter, int page) const
{
    painter.save();
    painter.setPen(QPen(Qt::black, 0.75));
    // Each band is a line of text with a rule between it and the body.
    if (m_header) {
        paintBand(painter, 0, headerTexts(page));
        // The header's rule sits 1.3 line heights down, inside its two-line band. The footer's
        // rule sits 0.7 lines below the body, and its text one line below.
        painter.drawLine(QLineF(0, 1.3 * m_lineHeight, m_width, 1.3 * m_lineHeight));
    }
    if (m_footer) {
        const qreal bandTop = m_bodyTop + m_bodyHeight;
        painter.drawLine(QLineF(0, bandTop + 0.7 * m_lineHeight, m_width, bandTop + 0.7 * m_lineHeight));
        paintBand(painter, bandTop + m_lineHeight, footerTexts(page));
    }

    // After this translation, rows' tops (measured from the body's top) and the chart's top can be
    // used as they are.
    painter.translate(0, m_bodyTop);
    if (page == 1)
        paintHeader(painter);
    // Headings go below the first-page header on page 1 and at the top of every other page, which
    // matches where layOut restarts m_y.
    paintHeadings(painter, page == 1 ? m_headerHeight : 0);
    // m_pages is indexed from 0 while page numbers start at 1.
    const Page &rows = m_pages.at(page - 1);
    for (int r = rows.firstRow; r < rows.endRow; ++r)
        paintRow(painter, r);
    if (page == m_chartPage)
        paintChart(painter);
    painter.restore();
}

void PagedDocument::paintBand(QPainter &painter, qreal top, const std::array<QString, 3> &texts) const
{
    painter.setFont(m_font);
    const QRectF line(0, top, m_width, m_lineHeight);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, texts[0]);
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter, texts[1]);
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, texts[2]);
}

void PagedDocument::paintHeader(QPainter &painter) const
{
    qreal y = 0;
    const auto &lines = m_body.header();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        painter.setFont(fontOf(lines.at(i)));
        paintText(painter, QRectF(0, y, m_width, m_headerLines.at(i).height), m_headerLines.at(i), lines.at(i).align);
        y += m_headerLines.at(i).height + headerSpacing;
    }
    for (qsizetype i = 0; i < m_fieldTexts.size(); i += 2) {
        qreal height = 0;
        for (qsizetype k = i; k < qMin(i + 2, m_fieldTexts.size()); ++k) {
            // The second field of a pair starts at 0.15 + 0.35 = 0.5 of the width.
            const qreal left = (k - i) * (fieldLabelShare + fieldValueShare) * m_width + cellPaddingX;
            const auto &[label, value] = m_fieldTexts.at(k);
            painter.setFont(m_bold);
            paintText(painter, QRectF(left, y + cellPaddingY, fieldLabelShare * m_width, label.height), label, Qt::AlignLeft);
            painter.setFont(m_font);
            paintText(painter, QRectF(left + fieldLabelShare * m_width, y + cellPaddingY, fieldValueShare * m_width, value.height),
                      value, Qt::AlignLeft);
            height = std::max({height, label.height, value.height});
        }
        // y advances as measureHeader did, so the header ends where the headings were planned to
        // begin (the gap is counted in m_headerHeight).
        y += height + 2 * cellPaddingY;
    }
}

void PagedDocument::paintHeadings(QPainter &painter, qreal top) const
{
    painter.setFont(m_bold);
    const auto &columns = m_definition.columns;
    for (int c = 0; c < columns.size(); ++c)
        paintText(painter, columnsRect(c, c, top, m_headingHeight).adjusted(cellPaddingX, cellPaddingY, -cellPaddingX, -cellPaddingY),
                  m_headings.at(c), columns.at(c).align);
    // The rule lies on the extra pixel that measureHeader reserved at the bottom of the headings.
    const qreal rule = top + m_headingHeight - 0.5;
    painter.drawLine(QLineF(0, rule, m_width, rule));
}

void PagedDocument::paintRow(QPainter &painter, int r) const
{
    const TableRow &row = m_body.rows().at(r);
    const Placed &placed = m_placed.at(r);
    const int columns = int(m_definition.columns.size());
    const QRectF whole = columnsRect(0, columns - 1, placed.top, placed.height);
    painter.save();
    switch (row.kind) {
    case TableRow::Kind::GroupHeader:
        // Top-level group headers get the darker shade, and deeper levels the lighter one.
        painter.fillRect(whole, row.level == 0 ? QColor(0xe4, 0xe4, 0xe4) : QColor(0xf2, 0xf2, 0xf2));
        break;
    case TableRow::Kind::GroupFooter:
        painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.75));
        painter.drawLine(whole.topLeft(), whole.topRight());
        break;
    case TableRow::Kind::ReportFooter:
        painter.setPen(QPen(Qt::black, 1.5));
        painter.drawLine(whole.topLeft(), whole.topRight());
        break;
    case TableRow::Kind::Detail:
        break;
    }
    painter.restore();

    painter.setFont(row.kind == TableRow::Kind::Detail ? m_font : m_bold);
    int slot = 0;
    if (row.labelSpan > 0) {
        const qreal indent = row.kind == TableRow::Kind::GroupHeader ? row.level * levelIndent : 0;
        const QRectF cell = columnsRect(0, row.labelSpan - 1, placed.top, placed.height)
                                .adjusted(cellPaddingX + indent, cellPaddingY, -cellPaddingX, -cellPaddingY);
        paintText(painter, cell, placed.texts.at(slot++), Qt::AlignLeft);
    }
    // slot goes on after the label, so the texts are used in the order in which measureRow wrapped
    // them.
    for (int c = row.labelSpan; c < columns && slot < placed.texts.size(); ++c)
        paintText(painter, columnsRect(c, c, placed.top, placed.height).adjusted(cellPaddingX, cellPaddingY, -cellPaddingX, -cellPaddingY),
                  placed.texts.at(slot++), m_definition.columns.at(c).align);
}

void PagedDocument::paintText(QPainter &painter, const QRectF &cell, const Text &text, Qt::Alignment align) const
{
    // The lines were cut to fit their cell: each is drawn at its baseline, without laying it
    // out or clipping it again (which, over thousands of cells, cost a printed report most of
    // its time).
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        const QString &line = text.lines.at(i);
        qreal x = cell.left();
        if (align & (Qt::AlignRight | Qt::AlignHCenter)) {
            // Right and centred lines are placed from their width in the same face that they were
            // measured in.
            const qreal room = cell.width() - text.face->metrics.horizontalAdvance(line);
            x += align & Qt::AlignRight ? room : room / 2;
        }
        // Each line sits at its baseline: the cell's top, plus one line spacing per earlier line,
        // plus the face's ascent.
        painter.drawText(QPointF(x, cell.top() + i * text.lineSpacing + text.face->ascent), line);
    }
}

} // namespace hk::reports
