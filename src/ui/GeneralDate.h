#pragma once

#include <QString>

namespace hk::ui {

// A moment read from the database ("2026-12-10 17:52:00") in the workstation's general form:
// short date and long time, the time left out at midnight. Empty stays empty; text that is no
// moment shows as it is.
QString generalDateTime(const QString &moment);

} // namespace hk::ui
