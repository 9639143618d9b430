#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace hk::ui {

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgResult { OK, Cancel, Yes, No };

// The buttons and the icon of a box: `MsgButtons::YesNo | MsgIcon::Exclamation`.
struct MsgStyle
{
    constexpr MsgStyle(MsgButtons b = MsgButtons::OK, MsgIcon i = MsgIcon::None) : buttons(b), icon(i) {}
    constexpr MsgStyle(MsgIcon i) : icon(i) {}

    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
};

constexpr MsgStyle operator|(MsgButtons b, MsgIcon i) { return {b, i}; }
constexpr MsgStyle operator|(MsgIcon i, MsgButtons b) { return {b, i}; }

// Every message box of the program goes through here. A box without a title of its own shows
// the program's title "Housekeeping". Returns the button the user pressed.
MsgResult MsgBox(const QString &text, MsgStyle style = {}, const QString &title = {});

// While one exists, MsgBox shows nothing: it records each box and answers it from the queue,
// so tests can answer boxes and read what the user would have seen.
class MsgBoxScript
{
public:
    struct Box
    {
        QString text;
        QString title; // as shown, so "Housekeeping" for a box without a title of its own
        MsgButtons buttons;
        MsgIcon icon;
    };

    MsgBoxScript();
    ~MsgBoxScript();
    MsgBoxScript(const MsgBoxScript &) = delete;
    MsgBoxScript &operator=(const MsgBoxScript &) = delete;

    // Queues the answer to the next box. A box with no queued answer gets its first button
    // (OK or Yes).
    void answer(MsgResult result);

    const QList<Box> &shown() const { return m_shown; }
    QStringList texts() const;

private:
    friend MsgResult MsgBox(const QString &, MsgStyle, const QString &);
    MsgResult show(Box box);

    QList<Box> m_shown;
    QList<MsgResult> m_answers;
    MsgBoxScript *m_previous;
};

} // namespace hk::ui
