#pragma once

#include "TextTemplate.h"
#include "ValueFormat.h"

#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QString>

namespace hk::reports {

// What one report file says: its query with the report's parameters, its header, columns,
// groups, totals and page bands. Read by readReportFile; the file format is described in
// reports/README.md.
struct ReportDefinition
{
    struct ParameterField
    {
        QString name;
        // What the value is, for whoever edits a caller of the report.
        QString prompt;
    };

    struct HeaderLine
    {
        enum class Style { Title, Subtitle, Normal };
        TextTemplate text;
        Style style = Style::Normal;
        Qt::Alignment align = Qt::AlignHCenter;
    };

    // A labelled value under the header lines, as on a slip ("Room:", "{RoomID}").
    struct HeaderField
    {
        QString label;
        TextTemplate value;
    };

    struct Column
    {
        QString heading;
        QString field;
        // Share of the page's width, relative to the other columns.
        double width = 1;
        Qt::Alignment align = Qt::AlignLeft;
        ValueFormat format = ValueFormat::Text;
        // The group footers and the report footer print the column's sum.
        bool total = false;
    };

    // Rows come in the query's order; a group starts wherever its field's value changes.
    struct Group
    {
        QString field;
        TextTemplate header;
        TextTemplate footer;
    };

    // The line at the top or the bottom of every page.
    struct PageBand
    {
        TextTemplate left;
        TextTemplate center;
        TextTemplate right;
        bool isEmpty() const { return left.isEmpty() && center.isEmpty() && right.isEmpty(); }
    };

    // A bar chart after the table: the sum of one numeric field for each value of another, in
    // the order the values first come.
    struct Chart
    {
        QString title;
        QString category;
        ValueFormat categoryFormat = ValueFormat::Text;
        QString value;
        ValueFormat format = ValueFormat::Number;
        bool isEmpty() const { return value.isEmpty(); }
    };

    QString title;
    QPageLayout page;
    QFont font;
    QList<ParameterField> parameters;
    // The query, with a `{?Name}` hole for each use of a parameter field.
    TextTemplate query;
    QList<HeaderLine> header;
    QList<HeaderField> fields;
    QList<Column> columns;
    // Outermost first.
    QList<Group> groups;
    // The report footer's label, beside the grand totals.
    TextTemplate footer;
    PageBand pageHeader;
    PageBand pageFooter;
    Chart chart;

    int parameterIndex(const QString &name) const;
    const Column *columnOf(const QString &field) const;
};

} // namespace hk::reports
