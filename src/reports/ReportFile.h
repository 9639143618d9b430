#pragma once

#include "ReportDefinition.h"

#include <QString>

namespace hk::reports {

// Reads and checks a report file. A missing, unreadable or invalid file throws DbError with a
// description that names the file, so that the caller's error box tells the user which one.
ReportDefinition readReportFile(const QString &path);

} // namespace hk::reports
