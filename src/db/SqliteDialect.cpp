/*
 * Rewrites a server statement, in its parameterised face, so that SQLite can run it, and splits a
 * procedure call into its names and arguments. tokenize cuts the text into tokens that keep every
 * character, blanks included, so joining an untouched list gives the text back exactly. rewrite
 * runs passes that edit this list in a fixed order: qualified names, table hints, function names,
 * TOP, and + chains. Where a pass meets a form it cannot translate, cannot() throws a DbError
 * naming the cause and the statement.
 */
#include "SqliteDialect.h"

#include "DbError.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace hk::db {
namespace {

enum class Kind { Space, Word, String, Bracket, Number, Param, Punct };

struct Token
{
    Kind kind;
    QString text;
    // is() matches a word without regard to case; punct() matches only a one-character punctuation
    // token, so "<>" never counts as "<".
    bool is(QLatin1String word) const { return kind == Kind::Word && text.compare(word, Qt::CaseInsensitive) == 0; }
    bool punct(QChar c) const { return kind == Kind::Punct && text.size() == 1 && text.at(0) == c; }
};

[[noreturn]] void cannot(const QString &why, const QString &statement)
{
    throw DbError(QStringLiteral("The statement cannot be run on the embedded database (%1): %2").arg(why, statement),
                  statement);
}

QList<Token> tokenize(const QString &s)
{
    QList<Token> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        qsizetype j = i + 1;
        Kind kind;
        if (c.isSpace()) {
            while (j < n && s.at(j).isSpace())
                ++j;
            kind = Kind::Space;
        } else if (c == QLatin1Char('\'')) {
            for (;; ++j) {
                if (j >= n)
                    cannot(QStringLiteral("a text literal is not closed"), s);
                if (s.at(j) == QLatin1Char('\'')) {
                    if (j + 1 < n && s.at(j + 1) == QLatin1Char('\'')) {
                        ++j;
                        continue;
                    }
                    ++j;
                    break;
                }
            }
            kind = Kind::String;
        } else if (c == QLatin1Char('[')) {
            // A bracketed name ends at the first ']' after it.
            j = s.indexOf(QLatin1Char(']'), i);
            if (j < 0)
                cannot(QStringLiteral("a bracketed name is not closed"), s);
            ++j;
            kind = Kind::Bracket;
        } else if (c.isDigit()) {
            // Digits and dots in any order make one token, so 1.5 is a single number.
            while (j < n && (s.at(j).isDigit() || s.at(j) == QLatin1Char('.')))
                ++j;
            kind = Kind::Number;
        } else if (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#')) {
            while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('_')))
                ++j;
            kind = Kind::Word;
        } else if (c == QLatin1Char('?')) {
            kind = Kind::Param;
        } else {
            static const QStringList pairs{QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                           QStringLiteral("!="), QStringLiteral("||")};
            // A character starting one of these operators takes the next one too: a<>b gives the
            // tokens a, <> and b; any other character stands alone.
            for (const QString &p : pairs)
                if (s.mid(i, 2) == p)
                    j = i + 2;
            kind = Kind::Punct;
        }
        out.append({kind, s.mid(i, j - i)});
        i = j;
    }
    return out;
}

// Index of the next token that is not white space, at or after `i`; size() when none.
qsizetype next(const QList<Token> &t, qsizetype i)
{
    while (i < t.size() && t.at(i).kind == Kind::Space)
        ++i;
    return i;
}

// The mirror of next(): the nearest token that is not white space at or before `i`, or -1 when
// there is none.
qsizetype prev(const QList<Token> &t, qsizetype i)
{
    while (i >= 0 && t.at(i).kind == Kind::Space)
        --i;
    return i;
}

// Index of the `)` that closes the `(` at `open`.
qsizetype closing(const QList<Token> &t, qsizetype open, const QString &statement)
{
    // Depth counts from the `(` at `open` itself, so nested groups are passed over; with no match
    // the statement is refused.
    int depth = 0;
    for (qsizetype i = open; i < t.size(); ++i) {
        if (t.at(i).punct(QLatin1Char('(')))
            ++depth;
        else if (t.at(i).punct(QLatin1Char(')')) && --depth == 0)
            return i;
    }
    cannot(QStringLiteral("a parenthesis is not closed"), statement);
}

