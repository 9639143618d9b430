#include "ReportBody.h"

#include "db/DbError.h"
#include "db/ResultSet.h"

namespace hk::reports {

namespace {

using Kind = Placeholder::Kind;

QString alignAttribute(Qt::Alignment align)
{
    if (align & Qt::AlignRight)
        return QStringLiteral("right");
    return align & Qt::AlignHCenter ? QStringLiteral("center") : QStringLiteral("left");
}

const QString groupFooterStyle = QStringLiteral("font-weight:bold; border-top:1px solid #808080");
const QString reportFooterStyle = QStringLiteral("font-weight:bold; border-top:2px solid #000000");

} // namespace

QString ReportTexts::valueOf(const ReportDefinition &definition, const Placeholder &p) const
{
    switch (p.kind) {
    case Kind::Company:
        return company;
    case Kind::Address1:
        return address1;
    case Kind::Parameter:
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
    : m_definition(definition), m_texts(texts), m_rows(rows)
{
    checkFields();
    m_html = QStringLiteral("<html><body>");
    writeHeader();
    writeTable();
    m_html += QStringLiteral("</body></html>");
}

void ReportBody::checkFields() const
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
    for (const QString &field : fields)
        if (m_rows.columnIndex(field) < 0)
            throw db::DbError(QStringLiteral("its query returns no field \"%1\"").arg(field));
}

int ReportBody::fieldIndex(const QString &field) const
{
    return m_rows.columnIndex(field);
}

QString ReportBody::text(const TextTemplate &t, int row, const Totals *totals) const
{
    return t.render([&](const Placeholder &p) -> QString {
        if (p.kind == Kind::Count)
            return totals ? formatValue(totals->count, ValueFormat::Integer) : QString();
        if (p.kind != Kind::Field)
            return m_texts.valueOf(m_definition, p);
        if (row >= m_rows.rowCount())
            return {};
        const auto *column = m_definition.columnOf(p.name);
        return formatValue(m_rows.at(row, fieldIndex(p.name)), p.format.value_or(column ? column->format : ValueFormat::Text));
    });
}

ReportBody::Totals ReportBody::startTotals(int row) const
{
    return {row, 0, QList<double>(m_definition.columns.size(), 0.0)};
}

void ReportBody::addRow(Totals &totals, int row) const
{
    ++totals.count;
    for (qsizetype c = 0; c < m_definition.columns.size(); ++c)
        if (m_definition.columns.at(c).total)
            totals.sums[c] += numberOf(m_rows.at(row, fieldIndex(m_definition.columns.at(c).field)));
}

void ReportBody::writeHeader()
{
    using Style = ReportDefinition::HeaderLine::Style;
    const qreal base = m_definition.font.pointSizeF();
    for (const auto &line : m_definition.header) {
        const QString size = QString::number(line.style == Style::Title ? base + 5 : line.style == Style::Subtitle ? base + 2 : base);
        const QString weight = line.style == Style::Normal ? QStringLiteral("normal") : QStringLiteral("bold");
        m_html += QStringLiteral("<p align=\"%1\" style=\"margin-top:0; margin-bottom:2px; font-size:%2pt; font-weight:%3\">%4</p>")
                      .arg(alignAttribute(line.align), size, weight, text(line.text, 0).toHtmlEscaped());
    }
    if (m_definition.fields.isEmpty())
        return;
    // Two labelled values to a line, as on a slip.
    m_html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\" style=\"margin-top:6px\">");
    for (qsizetype i = 0; i < m_definition.fields.size(); ++i) {
        if (i % 2 == 0)
            m_html += QStringLiteral("<tr>");
        const auto &field = m_definition.fields.at(i);
        m_html += QStringLiteral("<td width=\"15%\"><b>%1</b></td><td width=\"35%\">%2</td>")
                      .arg(field.label.toHtmlEscaped(), text(field.value, 0).toHtmlEscaped());
        if (i % 2 == 1 || i + 1 == m_definition.fields.size())
            m_html += QStringLiteral("</tr>");
    }
    m_html += QStringLiteral("</table>");
}

void ReportBody::writeTable()
{
    double widths = 0;
    for (const auto &c : m_definition.columns)
        widths += c.width;
    m_html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" "
                             "style=\"margin-top:8px; border-collapse:collapse\"><thead><tr>");
    for (const auto &c : m_definition.columns)
        m_html += QStringLiteral("<th width=\"%1%\" align=\"%2\" style=\"border-bottom:1px solid #000000\">%3</th>")
                      .arg(widths > 0 ? qRound(100 * c.width / widths) : 0)
                      .arg(alignAttribute(c.align), c.heading.toHtmlEscaped());
    m_html += QStringLiteral("</tr></thead>");

