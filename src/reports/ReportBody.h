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

// A group of the report as its group tree lists it.
struct ReportGroup
{
    int level = 0;
    QString label;
    // The name of the body's anchor at the group's header.
    QString anchor;
    int page = 0;
};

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

// The body of a filled report as rich text: the header, then one table with the column
// headings, the groups with their headers and footers, the rows and the grand totals.
class ReportBody
{
public:
    // Throws DbError when the definition names a field that the rows do not have.
    ReportBody(const ReportDefinition &definition, const ReportTexts &texts, const db::ResultSet &rows);

    const QString &html() const { return m_html; }
    const QList<ReportGroup> &groups() const { return m_groups; }

private:
    struct Totals
    {
        int firstRow = 0;
        int count = 0;
        QList<double> sums;
    };

    void checkFields() const;
    int fieldIndex(const QString &field) const;
    QString text(const TextTemplate &t, int row, const Totals *totals = nullptr) const;
    Totals startTotals(int row) const;
    void addRow(Totals &totals, int row) const;

    void writeHeader();
    void writeTable();
    void writeGroupHeader(int level, int row);
    void writeDetail(int row);
    void writeTotals(const TextTemplate &label, const Totals &totals, const QString &style);

    const ReportDefinition &m_definition;
    const ReportTexts &m_texts;
    const db::ResultSet &m_rows;
    QString m_html;
    QList<ReportGroup> m_groups;
};

} // namespace hk::reports
