#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace hk::reports {

class Report;

// Opens the report file `ReportPath`, gives it the hospital's name and address, logs it on
// to the program's connection and gives its parameter fields the values of `Parameters` in
// order: values beyond the last field are not used, fields beyond the last value stay empty.
// The path is the program's folder followed by "\Reports\X.rpt" or "\X.rpt"; backslashes
// are taken as folder separators on every platform. Throws DbError naming the file when it is
// missing or not a valid report.
std::shared_ptr<Report> RunReport(const QString &ReportPath, const QStringList &Parameters);

// Shows `report` in a new viewer window inside the frame, which keeps it while it is open, or,
// with DirectPrint, prints it at once (see printDirectly). The rows are read before any window
// opens, so a failing query leaves nothing behind but the error.
void ShowReport(const std::shared_ptr<Report> &report, bool ShowGroupTree, const QString &Caption, bool DirectPrint);

} // namespace hk::reports
