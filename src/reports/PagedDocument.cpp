#include "PagedDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextBlock>
#include <QTextDocument>

namespace hk::reports {

namespace {

constexpr int layoutDpi = 96;

QImage metricsDevice()
{
    QImage image(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(layoutDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

} // namespace

PagedDocument::PagedDocument(const QPageLayout &layout, const QFont &font, const QString &html, Band header, Band footer)
    : m_layout(layout), m_metrics(metricsDevice()), m_bandFont(font), m_body(std::make_unique<QTextDocument>()),
      m_header(std::move(header)), m_footer(std::move(footer))
{
    // Sized in pixels of the layout: a painter re-resolves point sizes for its own device,
    // which would scale the bands twice.
    m_bandFont.setPixelSize(qRound(font.pointSizeF() * layoutDpi / 72.0));
    m_lineHeight = QFontMetricsF(m_bandFont, &m_metrics).height();
    m_bandHeight = 2 * m_lineHeight;

    const QRectF content = m_layout.paintRectPixels(layoutDpi);
    const qreal bands = (m_header ? m_bandHeight : 0) + (m_footer ? m_bandHeight : 0);
    m_page = QSizeF(content.width(), content.height() - bands);

    m_body->documentLayout()->setPaintDevice(&m_metrics);
    m_body->setUseDesignMetrics(true);
    m_body->setDocumentMargin(0);
    m_body->setDefaultFont(font);
    m_body->setHtml(html);
    m_body->setPageSize(m_page);
    findAnchors();
}

PagedDocument::~PagedDocument() = default;

int PagedDocument::pageCount() const
{
    return m_body->pageCount();
}

std::array<QString, 3> PagedDocument::headerTexts(int page) const
{
    return m_header ? m_header(page, pageCount()) : std::array<QString, 3>();
}

std::array<QString, 3> PagedDocument::footerTexts(int page) const
{
    return m_footer ? m_footer(page, pageCount()) : std::array<QString, 3>();
}

int PagedDocument::pageOfAnchor(const QString &anchor) const
{
    return m_anchorPages.value(anchor);
}

void PagedDocument::findAnchors()
{
    const QAbstractTextDocumentLayout *layout = m_body->documentLayout();
    for (QTextBlock block = m_body->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QStringList names = it.fragment().charFormat().anchorNames();
            if (names.isEmpty())
                continue;
            const int page = int(layout->blockBoundingRect(block).top() / m_page.height()) + 1;
            for (const QString &name : names)
                m_anchorPages.insert(name, page);
        }
    }
}

bool PagedDocument::print(QPagedPaintDevice *device, int from, int to) const
{
    from = from > 0 ? from : 1;
    to = to > 0 ? qMin(to, pageCount()) : pageCount();
    QPainter painter;
    if (!painter.begin(device))
        return false;
    // The same page on any paper: scaled to fit, never stretched.
    const QRectF content = m_layout.paintRectPixels(layoutDpi);
    const qreal scale = qMin(device->width() / content.width(), device->height() / content.height());
    for (int page = from; page <= to; ++page) {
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
    const qreal width = m_page.width();
    qreal top = 0;
    painter.setPen(QPen(Qt::black, 0.75));
    // Each band is a line of text with a rule between it and the body.
    if (m_header) {
        paintBand(painter, QRectF(0, 0, width, m_lineHeight), headerTexts(page));
        painter.drawLine(QLineF(0, 1.3 * m_lineHeight, width, 1.3 * m_lineHeight));
        top = m_bandHeight;
    }

    painter.save();
    const QRectF view(0, (page - 1) * m_page.height(), width, m_page.height());
    painter.translate(0, top - view.top());
    painter.setClipRect(view, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black);
    m_body->documentLayout()->draw(&painter, context);
    painter.restore();

    if (m_footer) {
        const qreal bandTop = top + m_page.height();
        painter.drawLine(QLineF(0, bandTop + 0.7 * m_lineHeight, width, bandTop + 0.7 * m_lineHeight));
        paintBand(painter, QRectF(0, bandTop + m_lineHeight, width, m_lineHeight), footerTexts(page));
    }
}

void PagedDocument::paintBand(QPainter &painter, const QRectF &area, const std::array<QString, 3> &texts) const
{
    painter.setFont(m_bandFont);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, texts[0]);
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignVCenter, texts[1]);
    painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter, texts[2]);
}

} // namespace hk::reports
