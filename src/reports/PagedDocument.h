#pragma once

#include "ReportBody.h"
#include "ReportDefinition.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;

namespace hk::reports {

// A filled report laid out in pages: the header on the first page, the column headings at the
// top of every page, rows never split across pages, a group's header never left alone at the
// bottom of a page, and a band of text at the top and the bottom of each page.
// It is laid out in pixels at 96 dots per inch, and scaled to whatever it is painted on, so
// the viewer, the printer and a PDF file show the same pages. The layout can go a few pages at
// a time, so that a viewer shows the first page of a long report while the rest follows.
class PagedDocument
{
public:
    // The left, centre and right texts of a band on a page (numbered from 1).
    using Band = std::function<std::array<QString, 3>(int page, int pageCount)>;

    // An empty band takes no room on the page. `definition` must outlive the document. Nothing
    // is laid out yet: see layOut.
    PagedDocument(const ReportDefinition &definition, ReportBody body, Band header, Band footer);

    const ReportBody &body() const { return m_body; }
    // Lays out at least `pages` further pages, or the rest when `pages` is 0 or the report ends
    // first. Returns whether the whole report is laid out.
    bool layOut(int pages = 0);
    bool isComplete() const { return m_complete; }
    // The pages laid out so far; all of them once the layout is complete.
    int pageCount() const { return m_complete ? int(m_pages.size()) : int(m_pages.size()) - 1; }
    // The page on which a row of the body's table stands, once it is laid out.
    int pageOfRow(int row) const { return m_placed.at(row).page; }
    // The texts of the bands on a page, as printed; empty texts where there is no band.
    std::array<QString, 3> headerTexts(int page) const;
    std::array<QString, 3> footerTexts(int page) const;

    // The paper and the printable area on it, in the layout's pixels.
    QRectF paperRect() const;
    QRectF contentRect() const;
    // Paints a page's printable area with its top left corner at the painter's origin, in
    // the layout's pixels.
    void paintPage(QPainter &painter, int page) const;
    // Prints pages `from` to `to` (counted from 1; 0 for the first and the last page) on a
    // device whose page layout is set. False when nothing can be painted on it.
    bool print(QPagedPaintDevice *device, int from = 0, int to = 0) const;

private:
    // A text cut into the lines that fit its width.
    struct Face;
    struct Text
    {
        // The font the text was cut for.
        const Face *face = nullptr;
        QStringList lines;
        qreal lineSpacing = 0;
        qreal height = 0;
    };
    struct Placed
    {
        int page = 1;
        qreal top = 0;
        qreal height = 0;
        // The label first when the row has one, then its cells.
        QList<Text> texts;
    };
    struct Page
    {
        int firstRow = 0;
        int endRow = 0;
    };

    // A font with the measures the layout takes of it again and again.
    struct Face
    {
        explicit Face(const QFont &font, const QPaintDevice *device);
        QFontMetricsF metrics;
        qreal height;
        qreal ascent;
        qreal lineSpacing;
        // The advance of each Latin-1 character, measured once.
        std::array<qreal, 256> advances{};
        // At least the width of `text` unless it holds other characters (then -1).
        qreal upperWidth(const QString &text) const;
    };

    Text wrap(const QString &text, const QFont &font, qreal width) const;
    const Face &faceOf(const QFont &font) const;
    const QFont &fontOf(const PrintedLine &line) const;
    // The columns from `first` to `last` (both included), in the layout's pixels.
    QRectF columnsRect(int first, int last, qreal top, qreal height) const;
    qreal keepTogetherHeight(int row);

    void measureHeader();
    void measureRow(int row);
    void measureRowsTo(int row);

    void paintHeader(QPainter &painter) const;
    void paintHeadings(QPainter &painter, qreal top) const;
    void paintRow(QPainter &painter, int row) const;
    void placeChart(qreal y);
    void paintChart(QPainter &painter) const;
    void paintText(QPainter &painter, const QRectF &cell, const Text &text, Qt::Alignment align) const;
    void paintBand(QPainter &painter, qreal top, const std::array<QString, 3> &texts) const;

    const ReportDefinition &m_definition;
    ReportBody m_body;
    Band m_header;
    Band m_footer;
    // The device the texts are measured for: a fixed 96 dots per inch.
    QImage m_metrics;
    QFont m_font;
    QFont m_bold;
    QFont m_title;
    QFont m_subtitle;
    std::array<std::unique_ptr<Face>, 4> m_faces;
    qreal m_lineHeight = 0;
    // The printable area and the part of it between the bands.
    qreal m_width = 0;
    qreal m_bodyTop = 0;
    qreal m_bodyHeight = 0;
    QList<qreal> m_columnLeft;

    QList<Text> m_headerLines;
    QList<std::array<Text, 2>> m_fieldTexts;
    qreal m_headerHeight = 0;
    QList<Text> m_headings;
    qreal m_headingHeight = 0;
    QList<Placed> m_placed;
    // The rows measured, and those placed on pages, so far.
    int m_measured = 0;
    int m_nextRow = 0;
    // Where the next row goes on the last page, and whether that page holds anything yet.
    qreal m_y = 0;
    bool m_pageHolds = false;
    bool m_complete = false;
    // The last page is still being filled until the layout is complete.
    QList<Page> m_pages;
    // Where the chart stands: its page (0 without a chart), top and height in the body.
    int m_chartPage = 0;
    qreal m_chartTop = 0;
    qreal m_chartHeight = 0;
};

} // namespace hk::reports
