/*
 * Runs statements under one catch that turns hk::db::DbError and std::exception into a description
 * for a reporter. step records its line before it runs, so a failure is reported with that line.
 * test is step with a result that stays true when the condition throws.
 */
#include "GuardedProcedure.h"

#include "MsgBox.h"

#include "db/DbError.h"

namespace hk::ui {

bool runCatching(const std::function<void()> &body, const std::function<void(const QString &)> &failed)
{
    try {
        body();
        return true;
    } catch (const db::DbError &e) {
        // DbError is caught first, so its own description is used instead of what().
        failed(e.description());
    } catch (const std::exception &e) {
        // Any other kind of exception is not caught here and propagates.
        failed(QString::fromUtf8(e.what()));
    }
    return false;
}

GuardedProcedure::Report GuardedProcedure::applicationError(QString location)
{
    return [location = std::move(location)](const QString &description, int line) {
        MsgBox(description + QStringLiteral("\r\n") + location + QStringLiteral("at line ") + QString::number(line),
               MsgButtons::OK | MsgIcon::Exclamation, QStringLiteral("Application Error"));
    };
}

GuardedProcedure::GuardedProcedure(QString location) : m_report(applicationError(std::move(location))) {}

GuardedProcedure::GuardedProcedure(Report report) : m_report(std::move(report)) {}

void GuardedProcedure::step(int line, const std::function<void()> &statement)
{
    // m_line keeps the last step's line after it ends, and lastLine reports it.
    m_line = line;
    runCatching(statement, [this](const QString &description) { m_report(description, m_line); });
}

bool GuardedProcedure::test(int line, const std::function<bool()> &condition)
{
    bool holds = true;
    step(line, [&] { holds = condition(); });
    return holds;
}

bool unguarded(const std::function<void()> &procedure)
{
    return runCatching(procedure, [](const QString &description) { MsgBox(description); });
}

} // namespace hk::ui