qsizetype opening(const QList<Token> &t, qsizetype close)
{
    int depth = 0;
    // Walks back from `close` the same way and returns -1 when the group has no opening, leaving
    // the caller to report it.
    for (qsizetype i = close; i >= 0; --i) {
        if (t.at(i).punct(QLatin1Char(')')))
            ++depth;
        else if (t.at(i).punct(QLatin1Char('(')) && --depth == 0)
            return i;
    }
    return -1;
}

QString join(const QList<Token> &t, qsizetype from = 0, qsizetype to = -1)
{
    QString s;
    // Texts from `from` up to but not including `to`; a negative `to` means the end of the list.
    if (to < 0)
        to = t.size();
    for (qsizetype i = from; i < to; ++i)
        s += t.at(i).text;
    return s;
}

// `Housekeeping..tbX` and `PATIENT_DATA.dbo.tbX` name a table of an attached database;
// a qualified function is registered without its qualifier.
void qualifiedNames(QList<Token> &t)
{
    for (qsizetype i = 0; i + 2 < t.size(); ++i) {
        if (t.at(i).kind != Kind::Word || !t.at(i + 1).punct(QLatin1Char('.')))
            continue;
        qsizetype nameAt;
        // A word and a dot, then a second dot, or dbo and a dot; the name after them may be a word
        // or a bracketed name.
        if (t.at(i + 2).punct(QLatin1Char('.')))
            nameAt = i + 3;
        else if (i + 4 < t.size() && t.at(i + 2).is(QLatin1String("dbo")) && t.at(i + 3).punct(QLatin1Char('.')))
            nameAt = i + 4;
        else
            continue;
        if (nameAt >= t.size() || (t.at(nameAt).kind != Kind::Word && t.at(nameAt).kind != Kind::Bracket))
            continue;
        const qsizetype after = next(t, nameAt + 1);
        const bool function = after < t.size() && t.at(after).punct(QLatin1Char('('));
        // A name followed by `(` is a call and loses the whole qualifier; a table keeps its
        // database and one dot, SQLite's schema.table: Housekeeping..tbX becomes Housekeeping.tbX
        // and PATIENT_DATA.dbo.tbX becomes PATIENT_DATA.tbX.
        if (function)
            t.remove(i, nameAt - i);
        else
            t.remove(i + 2, nameAt - i - 2);
    }
}

// Table hints (WITH (NOLOCK), WITH (UPDLOCK, HOLDLOCK)) steer SQL Server's locking; SQLite
// has no such hints, and a writing transaction there already holds the whole database.
bool isTableHint(const Token &word)
{
    static constexpr QLatin1String hints[]{QLatin1String("NOLOCK"), QLatin1String("UPDLOCK"), QLatin1String("HOLDLOCK"),
                                           QLatin1String("ROWLOCK"), QLatin1String("READPAST")};
    return std::any_of(std::begin(hints), std::end(hints), [&](QLatin1String hint) { return word.is(hint); });
}

void dropTableHints(QList<Token> &t)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!t.at(i).is(QLatin1String("WITH")))
            continue;
        const qsizetype open = next(t, i + 1);
        if (open >= t.size() || !t.at(open).punct(QLatin1Char('(')))
            continue;
        qsizetype at = next(t, open + 1);
        bool hints = false;
        // Every item in the parentheses must be a hint, separated by commas: WITH (NOLOCK) and
        // WITH (UPDLOCK, HOLDLOCK) qualify, while a list holding anything else stays, as does a
        // WITH that is not followed by `(`.
        while (at < t.size() && isTableHint(t.at(at))) {
            hints = true;
            at = next(t, at + 1);
            if (at < t.size() && t.at(at).punct(QLatin1Char(',')))
                at = next(t, at + 1);
            else
                break;
        }
        if (hints && at < t.size() && t.at(at).punct(QLatin1Char(')')))
            t.remove(i, at - i + 1);
    }
}

