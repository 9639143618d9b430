#pragma once

#include <QString>

#include <functional>

namespace hk::ui {

// Runs a procedure that carries its own error handler as numbered steps, so that it reads like
// its numbered description:
//
//     GuardedProcedure p(QStringLiteral("in prjHousekeeping.Module1.Load_HouseKeepingSetup "));
//     p.step(112, [&] { rs = connection.open(sql, db::OpenMode::Change); });
//     if (p.test(114, [&] { return rs.rowCount() > 0; }))
//         p.step(116, [&] { setup.isAllowBIRChargeslipSetting = rs.flag(flagColumn); });
//
// A step that throws (hk::db::DbError or any std::exception) is reported and the procedure
// carries on with the next step. The standard report is the "Application Error" box: the
// error's description, CR LF, the location text (which ends with a blank), "at line " and the
// number of the last numbered line reached; exclamation icon, OK button.
class GuardedProcedure
{
public:
    // How a procedure with a handler of another kind reports: the error's description and
    // the last numbered line reached.
    using Report = std::function<void(const QString &description, int line)>;

    explicit GuardedProcedure(QString location);
    explicit GuardedProcedure(Report report);
    // The standard "Application Error" report for the procedure at `location`.
    static Report applicationError(QString location);

    void step(int line, const std::function<void()> &statement);
    // A condition that fails to evaluate counts as true: the steps it guards come next.
    bool test(int line, const std::function<bool()> &condition);

    int lastLine() const { return m_line; }

private:
    Report m_report;
    int m_line = 0;
};

// Runs a procedure that has no handler of its own at a slot boundary, where no exception may
// reach the event loop: a failure ends the procedure and its description is shown in a plain
// box with the program's title. Returns whether the procedure ran to its end.
bool unguarded(const std::function<void()> &procedure);

// Runs `body`; a failure (hk::db::DbError or any std::exception) is handed to `failed` with its
// description instead of propagating. Returns whether the body ran to its end.
bool runCatching(const std::function<void()> &body, const std::function<void(const QString &)> &failed);

} // namespace hk::ui
