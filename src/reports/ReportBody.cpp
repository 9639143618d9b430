/*
 * Turns a query's rows into a report's formatted texts. The constructor first checks every field
 * the definition names, then fills the header lines and labelled fields from the first row, builds
 * the table's group headers, detail rows and footers in one pass over the rows, and finally sums
 * the chart's bars. Placeholders that need no row come from ReportTexts; counts and column sums
 * come from Totals kept for each open group and for the whole report.
 */
#include "ReportBody.h"

#include "db/DbError.h"
#include "db/ResultSet.h"

namespace hk::reports {

namespace {

using Kind = Placeholder::Kind;

} // namespace

QString ReportTexts::valueOf(const ReportDefinition &definition, const Placeholder &p) const
{
    switch (p.kind) {
    case Kind::Company:
        return company;
    case Kind::Address1:
        return address1;
    case Kind::Parameter:
        // An unknown name gives index -1, and QStringList::value gives an empty text for any index
        // out of range.
        return parameters.value(definition.parameterIndex(p.name));
    case Kind::PrintDate:
        return formatValue(printed, p.format.value_or(ValueFormat::Date));
    case Kind::PrintTime:
        return formatValue(printed, p.format.value_or(ValueFormat::Time));
    default:
        return {};
    }
}

ReportBody::ReportBody(const ReportDefinition &definition, const ReportTexts &texts, const db::ResultSet &rows)
    : m_definition(definition), m_texts(texts)
{
    checkFields(rows);
    // Header lines and fields render against row 0; with no rows their field placeholders come out
    // empty.
    for (const auto &line : m_definition.header)
        m_header.append({text(line.text, rows, 0), line.style, line.align});
    for (const auto &field : m_definition.fields)
        m_fields.append({field.label, text(field.value, rows, 0)});
    addTable(rows);
    addChart(rows);
}

void ReportBody::checkFields(const db::ResultSet &rows) const
{
    QStringList fields;
    for (const auto &c : m_definition.columns)
        fields << c.field;
    QList<TextTemplate> texts{m_definition.footer};
    for (const auto &g : m_definition.groups) {
        fields << g.field;
        texts << g.header << g.footer;
    }
    for (const auto &h : m_definition.header)
        texts << h.text;
    for (const auto &f : m_definition.fields)
        texts << f.value;
    for (const TextTemplate &t : texts)
        for (const Placeholder &p : t.placeholders())
            if (p.kind == Kind::Field)
                fields << p.name;
    if (!m_definition.chart.isEmpty())
        fields << m_definition.chart.category << m_definition.chart.value;
    // Every field the definition names is checked before any text is built, so a missing one fails
    // the whole body.
    for (const QString &field : fields)
        if (rows.columnIndex(field) < 0)
            throw db::DbError(QStringLiteral("its query returns no field \"%1\"").arg(field));
}

QString ReportBody::text(const TextTemplate &t, const db::ResultSet &rows, int row, const Totals *totals) const
{
    return t.render([&](const Placeholder &p) -> QString {
        // Count has a value only in footers, where totals are passed.
        if (p.kind == Kind::Count)
            return totals ? formatValue(totals->count, ValueFormat::Integer) : QString();
        if (p.kind != Kind::Field)
            return m_texts.valueOf(m_definition, p);
        if (row >= rows.rowCount())
            return {};
        const auto *column = m_definition.columnOf(p.name);
        // The placeholder's own format wins, then that of a column showing the same field,
        // ignoring case, then plain text.
        return formatValue(rows.at(row, rows.columnIndex(p.name)), p.format.value_or(column ? column->format : ValueFormat::Text));
    });
}

ReportBody::Totals ReportBody::startTotals(int row) const
{
    return {row, 0, QList<ColumnSum>(m_definition.columns.size())};
}

void ReportBody::addRow(Totals &totals, const db::ResultSet &rows, int row) const
{
    ++totals.count;
    for (qsizetype c = 0; c < m_definition.columns.size(); ++c)
        if (m_definition.columns.at(c).total)
            totals.sums[c].add(rows.at(row, rows.columnIndex(m_definition.columns.at(c).field)));
}

void ReportBody::addTable(const db::ResultSet &rows)
{
    const auto &columns = m_definition.columns;
    const auto &groups = m_definition.groups;
    QList<int> columnFields;
    bool hasTotals = false;
    for (const auto &c : columns) {
        columnFields << rows.columnIndex(c.field);
        hasTotals = hasTotals || c.total;
    }
    QList<int> groupFields;
    for (const auto &g : groups)
        groupFields << rows.columnIndex(g.field);

    QList<Totals> open;
    Totals grand = startTotals(0);
    auto closeGroup = [&] {
        const int level = int(open.size()) - 1;
        // Closes the innermost open group. Its footer row is added only when some column has a
        // total or the footer has text, and it renders against the group's first row, so a field
        // placeholder shows the group's value.
        const TextTemplate &footer = groups.at(level).footer;
        if (hasTotals || !footer.isEmpty())
            addTotals(TableRow::Kind::GroupFooter, level, text(footer, rows, open.last().firstRow, &open.last()), open.last());
        open.removeLast();
    };
    for (int row = 0; row < rows.rowCount(); ++row) {
        // changed ends as the outermost level whose value differs from the previous row, compared
        // as text; on the first row it is 0, so every group opens. With groups Building and Floor,
        // rows (A, 1) then (A, 2) give changed 1: Floor closes and reopens, Building stays open.
        qsizetype changed = row == 0 ? 0 : groups.size();
        for (qsizetype level = 0; level < changed; ++level)
            if (db::ResultSet::textOf(rows.at(row, groupFields.at(level))) != db::ResultSet::textOf(rows.at(row - 1, groupFields.at(level))))
                changed = level;
        // Inner groups close first, so their footers come before the outer ones.
        while (open.size() > changed)
            closeGroup();
        while (open.size() < groups.size()) {
            const int level = int(open.size());
            const QString label = text(groups.at(level).header, rows, row);
            // The group's row is the index its header takes in m_rows; its page is set later.
            m_groups.append({level, label, int(m_rows.size())});
            m_rows.append({TableRow::Kind::GroupHeader, level, label, int(columns.size()), {}});
            open.append(startTotals(row));
        }
        TableRow detail;
        for (qsizetype c = 0; c < columns.size(); ++c)
            detail.cells << formatValue(rows.at(row, columnFields.at(c)), columns.at(c).format);
        m_rows.append(detail);
        // Each detail row counts in every open group and in the grand totals.
        for (Totals &t : open)
            addRow(t, rows, row);
        addRow(grand, rows, row);
    }
    while (!open.isEmpty())
        closeGroup();
    if (hasTotals || !m_definition.footer.isEmpty())
        addTotals(TableRow::Kind::ReportFooter, 0, text(m_definition.footer, rows, 0, &grand), grand);
}

void ReportBody::addChart(const db::ResultSet &rows)
{
    const auto &chart = m_definition.chart;
    if (chart.isEmpty())
        return;
    const int category = rows.columnIndex(chart.category);
    const int value = rows.columnIndex(chart.value);
    QHash<QString, qsizetype> bars;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QString label = formatValue(rows.at(row, category), chart.categoryFormat);
        // Bars are keyed by the category as printed: a new label takes the next index, so bars
        // keep the order of first appearance, and values that format alike share a bar.
        const qsizetype bar = bars.value(label, m_chart.size());
        if (bar == m_chart.size()) {
            bars.insert(label, bar);
            m_chart.append({label, 0.0});
        }
        m_chart[bar].second += numberOf(rows.at(row, value));
    }
}

void ReportBody::addTotals(TableRow::Kind kind, int level, const QString &label, const Totals &totals)
{
    const auto &columns = m_definition.columns;
    // first is the first total column, or the column count when there is none.
    int first = 0;
    while (first < columns.size() && !columns.at(first).total)
        ++first;
    // The label spans the columns before the first total; with a total in the first column it
    // takes a line of its own.
    if (first == 0 && !label.isEmpty())
        m_rows.append({kind, level, label, int(columns.size()), {}});
    // Columns Name, Room, Cost and Tax with totals on Cost and Tax give first 2: one row whose
    // label spans Name and Room, then sums for Cost and Tax. Without any total column the label
    // spans every column and the row has no cells.
    TableRow row{kind, level, first > 0 ? label : QString(), first, {}};
    for (qsizetype c = first; c < columns.size(); ++c)
        row.cells << (columns.at(c).total ? formatValue(totals.sums.at(c).value(), columns.at(c).format) : QString());
    m_rows.append(row);
}

} // namespace hk::reports
