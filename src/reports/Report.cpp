/*
 * Runs one report file: statement fills the query's holes, fill runs the query once on the
 * logged-on connection and wraps the rows in a ReportBody and a PagedDocument, and the public
 * calls then lay out pages as they are needed. document, groups, print and exportPdf lay out the
 * rest at once, while a viewer calls startLayout and then layOutMore again and again. Whenever
 * layOut reports the layout complete, placeGroups gives each group its page, so group pages are
 * known only from then on.
 */
#include "Report.h"

#include "ReportFile.h"

#include "db/Connection.h"
#include "db/DbError.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QPrinter>

namespace hk::reports {

Report::Report(const QString &fileName) : m_fileName(fileName), m_definition(readReportFile(fileName))
{
    // One empty value per parameter field, so a field without a value renders empty;
    // setParameterValue needs a field below parameterFieldCount.
    m_texts.parameters = QStringList(m_definition.parameters.size(), QString());
}

void Report::setParameterValue(qsizetype field, const QString &value)
{
    m_texts.parameters[field] = value;
}

db::Sql Report::statement() const
{
    QStringList values;
    // Each hole becomes a {} marker and its value is appended in the order the holes are rendered,
    // so the pattern and the values line up.
    const QString pattern = m_definition.query.render([&](const Placeholder &p) {
        values << m_texts.valueOf(m_definition, p);
        return QStringLiteral("{}");
    });
    return db::Sql(pattern, values);
}

namespace {

// A report of up to this many rows is laid out whole before it is shown: it takes no longer
// than its first page would be waited for.
constexpr qsizetype wholeLayoutRows = 1000;
// How long one step of the layout that follows the first page may keep the viewer busy.
constexpr int layoutSliceMs = 15;

} // namespace

const PagedDocument &Report::document()
{
    if (!m_document)
        fill();
    if (!m_document->isComplete()) {
        m_document->layOut();
        placeGroups();
    }
    return *m_document;
}

const PagedDocument &Report::startLayout()
{
    if (!m_document)
        fill();
    // Only the first call lays out anything. A report of up to 1000 rows is laid out whole, a
    // longer one just its first page: 5000 rows calls layOut(1), which leaves the layout
    // incomplete, so placeGroups waits.
    if (!m_document->isComplete() && m_document->pageCount() == 0) {
        if (m_document->layOut(m_document->body().rows().size() <= wholeLayoutRows ? 0 : 1))
            placeGroups();
    }
    return *m_document;
}

bool Report::layOutMore()
{
    startLayout();
    QElapsedTimer slice;
    slice.start();
    // The timer is checked only between pages, so each call lays out at least one page when any
    // remain, and a slice can run past 15 ms by one page's work.
    while (!m_document->isComplete() && !slice.hasExpired(layoutSliceMs))
        if (m_document->layOut(1))
            placeGroups();
    return m_document->isComplete();
}

const QList<ReportGroup> &Report::groups()
{
    document();
    return m_groups;
}

void Report::fill()
{
    const QString shown = QDir::toNativeSeparators(m_fileName);
    if (!m_connection)
        throw db::DbError(QStringLiteral("The report %1 is not logged on to the database.").arg(shown));
    // Taken before the query runs; the print date and time placeholders show it.
    m_texts.printed = QDateTime::currentDateTime();
    // Outside the try: errors from running the query pass on as they are, while those from
    // building the body are thrown again with the file's name.
    const db::ResultSet rows = m_connection->open(statement());
    try {
        ReportBody body(m_definition, m_texts, rows);
        auto bandOf = [this](const ReportDefinition::PageBand &b) -> PagedDocument::Band {
            if (b.isEmpty())
                return {};
            // The band refers to a PageBand inside m_definition, which is destroyed after
            // m_document; an empty band becomes an empty function, which the document lays out as
            // taking no room.
            return [this, &b](int page, int pageCount) { return band(b, page, pageCount); };
        };
        m_document = std::make_unique<PagedDocument>(m_definition, std::move(body), bandOf(m_definition.pageHeader),
                                                     bandOf(m_definition.pageFooter));
    } catch (const db::DbError &e) {
        throw db::DbError(QStringLiteral("The report file %1 does not fit its query: %2.").arg(shown, e.description()));
    }
}

void Report::placeGroups()
{
    m_groups = m_document->body().groups();
    for (ReportGroup &g : m_groups)
        g.page = m_document->pageOfRow(g.row);
}

std::array<QString, 3> Report::band(const ReportDefinition::PageBand &band, int page, int pageCount) const
{
    auto valueOf = [&](const Placeholder &p) {
        if (p.kind == Placeholder::Kind::Page)
            return QString::number(page);
        if (p.kind == Placeholder::Kind::Pages)
            return QString::number(pageCount);
        return m_texts.valueOf(m_definition, p);
    };
    return {band.left.render(valueOf), band.center.render(valueOf), band.right.render(valueOf)};
}

void Report::print(QPrinter &printer)
{
    printer.setDocName(m_definition.title);
    const bool range = printer.printRange() == QPrinter::PageRange;
    // Only a page-range selection passes its pages; otherwise 0 and 0 ask for the first to the
    // last page.
    if (!document().print(&printer, range ? printer.fromPage() : 0, range ? printer.toPage() : 0))
        throw db::DbError(QStringLiteral("The report could not be printed on %1.").arg(printer.printerName()));
}

void Report::exportPdf(const QString &fileName)
{
    QPdfWriter writer(fileName);
    writer.setPageLayout(m_definition.page);
    writer.setTitle(m_definition.title);
    writer.setCreator(QStringLiteral("Housekeeping"));
    if (!document().print(&writer))
        throw db::DbError(QStringLiteral("The report could not be written to %1.").arg(QDir::toNativeSeparators(fileName)));
}

} // namespace hk::reports
