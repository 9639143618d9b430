/*
 * Reads a report file, which is a JSON object, into a ReportDefinition and checks each part before
 * the report is run. readReportFile loads and parses the JSON, then definitionFrom walks the root
 * through ObjectReader, which rejects unknown keys and wrongly typed values and carries a dotted
 * path such as "columns[2].format" for its messages. Texts go through TemplateReader, which parses
 * them and limits the placeholders each place may use. TemplateReader checks parameter
 * placeholders against the definition being filled in, so parameters must be read before any
 * template. Every fault is thrown as DbError, and readReportFile adds the file's name to it.
 */
#include "ReportFile.h"

#include "db/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <set>

namespace hk::reports {

namespace {

using Kind = Placeholder::Kind;
using Kinds = std::set<Kind>;

// Placeholders that any text other than the query may use. Rows add Field, footers also add Count,
// and page bands add Page and Pages.
const Kinds everywhere{Kind::Company, Kind::Address1, Kind::Parameter, Kind::PrintDate, Kind::PrintTime};

// Takes the set by value, so the caller's set is left as it was and an extended copy comes back.
Kinds with(Kinds kinds, std::initializer_list<Kind> more)
{
    kinds.insert(more);
    return kinds;
}

// With an empty place only the reason is given; otherwise the result reads, for example,
// "columns[0].field: every column needs a field". Being noreturn lets callers such as choice end
// without a return.
[[noreturn]] void invalid(const QString &where, const QString &why)
{
    throw db::DbError(where.isEmpty() ? why : QStringLiteral("%1: %2").arg(where, why));
}

// Writes the placeholder back as the file spells it, such as "{?From}" or "{Page}", so that
// messages quote it; any format suffix is left out.
QString placeholderText(const Placeholder &p)
{
    return p.kind == Kind::Parameter ? QStringLiteral("{?%1}").arg(p.name) : QStringLiteral("{%1}").arg(p.name);
}

// Reads one JSON object of the file, knowing where it stands so that every fault names its place.
class ObjectReader
{
public:
    // Unknown keys are rejected at construction, before any value is read, so a misspelt key such
    // as "colums" fails instead of being silently ignored.
    ObjectReader(QJsonObject object, QString where, const QStringList &keys) : m_object(std::move(object)), m_where(std::move(where))
    {
        for (const QString &key : m_object.keys())
            if (!keys.contains(key))
                invalid(m_where, QStringLiteral("unknown entry \"%1\"").arg(key));
    }

    // The root reader has an empty place, so its keys come out bare ("title") and nested ones
    // dotted ("page.size").
    QString at(const QString &key) const { return m_where.isEmpty() ? key : m_where + QLatin1Char('.') + key; }
    bool has(const QString &key) const { return m_object.contains(key); }

    // A missing key gives the fallback, but an empty string is returned as it is and does not fall
    // back.
    QString text(const QString &key, const QString &fallback = {}) const
    {
        const QJsonValue v = m_object.value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isString())
            invalid(at(key), QStringLiteral("a text is expected"));
        return v.toString();
    }

    // A long text may be written as an array of lines.
    QString lines(const QString &key) const
    {
        // Anything that is not an array goes through text, so a missing key gives an empty text
        // and a non-string gives its error.
        const QJsonValue v = m_object.value(key);
        if (!v.isArray())
            return text(key);
        QStringList out;
        const QJsonArray array = v.toArray();
        for (const QJsonValue line : array) {
            if (!line.isString())
                invalid(at(key), QStringLiteral("every line must be a text"));
            out << line.toString();
        }
        // For example, ["a", "b"] becomes "a\nb".
        return out.join(QLatin1Char('\n'));
    }

    double number(const QString &key, double fallback) const
    {
        const QJsonValue v = m_object.value(key);
        if (v.isUndefined())
            return fallback;
        // Zero is accepted; a negative number, or a value of any other JSON type, is rejected.
        if (!v.isDouble() || v.toDouble() < 0)
            invalid(at(key), QStringLiteral("a number of zero or more is expected"));
        return v.toDouble();
    }

    bool flag(const QString &key) const
    {
        const QJsonValue v = m_object.value(key);
        // A missing flag counts as false.
        if (v.isUndefined())
            return false;
        if (!v.isBool())
            invalid(at(key), QStringLiteral("true or false is expected"));
        return v.toBool();
    }

    template <typename T>
    T choice(const QString &key, const QList<std::pair<QString, T>> &choices, T fallback) const
    {
        // A missing or empty text gives the fallback. Names match without regard to case, so
        // "Landscape" selects "landscape".
        const QString name = text(key);
        if (name.isEmpty())
            return fallback;
        for (const auto &[n, value] : choices)
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        // Reached only when no choice matched; invalid throws, so no return is needed after it.
        invalid(at(key), QStringLiteral("\"%1\" is not one of the choices").arg(name));
    }

