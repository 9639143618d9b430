#pragma once

#include "ValueFormat.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace hk::reports {

// One `{...}` of a report text: `{Company}`, `{?SlipNumber}`, `{Page}`, `{AdmDate:date}`.
struct Placeholder
{
    enum class Kind { Company, Address1, Parameter, PrintDate, PrintTime, Page, Pages, Count, Field };
    Kind kind = Kind::Field;
    // The parameter's or the field's name; the fixed names for the other kinds.
    QString name;
    std::optional<ValueFormat> format;
};

// A text of a report definition: literal text with placeholders that the report fills when it
// prints. A brace always opens a placeholder, so a definition cannot hide a typo in one.
class TextTemplate
{
public:
    TextTemplate() = default;
    // Throws DbError describing the fault (an unclosed brace, an empty name, an unknown format).
    static TextTemplate parse(const QString &text);

    bool isEmpty() const { return m_pieces.isEmpty(); }
    QList<Placeholder> placeholders() const;
    QString render(const std::function<QString(const Placeholder &)> &valueOf) const;

private:
    struct Piece
    {
        QString literal;
        std::optional<Placeholder> placeholder;
    };
    QList<Piece> m_pieces;
};

} // namespace hk::reports
