/*
 * Routes every save-file question either to the platform dialog or, while a SaveFileNameScript
 * exists, to the newest script. The script records each question and answers it with its next
 * queued path.
 */
#include "SaveFileName.h"

#include <QFileDialog>

#include <utility>

namespace hk::ui {

namespace {

SaveFileNameScript *script = nullptr;

} // namespace

QString SaveFileName(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter)
{
    if (script)
        return script->ask({caption, suggested, filter});
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

// Each script shadows the one before it and restores it when destroyed, so scripts should end in
// the reverse order of their making.
SaveFileNameScript::SaveFileNameScript() : m_previous(std::exchange(script, this)) {}

SaveFileNameScript::~SaveFileNameScript() { script = m_previous; }

void SaveFileNameScript::answer(const QString &path) { m_answers.append(path); }

QString SaveFileNameScript::ask(Question question)
{
    m_asked.append(std::move(question));
    // When nothing is queued, the empty text stands for a cancelled dialog.
    return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
}

} // namespace hk::ui