    ObjectReader object(const QString &key, const QStringList &keys) const
    {
        const QJsonValue v = m_object.value(key);
        // A missing key yields a reader over an empty object, so an absent optional section reads
        // as all defaults.
        if (!v.isUndefined() && !v.isObject())
            invalid(at(key), QStringLiteral("an object is expected"));
        return ObjectReader(v.toObject(), at(key), keys);
    }

    QList<ObjectReader> objects(const QString &key, const QStringList &keys) const
    {
        const QJsonValue v = m_object.value(key);
        // A missing list gives no readers. Each element is checked and named by its index, such as
        // "columns[1]".
        if (!v.isUndefined() && !v.isArray())
            invalid(at(key), QStringLiteral("a list is expected"));
        QList<ObjectReader> out;
        const QJsonArray array = v.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            const QString where = QStringLiteral("%1[%2]").arg(at(key)).arg(i);
            if (!array.at(i).isObject())
                invalid(where, QStringLiteral("an object is expected"));
            out.append(ObjectReader(array.at(i).toObject(), where, keys));
        }
        return out;
    }

private:
    QJsonObject m_object;
    QString m_where;
};

Qt::Alignment alignment(const ObjectReader &r, Qt::Alignment fallback)
{
    // Only left, center and right are accepted. The fallback depends on the place: headers centre,
    // numeric columns align right and other columns align left.
    return r.choice<Qt::Alignment>(QStringLiteral("align"),
                                   {{QStringLiteral("left"), Qt::AlignLeft},
                                    {QStringLiteral("center"), Qt::AlignHCenter},
                                    {QStringLiteral("right"), Qt::AlignRight}},
                                   fallback);
}

// Parses a text of the definition and checks that it uses only what its place provides.
class TemplateReader
{
public:
    // Holds a reference to the definition being built, so it sees the parameters already appended
    // and must not outlive that definition.
    explicit TemplateReader(const ReportDefinition &definition) : m_definition(definition) {}

    TextTemplate read(const ObjectReader &r, const QString &key, const Kinds &allowed, const QString &fallback = {}) const
    {
        return parse(r.at(key), r.text(key, fallback), allowed);
    }

    TextTemplate parse(const QString &where, const QString &text, const Kinds &allowed) const
    {
        TextTemplate t;
        try {
            t = TextTemplate::parse(text);
        } catch (const db::DbError &e) {
            // Parse faults get the place prefixed so the message says which text is wrong.
            invalid(where, e.description());
        }
        // Each placeholder must be of a kind this place allows. A parameter placeholder must also
        // name a parameter field that has already been declared.
        for (const Placeholder &p : t.placeholders()) {
            if (!allowed.contains(p.kind))
                invalid(where, QStringLiteral("%1 cannot be used here").arg(placeholderText(p)));
            if (p.kind == Kind::Parameter && m_definition.parameterIndex(p.name) < 0)
                invalid(where, QStringLiteral("%1 is not a parameter field of the report").arg(placeholderText(p)));
        }
        return t;
    }

private:
    const ReportDefinition &m_definition;
};

QPageLayout pageLayout(const ObjectReader &r)
{
    // Defaults to Letter, portrait, and half-inch margins. The single margin value applies to all
    // four sides in inches, so 0.75 gives 0.75 in on each edge.
    const auto size = r.choice<QPageSize::PageSizeId>(QStringLiteral("size"),
                                                      {{QStringLiteral("Letter"), QPageSize::Letter},
                                                       {QStringLiteral("Legal"), QPageSize::Legal},
                                                       {QStringLiteral("A4"), QPageSize::A4}},
                                                      QPageSize::Letter);
    const auto orientation = r.choice<QPageLayout::Orientation>(QStringLiteral("orientation"),
                                                                {{QStringLiteral("portrait"), QPageLayout::Portrait},
                                                                 {QStringLiteral("landscape"), QPageLayout::Landscape}},
                                                                QPageLayout::Portrait);
    const double margin = r.number(QStringLiteral("margin"), 0.5);
    return QPageLayout(QPageSize(size), orientation, QMarginsF(margin, margin, margin, margin), QPageLayout::Inch);
}

QFont reportFont(const ObjectReader &r)
{
    // Defaults to Arial at 9 points.
    QFont font(r.text(QStringLiteral("family"), QStringLiteral("Arial")));
    font.setPointSizeF(r.number(QStringLiteral("size"), 9));
    if (font.pointSizeF() <= 0)
        invalid(r.at(QStringLiteral("size")), QStringLiteral("the size must be more than zero"));
    return font;
}

