#pragma once

#include "PagedDocument.h"
#include "ReportBody.h"
#include "ReportDefinition.h"

#include "db/Sql.h"

#include <QList>
#include <QString>

#include <memory>

class QPrinter;

namespace hk::db {
class Connection;
}

namespace hk::reports {

// One run of a report file: its definition, the two report-wide texts, the values of its
// parameter fields and the connection its query runs on. The rows are read once, on first
// use, and the pages laid out as they are asked for; from then on the report keeps its pages,
// so a viewer goes on showing them after other reports have run.
class Report
{
public:
    // Reads the file; throws DbError naming it when it is missing or not a valid report.
    explicit Report(const QString &fileName);
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    const QString &fileName() const { return m_fileName; }
    const ReportDefinition &definition() const { return m_definition; }

    // The two report-wide texts: the hospital's name and its address.
    void setCompany(const QString &company) { m_texts.company = company; }
    void setAddress1(const QString &address1) { m_texts.address1 = address1; }

    // A parameter field without a value is an empty text, in the query and in print.
    qsizetype parameterFieldCount() const { return m_definition.parameters.size(); }
    void setParameterValue(qsizetype field, const QString &value);

    void logOn(db::Connection &connection) { m_connection = &connection; }

    // The query with the parameter values in its holes.
    db::Sql statement() const;

    // The whole layout. Throws DbError when the query fails or returns too little for the
    // definition.
    const PagedDocument &document();
    const QList<ReportGroup> &groups();
    // Reads the rows and lays out the first page, or the whole of a short report, so that a
    // viewer can show it at once; layOutMore goes on with the rest. Throws as document does.
    const PagedDocument &startLayout();
    // Lays out further pages for a short while; returns whether the layout is complete.
    bool layOutMore();

    // Throws DbError naming the printer or the file when nothing could be written.
    void print(QPrinter &printer);
    void exportPdf(const QString &fileName);

private:
    void fill();
    // Notes the page of each group once the layout is complete.
    void placeGroups();
    std::array<QString, 3> band(const ReportDefinition::PageBand &band, int page, int pageCount) const;

    QString m_fileName;
    ReportDefinition m_definition;
    ReportTexts m_texts;
    db::Connection *m_connection = nullptr;
    std::unique_ptr<PagedDocument> m_document;
    QList<ReportGroup> m_groups;
};

} // namespace hk::reports
