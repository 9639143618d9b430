#pragma once

#include <QString>
#include <QStringList>

namespace hk::reports {

// Opens the report file `ReportPath` as the program's current report (the report it replaces
// lives on in any viewer that shows it), gives it the hospital's name and address, logs it on
// to the program's connection and gives its parameter fields the values of `Parameters` in
// order: values beyond the last field are not used, fields beyond the last value stay empty.
// The path is the program's folder followed by "\Reports\X.rpt" or "\X.rpt"; backslashes
// are taken as folder separators on every platform. Throws DbError naming the file when it is
// missing or not a valid report.
void RunReport(const QString &ReportPath, const QStringList &Parameters);

// Shows the current report in a new viewer window inside the frame, or, with DirectPrint,
// prints it at once (see printDirectly) and releases it. The rows are read before any window
// opens, so a failing query leaves nothing behind but the error.
void ShowReport(bool ShowGroupTree, const QString &Caption, bool DirectPrint);

} // namespace hk::reports
