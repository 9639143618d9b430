#pragma once

#include <QString>

namespace hk::startup {

// The folder that holds the report files (and their "Reports" subfolder): the executable's own
// folder when the files lie beside it, as in a build tree; otherwise the installed data folder
// found relative to the executable (bin/../share/housekeeping), so that a moved installation
// still finds its files. Falls back to the executable's folder, where a missing report is then
// reported by name.
QString ProgramFolder(const QString &executableFolder);

} // namespace hk::startup
