#pragma once

#include "ReportBody.h"
#include "ReportDefinition.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace hk::reports {

// A filled report laid out in pages: the header on the first page, the column headings at the
// top of every page, rows never split across pages, a group's header never left alone at the
// bottom of a page, and a band of text at the top and the bottom of each page.
// It is laid out once, in pixels at 96 dots per inch, and scaled to whatever it is painted
// on, so the viewer, the printer and a PDF file show the same pages.
class PagedDocument
{
public:
    // The left, centre and right texts of a band on a page (numbered from 1).
    using Band = std::function<std::array<QString, 3>(int page, int pageCount)>;

    // An empty band takes no room on the page. `definition` must outlive the document.
    PagedDocument(const ReportDefinition &definition, ReportBody body, Band header, Band footer);

    const ReportBody &body() const { return m_body; }
    int pageCount() const { return int(m_pages.size()); }
    // The page on which a row of the body's table stands.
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
    struct Text
    {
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

    Text wrap(const QString &text, const QFont &font, qreal width) const;
    const QFont &fontOf(const PrintedLine &line) const;
    // The columns from `first` to `last` (both included), in the layout's pixels.
    QRectF columnsRect(int first, int last, qreal top, qreal height) const;
    qreal keepTogetherHeight(int row) const;

    void measureHeader();
    void measureRows();
    void paginate();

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
    QList<Page> m_pages;
    // Where the chart stands: its page (0 without a chart), top and height in the body.
    int m_chartPage = 0;
    qreal m_chartTop = 0;
    qreal m_chartHeight = 0;
};

} // namespace hk::reports