void functionNames(QList<Token> &t, const QString &statement)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t.at(i).kind != Kind::Word)
            continue;
        const qsizetype open = next(t, i + 1);
        if (open >= t.size() || !t.at(open).punct(QLatin1Char('(')))
            continue;
        if (t.at(i).is(QLatin1String("ISNULL"))) {
            // SQLite's IFNULL takes the same two arguments and returns the first that is not Null.
            t[i].text = QStringLiteral("IFNULL");
        } else if (t.at(i).is(QLatin1String("CONVERT"))) {
            // CONVERT(varchar(50), date, 100): the server's "mon dd yyyy hh:miAM" face.
            const qsizetype close = closing(t, open, statement);
            QList<qsizetype> commas;
            // Only commas at the top depth of the call count, so the comma inside decimal(10,2) is
            // skipped.
            int depth = 0;
            for (qsizetype k = open + 1; k < close; ++k) {
                if (t.at(k).punct(QLatin1Char('(')))
                    ++depth;
                else if (t.at(k).punct(QLatin1Char(')')))
                    --depth;
                else if (depth == 0 && t.at(k).punct(QLatin1Char(',')))
                    commas << k;
            }
            // Only three arguments ending in style 100 pass, and the call becomes hk_convert100 of
            // the middle one with its tokens kept: CONVERT(varchar(50), d.Since, 100) gives
            // hk_convert100( d.Since).
            if (commas.size() != 2 || join(t, commas[1] + 1, close).trimmed() != QLatin1String("100"))
                cannot(QStringLiteral("only CONVERT with style 100 has an embedded form"), statement);
            QList<Token> repl{{Kind::Word, QStringLiteral("hk_convert100")}, {Kind::Punct, QStringLiteral("(")}};
            repl += t.mid(commas[0] + 1, commas[1] - commas[0] - 1);
            repl.append({Kind::Punct, QStringLiteral(")")});
            t.remove(i, close - i + 1);
            for (qsizetype k = 0; k < repl.size(); ++k)
                t.insert(i + k, repl.at(k));
        }
    }
}

// SELECT TOP n ... becomes SELECT ... LIMIT n; only the outer select has a place for it.
void topToLimit(QList<Token> &t, const QString &statement)
{
    int depth = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        // Depth is updated before the TOP test, so it is the nesting level of the TOP itself.
        if (t.at(i).punct(QLatin1Char('(')))
            ++depth;
        else if (t.at(i).punct(QLatin1Char(')')))
            --depth;
        if (!t.at(i).is(QLatin1String("TOP")))
            continue;
        const qsizetype before = prev(t, i - 1);
        // TOP counts only right after SELECT or DISTINCT, and the first such TOP ends the pass.
        if (before < 0 || !(t.at(before).is(QLatin1String("SELECT")) || t.at(before).is(QLatin1String("DISTINCT"))))
            continue;
        const qsizetype count = next(t, i + 1);
        // A count in parentheses or a bound value is not a Number token and is refused.
        if (count >= t.size() || t.at(count).kind != Kind::Number)
            cannot(QStringLiteral("TOP needs a constant row count"), statement);
        if (depth != 0)
            cannot(QStringLiteral("TOP inside a subquery"), statement);
        const QString n = t.at(count).text;
        // TOP, its count and the blank after the count go; LIMIT is placed after the last token
        // that is neither a blank nor a closing `;`: "SELECT TOP 5 a FROM t;" becomes "SELECT a
        // FROM t LIMIT 5;".
        t.remove(i, next(t, count + 1) - i);
        qsizetype end = prev(t, t.size() - 1);
        if (end >= 0 && t.at(end).punct(QLatin1Char(';')))
            end = prev(t, end - 1);
        t.insert(end + 1, {Kind::Word, QStringLiteral(" LIMIT ") + n});
        return;
    }
}

bool stringFunction(const Token &name)
{
    // Names are compared in lower case, and only SQLite's forms ifnull and hk_convert100 are
    // listed, so this check only works once functionNames has run.
    static const QSet<QString> names{QStringLiteral("ifnull"), QStringLiteral("rtrim"), QStringLiteral("ltrim"),
                                     QStringLiteral("upper"), QStringLiteral("lower"), QStringLiteral("substring"),
                                     QStringLiteral("replace"), QStringLiteral("hk_convert100"),
                                     QStringLiteral("replacecharsasterisks")};
    return name.kind == Kind::Word && names.contains(name.text.toLower());
}

