/*
 * Parses texts such as "Page {Page} of {Pages}" into alternating literal and placeholder pieces;
 * render joins them back, asking a callback for each placeholder's value. Inside braces, "?name"
 * is a parameter, "name:format" adds a named value format, and fixed names such as Company or
 * Count get their own kind. Braces cannot be nested or escaped, and any fault throws DbError
 * quoting the whole text.
 */
#include "TextTemplate.h"

#include "db/DbError.h"

namespace hk::reports {

namespace {

Placeholder placeholderNamed(const QString &inside)
{
    const qsizetype colon = inside.indexOf(QLatin1Char(':'));
    // Everything before the first colon is the name; the rest must be a known format name, so
    // "{X:bogus}" fails before the name is checked.
    const QString name = (colon < 0 ? inside : inside.left(colon)).trimmed();
    Placeholder p;
    if (colon >= 0) {
        p.format = valueFormatNamed(inside.mid(colon + 1).trimmed());
        if (!p.format)
            throw db::DbError(QStringLiteral("{%1} names an unknown format").arg(inside));
    }
    static const QList<std::pair<QString, Placeholder::Kind>> fixed{
        {QStringLiteral("Company"), Placeholder::Kind::Company},
        {QStringLiteral("Address1"), Placeholder::Kind::Address1},
        {QStringLiteral("PrintDate"), Placeholder::Kind::PrintDate},
        {QStringLiteral("PrintTime"), Placeholder::Kind::PrintTime},
        {QStringLiteral("Page"), Placeholder::Kind::Page},
        {QStringLiteral("Pages"), Placeholder::Kind::Pages},
        {QStringLiteral("Count"), Placeholder::Kind::Count}};
    // "{? From}" yields a parameter named "From", since blanks after the question mark are
    // trimmed.
    if (name.startsWith(QLatin1Char('?'))) {
        p.kind = Placeholder::Kind::Parameter;
        p.name = name.mid(1).trimmed();
    } else {
        p.name = name;
        // A name not in the fixed list keeps the kind a Placeholder starts with, and its name is
        // kept for the caller.
        for (const auto &[fixedName, kind] : fixed)
            if (fixedName == name)
                p.kind = kind;
    }
    // Rejects "{}", "{?}" and "{:number}".
    if (p.name.isEmpty())
        throw db::DbError(QStringLiteral("{%1} names nothing").arg(inside));
    return p;
}

} // namespace

TextTemplate TextTemplate::parse(const QString &text)
{
    TextTemplate t;
    QString literal;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A closing brace is reached here only when it has no opening brace, because a matched one
        // is skipped by the jump below.
        if (c == QLatin1Char('}'))
            throw db::DbError(QStringLiteral("\"%1\" has a closing brace without an opening one").arg(text));
        if (c != QLatin1Char('{')) {
            literal += c;
            continue;
        }
        const qsizetype close = text.indexOf(QLatin1Char('}'), i);
        const qsizetype nextOpen = text.indexOf(QLatin1Char('{'), i + 1);
        // Rejects "{a" and "{a{b}": every opening brace needs its own closing brace before any
        // other opening brace.
        if (close < 0 || (nextOpen >= 0 && nextOpen < close))
            throw db::DbError(QStringLiteral("\"%1\" has a brace that is not closed").arg(text));
        if (!literal.isEmpty())
            t.m_pieces.append({std::exchange(literal, {}), std::nullopt});
        t.m_pieces.append({QString(), placeholderNamed(text.mid(i + 1, close - i - 1))});
        // The loop's increment then steps past the closing brace.
        i = close;
    }
    if (!literal.isEmpty())
        t.m_pieces.append({literal, std::nullopt});
    return t;
}

// Placeholders come out in the order they appear, with repeats kept.
QList<Placeholder> TextTemplate::placeholders() const
{
    QList<Placeholder> out;
    for (const Piece &piece : m_pieces)
        if (piece.placeholder)
            out.append(*piece.placeholder);
    return out;
}

QString TextTemplate::render(const std::function<QString(const Placeholder &)> &valueOf) const
{
    QString out;
    for (const Piece &piece : m_pieces)
        out += piece.placeholder ? valueOf(*piece.placeholder) : piece.literal;
    return out;
}

} // namespace hk::reports
