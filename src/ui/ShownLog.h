#pragma once

#include <QLoggingCategory>

#include <functional>

class QWidget;

namespace hk::ui {

// Start-up milestones, off unless asked for: QT_LOGGING_RULES="hk.startup.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcStartup)

// Logs "<what> shown" to lcStartup once `window` is first on the screen (its first exposure),
// so that a measurement from outside reads when a window appeared.
void logWhenShown(QWidget *window, const QString &what);

// Runs `action` once `window` is first on the screen, after its first picture: work that the
// user need not wait for before seeing the window.
void whenShown(QWidget *window, std::function<void()> action);

} // namespace hk::ui
