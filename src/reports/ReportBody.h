#pragma once

#include "ReportDefinition.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace hk::db {
class ResultSet;
}

namespace hk::reports {

// What a report's texts draw on besides its rows.
struct ReportTexts
{
    QString company;
    QString address1;
    // One per parameter field, in the report's order; empty where the caller gave no value.
    QStringList parameters;
    QDateTime printed;

    // The value of a placeholder that needs no row; empty for the others.
    QString valueOf(const ReportDefinition &definition, const Placeholder &p) const;
};

// A line of the report's header, filled in.
struct PrintedLine
{
    QString text;
    ReportDefinition::HeaderLine::Style style = ReportDefinition::HeaderLine::Style::Normal;
    Qt::Alignment align = Qt::AlignHCenter;
};

// A row of the report's table under the column headings. Its label spans the first
// `labelSpan` columns; its cells fill the columns after the label.
struct TableRow
{
    enum class Kind { GroupHeader, Detail, GroupFooter, ReportFooter };
    Kind kind = Kind::Detail;
    // The group's level (0 outermost), for group headers and footers.
    int level = 0;
    QString label;
    int labelSpan = 0;
    QStringList cells;
};

// A group of the report as its group tree lists it.
struct ReportGroup
{
    int level = 0;
    QString label;
    // The group's header among the table's rows.
    int row = 0;
    int page = 0;
};

// The texts of a filled report: the header, the fields, and the table with the groups' headers
// and footers, the rows and the grand totals, all formatted.
class ReportBody
{
public:
    // Throws DbError when the definition names a field that the rows do not have.
    ReportBody(const ReportDefinition &definition, const ReportTexts &texts, const db::ResultSet &rows);

    const QList<PrintedLine> &header() const { return m_header; }
    // Label and value.
    const QList<std::pair<QString, QString>> &fields() const { return m_fields; }
    const QList<TableRow> &rows() const { return m_rows; }
    const QList<ReportGroup> &groups() const { return m_groups; }
    // The chart's bars: a category as printed and its sum; empty without a chart.
    const QList<std::pair<QString, double>> &chart() const { return m_chart; }

private:
    struct Totals
    {
        int firstRow = 0;
        int count = 0;
        QList<ColumnSum> sums;
    };

    void checkFields(const db::ResultSet &rows) const;
    QString text(const TextTemplate &t, const db::ResultSet &rows, int row, const Totals *totals = nullptr) const;
    Totals startTotals(int row) const;
    void addRow(Totals &totals, const db::ResultSet &rows, int row) const;
    void addTable(const db::ResultSet &rows);
    void addTotals(TableRow::Kind kind, int level, const QString &label, const Totals &totals);
    void addChart(const db::ResultSet &rows);

    const ReportDefinition &m_definition;
    const ReportTexts &m_texts;
    QList<PrintedLine> m_header;
    QList<std::pair<QString, QString>> m_fields;
    QList<TableRow> m_rows;
    QList<ReportGroup> m_groups;
    QList<std::pair<QString, double>> m_chart;
};

} // namespace hk::reports
