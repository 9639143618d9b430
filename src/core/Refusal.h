#pragma once

#include <QString>

#include <optional>

namespace hk::core {

// A rule's "no": the system's own message and the title of the box a screen shows it in. The
// core never shows it itself.
struct Refusal
{
    QString text;
    QString title = QStringLiteral("Message");
};

// No refusal means the action may go on.
using Verdict = std::optional<Refusal>;

} // namespace hk::core
