#pragma once

#include <QLoggingCategory>

class QWidget;

namespace hk::ui {

// Start-up milestones, off unless asked for: QT_LOGGING_RULES="hk.startup.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcStartup)

// Logs "<what> shown" to lcStartup once `window` is first on the screen (its first exposure),
// so that a measurement from outside reads when a window appeared.
void logWhenShown(QWidget *window, const QString &what);

} // namespace hk::ui