// An operand of `+` is text when it is a literal, a bound value (every value stands in quotes),
// a text function, or a parenthesised expression that holds text.
bool textOperand(const QList<Token> &t, qsizetype first, qsizetype last)
{
    const Token &head = t.at(first);
    if (head.kind == Kind::String || head.kind == Kind::Param)
        return true;
    // A single token that is not a literal or a bound value, such as a column or a number, is not
    // text.
    if (first == last)
        return false;
    if (head.is(QLatin1String("CASE"))) {
        // A CASE is text when one of its results is.
        for (qsizetype k = first; k < last; ++k) {
            // Only a literal or a bound value standing right after THEN or ELSE counts; THEN col
            // does not make the CASE text.
            if (!(t.at(k).is(QLatin1String("THEN")) || t.at(k).is(QLatin1String("ELSE"))))
                continue;
            const qsizetype v = next(t, k + 1);
            if (v <= last && (t.at(v).kind == Kind::String || t.at(v).kind == Kind::Param))
                return true;
        }
        return false;
    }
    // IFNULL and a parenthesised group are text when any token inside is a literal, a bound value,
    // or a || left by a chain already rewritten; IFNULL(col, 0) is not.
    if (stringFunction(head) && head.is(QLatin1String("IFNULL"))) {
        for (qsizetype k = first; k <= last; ++k)
            if (t.at(k).kind == Kind::String || t.at(k).kind == Kind::Param || t.at(k).text == QLatin1String("||"))
                return true;
        return false;
    }
    if (stringFunction(head))
        return true;
    if (head.punct(QLatin1Char('('))) {
        for (qsizetype k = first; k <= last; ++k)
            if (t.at(k).kind == Kind::String || t.at(k).kind == Kind::Param || t.at(k).text == QLatin1String("||"))
                return true;
    }
    return false;
}

// Finds the operand that ends at `end` (walking back over a parenthesised group and its
// function name) and returns its first token.
qsizetype operandStart(const QList<Token> &t, qsizetype end, const QString &statement)
{
    // An operand ending in END runs back to its matching CASE; one ending in `)` starts at the
    // matching `(`, or at the word just before it, taken as a function name.
    if (t.at(end).is(QLatin1String("END"))) {
        int depth = 0;
        for (qsizetype k = end; k >= 0; --k) {
            if (t.at(k).is(QLatin1String("END")))
                ++depth;
            else if (t.at(k).is(QLatin1String("CASE")) && --depth == 0)
                return k;
        }
        return end;
    }
    if (!t.at(end).punct(QLatin1Char(')')))
        return end;
    const qsizetype open = opening(t, end);
    if (open < 0)
        cannot(QStringLiteral("a parenthesis is closed that was never opened"), statement);
    const qsizetype name = prev(t, open - 1);
    return (name >= 0 && t.at(name).kind == Kind::Word) ? name : open;
}

qsizetype operandEnd(const QList<Token> &t, qsizetype start, const QString &statement)
{
    qsizetype k = start;
    // The forward counterpart: a CASE runs to its END, a word followed by `(` to the closing `)`,
    // and a `(` to its `)`; any other token is the whole operand.
    if (t.at(k).is(QLatin1String("CASE"))) {
        int depth = 0;
        for (; k < t.size(); ++k) {
            if (t.at(k).is(QLatin1String("CASE")))
                ++depth;
            else if (t.at(k).is(QLatin1String("END")) && --depth == 0)
                return k;
        }
        cannot(QStringLiteral("a CASE has no END"), statement);
    }
    if (t.at(k).kind == Kind::Word) {
        const qsizetype open = next(t, k + 1);
        if (open < t.size() && t.at(open).punct(QLatin1Char('(')))
            return closing(t, open, statement);
    }
    if (t.at(k).punct(QLatin1Char('(')))
        return closing(t, k, statement);
    return k;
}

