#pragma once

#include <QAbstractScrollArea>

namespace hk::reports {

class PagedDocument;

// The pages of a report one below the other on a grey desk, as they will print. The current
// page is the one last gone to, or, after the user scrolls, the one across the middle of the
// view.
class ReportPageView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit ReportPageView(const PagedDocument &document, QWidget *parent = nullptr);

    const PagedDocument &document() const { return m_document; }
    int pageCount() const;
    int currentPage() const { return m_current; }
    // Scrolls the top of the page (counted from 1) into view; pages out of range are ignored.
    void setCurrentPage(int page);

    // The document has laid out more pages: the scroll range grows to take them in.
    void pagesAdded();

    // 1 shows the paper at its real size.
    void setZoomFactor(qreal zoom);
    void fitToWidth();
    void zoomIn();
    void zoomOut();

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Screen pixels per layout pixel.
    qreal scale() const;
    QSizeF paperSize() const;
    // Where a page's paper lies in the scrolled area, before scrolling.
    QRectF pageRect(int page) const;
    void applyZoom(qreal zoom, bool fitWidth);
    void updateScrollBars();
    void setCurrent(int page);

    const PagedDocument &m_document;
    qreal m_zoom = 1;
    bool m_fitWidth = true;
    int m_current = 1;
    bool m_scrollingToPage = false;
};

} // namespace hk::reports
