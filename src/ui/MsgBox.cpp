/*
 * Shows message boxes, or answers them without showing anything while a MsgBoxScript exists. A
 * script's constructor installs it and its destructor puts back the script it replaced, so scripts
 * nest and must end in reverse order. The enum mappings turn the program's button and icon choices
 * into QMessageBox ones and the pressed button back into a MsgResult.
 */
#include "MsgBox.h"

#include <QApplication>
#include <QMessageBox>

namespace hk::ui {

namespace {

MsgBoxScript *script = nullptr;

QMessageBox::StandardButtons standardButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK:
        return QMessageBox::Ok;
    case MsgButtons::OKCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Reached only for a value outside the enum, which falls back to OK.
    return QMessageBox::Ok;
}

QMessageBox::Icon standardIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None:
        return QMessageBox::NoIcon;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

MsgResult firstButton(MsgButtons buttons)
{
    // A script with no answers left presses the first button: OK for OK and OK/Cancel boxes, Yes
    // for the Yes/No kinds.
    return buttons == MsgButtons::OK || buttons == MsgButtons::OKCancel ? MsgResult::OK : MsgResult::Yes;
}

MsgResult resultOf(int pressed)
{
    switch (pressed) {
    case QMessageBox::Ok:
        return MsgResult::OK;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    }
    // Any other result of exec reads as Cancel.
    return MsgResult::Cancel;
}

} // namespace

MsgResult MsgBox(const QString &text, MsgStyle style, const QString &title)
{
    const QString shownTitle = title.isEmpty() ? QStringLiteral("Housekeeping") : title;
    if (script)
        return script->show({text, shownTitle, style.buttons, style.icon});

    // The box is parented to the active window so that it sits over it. Without an active window,
    // it has no parent.
    QMessageBox box(standardIcon(style.icon), shownTitle, text, standardButtons(style.buttons),
                    QApplication::activeWindow());
    return resultOf(box.exec());
}

MsgBoxScript::MsgBoxScript() : m_previous(std::exchange(script, this)) {}

MsgBoxScript::~MsgBoxScript() { script = m_previous; }

void MsgBoxScript::answer(MsgResult result) { m_answers.append(result); }

QStringList MsgBoxScript::texts() const
{
    QStringList all;
    for (const Box &box : m_shown)
        all << box.text;
    return all;
}

MsgResult MsgBoxScript::show(Box box)
{
    // Queued answers are used one per box in the order they were given. Every box is recorded
    // whether it was answered from the queue or not, so texts() lists them all.
    const MsgResult result = m_answers.isEmpty() ? firstButton(box.buttons) : m_answers.takeFirst();
    m_shown.append(std::move(box));
    return result;
}

} // namespace hk::ui