// `'a' + col` is numeric addition in SQLite. A chain of `+` becomes `||` when any of its
// operands is text; the server would fail on text plus a number, so no chain mixes them.
void concatenation(QList<Token> &t, const QString &statement)
{
    QList<qsizetype> chain;
    bool text = false;
    qsizetype chainEnd = -1;
    // Rewrites every `+` of the finished chain when any operand was text, then starts afresh; the
    // stored positions stay valid because the pass never adds or removes a token.
    auto flush = [&] {
        if (text)
            for (qsizetype p : chain)
                t[p].text = QStringLiteral("||");
        chain.clear();
        text = false;
    };
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!t.at(i).punct(QLatin1Char('+')))
            continue;
        const qsizetype leftEnd = prev(t, i - 1);
        const qsizetype rightStart = next(t, i + 1);
        if (leftEnd < 0 || rightStart >= t.size())
            continue;
        const qsizetype leftStart = operandStart(t, leftEnd, statement);
        const qsizetype rightEnd = operandEnd(t, rightStart, statement);
        // A `+` joins the chain only when its left operand ends where the previous right operand
        // ended: in 'A' + x + y both signs share one chain that the literal makes text, so both
        // become ||; in a + 1, 'b' + c the chains are separate and only the second changes.
        if (chainEnd != leftEnd)
            flush();
        chain << i;
        text = text || textOperand(t, leftStart, leftEnd) || textOperand(t, rightStart, rightEnd);
        chainEnd = rightEnd;
    }
    flush();
}

} // namespace

std::optional<ProcedureCall> SqliteDialect::procedureCall(const QString &parameterised)
{
    // An optional EXEC or EXECUTE, a database, two dots with an optional dbo between them, the
    // procedure, then its arguments, with a trailing `;` ignored; text that does not open this
    // way, a SELECT among them, gives no call.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(?:exec(?:ute)?\s+)?(\w+)\.(?:dbo)?\.(\w+)\s*(.*?)\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(parameterised);
    if (!m.hasMatch())
        return std::nullopt;
    ProcedureCall call{m.captured(1), m.captured(2), {}};
    const QList<Token> t = tokenize(m.captured(3));
    int parameter = 0;
    // Arguments alternate with commas: a value is expected first and after each comma.
    bool expectValue = true;
    for (const Token &tok : t) {
        if (tok.kind == Kind::Space)
            continue;
        if (expectValue) {
            ProcedureCall::Argument a;
            // Each ? takes the next parameter index in turn; a literal loses its quotes and has
            // its doubled apostrophes undone, a number with a dot becomes a double and one without
            // an integer, and NULL becomes a null value: sp_X ?,'a''b',3 gives parameter 0, a'b
            // and 3.
            if (tok.kind == Kind::Param)
                a.parameter = parameter++;
            else if (tok.kind == Kind::String)
                a.literal = tok.text.mid(1, tok.text.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
            else if (tok.kind == Kind::Number)
                a.literal = tok.text.contains(QLatin1Char('.')) ? QVariant(tok.text.toDouble())
                                                               : QVariant(tok.text.toLongLong());
            else if (tok.is(QLatin1String("NULL")))
                a.literal = QVariant();
            else
                cannot(QStringLiteral("an argument of %1 is not a value").arg(call.name), parameterised);
            call.arguments << a;
            expectValue = false;
        } else if (tok.punct(QLatin1Char(','))) {
            expectValue = true;
        } else {
            cannot(QStringLiteral("the arguments of %1 are not separated by commas").arg(call.name), parameterised);
        }
    }
    // A trailing comma leaves a value expected and throws; a call with no arguments passes with an
    // empty list.
    if (expectValue && !call.arguments.isEmpty())
        cannot(QStringLiteral("an argument of %1 is missing").arg(call.name), parameterised);
    return call;
}

QString SqliteDialect::rewrite(const QString &parameterised)
{
    QList<Token> t = tokenize(parameterised);
    // The order matters: qualifiers go first, so a qualified function reaches functionNames as a
    // bare name, and the + pass runs last because stringFunction knows only the rewritten names.
    qualifiedNames(t);
    dropTableHints(t);
    functionNames(t, parameterised);
    topToLimit(t, parameterised);
    concatenation(t, parameterised);
    return join(t);
}

} // namespace hk::db