    const auto &groups = m_definition.groups;
    bool hasTotals = false;
    for (const auto &c : m_definition.columns)
        hasTotals = hasTotals || c.total;
    QList<Totals> open;
    Totals grand = startTotals(0);
    auto closeGroup = [&] {
        const TextTemplate &footer = groups.at(open.size() - 1).footer;
        if (hasTotals || !footer.isEmpty())
            writeTotals(footer, open.last(), groupFooterStyle);
        open.removeLast();
    };
    for (int row = 0; row < m_rows.rowCount(); ++row) {
        qsizetype changed = row == 0 ? 0 : groups.size();
        for (qsizetype level = 0; level < changed; ++level) {
            const int field = fieldIndex(groups.at(level).field);
            if (db::ResultSet::textOf(m_rows.at(row, field)) != db::ResultSet::textOf(m_rows.at(row - 1, field)))
                changed = level;
        }
        while (open.size() > changed)
            closeGroup();
        while (open.size() < groups.size()) {
            writeGroupHeader(int(open.size()), row);
            open.append(startTotals(row));
        }
        writeDetail(row);
        for (Totals &t : open)
            addRow(t, row);
        addRow(grand, row);
    }
    while (!open.isEmpty())
        closeGroup();
    if (hasTotals || !m_definition.footer.isEmpty())
        writeTotals(m_definition.footer, grand, reportFooterStyle);
    m_html += QStringLiteral("</table>");
}

void ReportBody::writeGroupHeader(int level, int row)
{
    const ReportGroup group{level, text(m_definition.groups.at(level).header, row), QStringLiteral("group-%1").arg(m_groups.size())};
    m_groups.append(group);
    const QString background = level == 0 ? QStringLiteral("#e4e4e4") : QStringLiteral("#f2f2f2");
    m_html += QStringLiteral("<tr><td colspan=\"%1\" style=\"font-weight:bold; background-color:%2; padding-left:%3px\">"
                             "<a name=\"%4\">%5</a></td></tr>")
                  .arg(m_definition.columns.size())
                  .arg(background)
                  .arg(3 + 12 * level)
                  .arg(group.anchor, group.label.toHtmlEscaped());
}

void ReportBody::writeDetail(int row)
{
    m_html += QStringLiteral("<tr>");
    for (const auto &c : m_definition.columns)
        m_html += QStringLiteral("<td align=\"%1\">%2</td>")
                      .arg(alignAttribute(c.align), formatValue(m_rows.at(row, fieldIndex(c.field)), c.format).toHtmlEscaped());
    m_html += QStringLiteral("</tr>");
}

void ReportBody::writeTotals(const TextTemplate &label, const Totals &totals, const QString &style)
{
    const auto &columns = m_definition.columns;
    qsizetype first = 0;
    while (first < columns.size() && !columns.at(first).total)
        ++first;
    const QString labelText = text(label, totals.firstRow, &totals).toHtmlEscaped();
    // The label spans the columns before the first total; with a total in the first column it
    // takes a line of its own.
    if (first == 0 && !labelText.isEmpty())
        m_html += QStringLiteral("<tr><td colspan=\"%1\" style=\"%2\">%3</td></tr>").arg(columns.size()).arg(style, labelText);
    m_html += QStringLiteral("<tr>");
    if (first > 0)
        m_html += QStringLiteral("<td colspan=\"%1\" style=\"%2\">%3</td>").arg(first).arg(style, labelText);
    for (qsizetype c = first; c < columns.size(); ++c) {
        const auto &column = columns.at(c);
        const QString sum = column.total ? formatValue(totals.sums.at(c), column.format) : QString();
        m_html += QStringLiteral("<td align=\"%1\" style=\"%2\">%3</td>").arg(alignAttribute(column.align), style, sum.toHtmlEscaped());
    }
    m_html += QStringLiteral("</tr>");
}

} // namespace hk::reports
