#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace hk::reports {

// A report laid out in pages: the body is rich text cut into pages (a table's heading rows
// repeat on every page), with a band of text at the top and the bottom of each page.
// It is laid out once, at a fixed resolution, and scaled to whatever it is printed on, so the
// preview, the printer and a PDF file show the same pages.
class PagedDocument
{
public:
    // The left, centre and right texts of a band on a page (numbered from 1).
    using Band = std::function<std::array<QString, 3>(int page, int pageCount)>;

    // An empty band takes no room on the page.
    PagedDocument(const QPageLayout &layout, const QFont &font, const QString &html, Band header, Band footer);
    ~PagedDocument();

    const QPageLayout &pageLayout() const { return m_layout; }
    int pageCount() const;
    // The page on which the body's anchor `<a name="...">` stands; 0 when there is none.
    int pageOfAnchor(const QString &anchor) const;
    const QTextDocument &body() const { return *m_body; }
    // The texts of the bands on a page, as printed; empty texts where there is no band.
    std::array<QString, 3> headerTexts(int page) const;
    std::array<QString, 3> footerTexts(int page) const;

    // Prints pages `from` to `to` (both counted from 1; 0 for the first and the last page).
    // False when nothing can be painted on the device.
    bool print(QPagedPaintDevice *device, int from = 0, int to = 0) const;

private:
    void paintPage(QPainter &painter, int page) const;
    void paintBand(QPainter &painter, const QRectF &area, const std::array<QString, 3> &texts) const;
    void findAnchors();

    QPageLayout m_layout;
    // The device the body is laid out for: a fixed 96 dots per inch.
    QImage m_metrics;
    QFont m_bandFont;
    std::unique_ptr<QTextDocument> m_body;
    Band m_header;
    Band m_footer;
    qreal m_lineHeight = 0;
    qreal m_bandHeight = 0;
    QSizeF m_page;
    QHash<QString, int> m_anchorPages;
};

} // namespace hk::reports
