/*
 * Draws a PagedDocument's pages in a scroll area, stacked vertically with gaps, centred
 * horizontally, and scaled by the zoom times the screen's DPI over 96. Both the scroll range and
 * the page positions derive from one paper size, so updateScrollBars and pageRect must change
 * together. Scrolling recomputes the current page from the middle of the view, except while
 * m_scrollingToPage is set during the view's own scroll changes. Fit-width mode stays on across
 * resizes until another zoom is chosen.
 */
#include "ReportPageView.h"

#include "PagedDocument.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace hk::reports {

namespace {

// Space around and between the pages, in screen pixels.
constexpr qreal gap = 16;
// Each zoom step multiplies or divides by 1.25, and the result is clamped to between 0.1 and 8.
constexpr qreal zoomStep = 1.25;
constexpr qreal smallestZoom = 0.1;
constexpr qreal largestZoom = 8;

} // namespace

ReportPageView::ReportPageView(const PagedDocument &document, QWidget *parent)
    : QAbstractScrollArea(parent), m_document(document)
{
    // paintEvent fills the whole dirty area itself, so the viewport's own background fill is not
    // needed.
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    setFocusPolicy(Qt::StrongFocus);
}

int ReportPageView::pageCount() const
{
    return m_document.pageCount();
}

// For example, at zoom 1 on a 144-DPI screen, one layout pixel covers 1.5 screen pixels.
qreal ReportPageView::scale() const
{
    // The layout's pixels are at 96 dots per inch.
    return m_zoom * logicalDpiY() / 96.0;
}

QSizeF ReportPageView::paperSize() const
{
    return m_document.paperRect().size() * scale();
}

QRectF ReportPageView::pageRect(int page) const
{
    const QSizeF paper = paperSize();
    // The page is centred when the view is wider than it and held a gap from the left edge
    // otherwise: a 1000-pixel view with 800-pixel paper puts the page at 100.
    const qreal left = qMax(gap, (viewport()->width() - paper.width()) / 2);
    // Page n's top lies at gap + (n−1)·(height + gap); this is the layout that updateScrollBars
    // and scrollContentsBy assume.
    return QRectF(QPointF(left, gap + (page - 1) * (paper.height() + gap)), paper);
}

void ReportPageView::setCurrentPage(int page)
{
    if (page < 1 || page > pageCount())
        return;
    m_scrollingToPage = true;
    // Scrolls to the page top minus one gap, so the gap above the page stays visible. The flag
    // keeps scrollContentsBy from picking a page of its own meanwhile.
    verticalScrollBar()->setValue(qRound(pageRect(page).top() - gap));
    m_scrollingToPage = false;
    setCurrent(page);
}

void ReportPageView::setCurrent(int page)
{
    // The signal is emitted only when the page actually changes.
    if (page == m_current)
        return;
    m_current = page;
    emit currentPageChanged(page);
}

void ReportPageView::pagesAdded()
{
    updateScrollBars();
    // Called as layout proceeds, so the range grows while the viewer already shows the first
    // pages.
    viewport()->update();
}

void ReportPageView::setZoomFactor(qreal zoom)
{
    applyZoom(zoom, false);
}

void ReportPageView::fitToWidth()
{
    applyZoom(m_zoom, true);
}

void ReportPageView::zoomIn()
{
    applyZoom(m_zoom * zoomStep, false);
}

void ReportPageView::zoomOut()
{
    applyZoom(m_zoom / zoomStep, false);
}

void ReportPageView::applyZoom(qreal zoom, bool fitWidth)
{
    m_fitWidth = fitWidth;
    // Solves for a zoom at which the paper plus two gaps fills the view: an 832-pixel view and
    // 816-layout-pixel paper at 96 DPI give 800/816 ≈ 0.98.
    if (fitWidth)
        zoom = (viewport()->width() - 2 * gap) / (m_document.paperRect().width() * logicalDpiY() / 96.0);
    // The same spot of the current page stays at the top of the view.
    const QRectF before = pageRect(m_current);
    // This fraction measures how far the view's top lies into the current page: at scroll 500 with
    // the page top at 16 and height 1000, it is 0.5.
    const qreal intoPage = (verticalScrollBar()->value() + gap - before.top()) / before.height();
    m_zoom = qBound(smallestZoom, zoom, largestZoom);
    // The scroll range must grow or shrink before setValue, or the new position would be clamped
    // to the old range.
    updateScrollBars();
    const QRectF after = pageRect(m_current);
    m_scrollingToPage = true;
    // Continuing the example, a height of 2000 at the new zoom scrolls to 0 + 0.5·2000 = 1000.
    verticalScrollBar()->setValue(qRound(after.top() - gap + intoPage * after.height()));
    m_scrollingToPage = false;
    viewport()->update();
}

void ReportPageView::updateScrollBars()
{
    const QSizeF paper = paperSize();
    const QSize view = viewport()->size();
    const int width = qCeil(paper.width() + 2 * gap);
    // Three pages of height 1000 give 16 + 3·1016 = 3064 pixels of content.
    const int height = qCeil(gap + pageCount() * (paper.height() + gap));
    horizontalScrollBar()->setRange(0, qMax(0, width - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, qMax(0, height - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

void ReportPageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // In fit-width mode a resize recomputes the zoom; otherwise only the ranges change.
    if (m_fitWidth)
        fitToWidth();
    else
        updateScrollBars();
}

void ReportPageView::scrollContentsBy(int, int)
{
    // Repaints for every scroll, including the view's own, but picks a page only when the user
    // scrolls.
    viewport()->update();
    if (m_scrollingToPage)
        return;
    const qreal middle = verticalScrollBar()->value() + viewport()->height() / 2.0;
    // The boundary falls mid-gap: with height 1000 and gap 16, a middle at 1020 gives page 1 and
    // one at 1030 gives page 2.
    const int page = int((middle - gap / 2) / (paperSize().height() + gap)) + 1;
    setCurrent(qBound(1, page, pageCount()));
}

void ReportPageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    // Grey desk; each page below is painted over it as a shadow offset by 3 pixels, then white
    // paper.
    painter.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QPointF scrolled(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    const qreal s = scale();
    const QPointF content = m_document.contentRect().topLeft() * s;
    for (int page = 1; page <= pageCount(); ++page) {
        const QRectF paper = pageRect(page).translated(scrolled);
        // Pages are in order from the top, so the first page below the dirty area ends the loop.
        if (paper.top() > event->rect().bottom())
            break;
        if (paper.bottom() < event->rect().top())
            continue;
        painter.fillRect(paper.translated(3, 3), QColor(0x40, 0x40, 0x40));
        painter.fillRect(paper, Qt::white);
        painter.save();
        painter.setClipRect(paper);
        // The painter's origin moves to the page's content corner and is scaled, so paintPage
        // draws in layout pixels while the clip keeps it to the paper.
        painter.translate(paper.topLeft() + content);
        painter.scale(s, s);
        m_document.paintPage(painter, page);
        painter.restore();
    }
}

} // namespace hk::reports