ReportDefinition::PageBand pageBand(const ObjectReader &r, const TemplateReader &templates)
{
    // Page bands are the only texts that may show the page number and page count.
    const Kinds allowed = with(everywhere, {Kind::Page, Kind::Pages});
    // A missing side gives an empty template.
    return {templates.read(r, QStringLiteral("left"), allowed), templates.read(r, QStringLiteral("center"), allowed),
            templates.read(r, QStringLiteral("right"), allowed)};
}

ValueFormat formatOf(const ObjectReader &r, const QString &key, const QString &fallback)
{
    // A missing key uses the fallback format name; an unknown name is an error.
    const QString name = r.text(key, fallback);
    const std::optional<ValueFormat> f = valueFormatNamed(name);
    if (!f)
        invalid(r.at(key), QStringLiteral("\"%1\" is not a format").arg(name));
    return *f;
}

ReportDefinition::Chart chartOf(const ObjectReader &r)
{
    ReportDefinition::Chart chart;
    chart.title = r.text(QStringLiteral("title"));
    chart.category = r.text(QStringLiteral("category")).trimmed();
    chart.value = r.text(QStringLiteral("value")).trimmed();
    // Both names are trimmed first, so a value made only of blanks counts as missing.
    if (chart.category.isEmpty() || chart.value.isEmpty())
        invalid(r.at(QStringLiteral("value")), QStringLiteral("a chart needs a category and a value"));
    chart.categoryFormat = formatOf(r, QStringLiteral("categoryFormat"), QStringLiteral("text"));
    // The value format defaults to "number" and must be numeric, while the category may use any
    // format (default "text").
    chart.format = formatOf(r, QStringLiteral("format"), QStringLiteral("number"));
    if (!isNumeric(chart.format))
        invalid(r.at(QStringLiteral("format")), QStringLiteral("a chart's values are numbers"));
    return chart;
}

ReportDefinition definitionFrom(const QJsonObject &root, const QString &baseName)
{
    const QStringList bandKeys{QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")};
    const ObjectReader r(root, QString(),
                         {QStringLiteral("title"), QStringLiteral("page"), QStringLiteral("font"), QStringLiteral("parameters"),
                          QStringLiteral("query"), QStringLiteral("header"), QStringLiteral("fields"), QStringLiteral("columns"),
                          QStringLiteral("groups"), QStringLiteral("footer"), QStringLiteral("pageHeader"),
                          QStringLiteral("pageFooter"), QStringLiteral("chart")});
    ReportDefinition d;
    // Constructed before any template is read, and bound to d, so parameter checks see the
    // parameters appended below.
    const TemplateReader templates(d);
    // Without a title the file's base name is used, so "RoomsCleaned.rpt" gives "RoomsCleaned".
    d.title = r.text(QStringLiteral("title"), baseName);
    d.page = pageLayout(r.object(QStringLiteral("page"), {QStringLiteral("size"), QStringLiteral("orientation"), QStringLiteral("margin")}));
    d.font = reportFont(r.object(QStringLiteral("font"), {QStringLiteral("family"), QStringLiteral("size")}));

    // Parameters are read before the query and all other texts, because those texts may refer to
    // them by name.
    for (const ObjectReader &p : r.objects(QStringLiteral("parameters"), {QStringLiteral("name"), QStringLiteral("prompt")})) {
        const QString name = p.text(QStringLiteral("name")).trimmed();
        // Names are trimmed and must be unique; the name's position in this list is the index that
        // values are given to.
        if (name.isEmpty() || d.parameterIndex(name) >= 0)
            invalid(p.at(QStringLiteral("name")), QStringLiteral("every parameter field needs a name of its own"));
        d.parameters.append({name, p.text(QStringLiteral("prompt"))});
    }

    // has only checks that the key exists, so "query": "" passes here and yields an empty query
    // template.
    if (!r.has(QStringLiteral("query")))
        invalid(QString(), QStringLiteral("the report has no query"));
    // The query may use parameter placeholders only; an array of lines is joined with newlines
    // first.
    d.query = templates.parse(QStringLiteral("query"), r.lines(QStringLiteral("query")), {Kind::Parameter});

    const Kinds rowTexts = with(everywhere, {Kind::Field});
    const Kinds footerTexts = with(rowTexts, {Kind::Count});
    for (const ObjectReader &h : r.objects(QStringLiteral("header"), {QStringLiteral("text"), QStringLiteral("style"), QStringLiteral("align")})) {
        using Style = ReportDefinition::HeaderLine::Style;
        // The header style defaults to Normal and the alignment to centred.
        d.header.append({templates.read(h, QStringLiteral("text"), rowTexts),
                         h.choice<Style>(QStringLiteral("style"),
                                         {{QStringLiteral("title"), Style::Title},
                                          {QStringLiteral("subtitle"), Style::Subtitle},
                                          {QStringLiteral("normal"), Style::Normal}},
                                         Style::Normal),
                         alignment(h, Qt::AlignHCenter)});
    }
    for (const ObjectReader &f : r.objects(QStringLiteral("fields"), {QStringLiteral("label"), QStringLiteral("value")}))
        d.fields.append({f.text(QStringLiteral("label")), templates.read(f, QStringLiteral("value"), rowTexts)});

    for (const ObjectReader &c : r.objects(QStringLiteral("columns"),
                                           {QStringLiteral("heading"), QStringLiteral("field"), QStringLiteral("width"),
                                            QStringLiteral("align"), QStringLiteral("format"), QStringLiteral("total")})) {
        ReportDefinition::Column column;
        column.heading = c.text(QStringLiteral("heading"));
        // The field is trimmed and required. The width defaults to 1 and may be zero, and the
        // format defaults to "text".
        column.field = c.text(QStringLiteral("field")).trimmed();
        if (column.field.isEmpty())
            invalid(c.at(QStringLiteral("field")), QStringLiteral("every column needs a field"));
        column.width = c.number(QStringLiteral("width"), 1);
        const QString format = c.text(QStringLiteral("format"), QStringLiteral("text"));
        const std::optional<ValueFormat> f = valueFormatNamed(format);
        if (!f)
            invalid(c.at(QStringLiteral("format")), QStringLiteral("\"%1\" is not a format").arg(format));
        column.format = *f;
        // The alignment default depends on the format that was just read, so the format must be
        // parsed first.
        column.align = alignment(c, isNumeric(column.format) ? Qt::AlignRight : Qt::AlignLeft);
        column.total = c.flag(QStringLiteral("total"));
        // A total is rejected on a column whose format is not numeric.
        if (column.total && !isNumeric(column.format))
            invalid(c.at(QStringLiteral("total")), QStringLiteral("only a column of numbers has a total"));
        d.columns.append(column);
    }
    // Columns are the only section that must be present and non-empty.
    if (d.columns.isEmpty())
        invalid(QString(), QStringLiteral("the report has no columns"));

    for (const ObjectReader &g : r.objects(QStringLiteral("groups"), {QStringLiteral("field"), QStringLiteral("header"), QStringLiteral("footer")})) {
        const QString field = g.text(QStringLiteral("field")).trimmed();
        if (field.isEmpty())
            invalid(g.at(QStringLiteral("field")), QStringLiteral("every group needs a field"));
        // Without a header of its own, a group shows its field's value: field "Ward" gives the
        // template "{Ward}". The group footer may also use {Count}.
        d.groups.append({field, templates.read(g, QStringLiteral("header"), rowTexts, QLatin1Char('{') + field + QLatin1Char('}')),
                         templates.read(g, QStringLiteral("footer"), footerTexts)});
    }
    d.footer = templates.read(r, QStringLiteral("footer"), footerTexts);
    d.pageHeader = pageBand(r.object(QStringLiteral("pageHeader"), bandKeys), templates);
    d.pageFooter = pageBand(r.object(QStringLiteral("pageFooter"), bandKeys), templates);
    // The chart is optional. has is checked first because object on a missing key would give an
    // empty reader, and chartOf would then fail for lack of a category.
    if (r.has(QStringLiteral("chart")))
        d.chart = chartOf(r.object(QStringLiteral("chart"), {QStringLiteral("title"), QStringLiteral("category"),
                                                             QStringLiteral("categoryFormat"), QStringLiteral("value"),
                                                             QStringLiteral("format")}));
    return d;
}

} // namespace

ReportDefinition readReportFile(const QString &path)
{
    // Messages show the path with the platform's separators.
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    // Checked before opening so that a missing file, or a path that names a folder, gets its own
    // message rather than a read error.
    if (!QFileInfo(path).isFile())
        throw db::DbError(QStringLiteral("The report file %1 was not found.").arg(shown));
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("The report file %1 cannot be read: %2.").arg(shown, file.errorString()));
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(file.readAll(), &error);
    // fromJson returns a null document on a syntax error; the error's offset is the character
    // reported to the user.
    if (json.isNull())
        throw db::DbError(QStringLiteral("The report file %1 is not a valid report: %2 at character %3.")
                              .arg(shown, error.errorString())
                              .arg(error.offset));
    // Valid JSON that is not an object, such as an array, holds no report definition.
    if (!json.isObject())
        throw db::DbError(QStringLiteral("The report file %1 is not a valid report: it holds no report definition.").arg(shown));
    try {
        return definitionFrom(json.object(), QFileInfo(path).completeBaseName());
    } catch (const db::DbError &e) {
        // Faults from the definition are rethrown with the file's name in front, giving "The
        // report file X is not a valid report: page.size: …".
        throw db::DbError(QStringLiteral("The report file %1 is not a valid report: %2.").arg(shown, e.description()));
    }
}

} // namespace hk::reports
