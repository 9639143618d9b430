#pragma once

#include <QString>

class QAction;
class QWidget;

namespace hk::mainwindow {
class MDIHousekeeping;
}

// Drivers that use the frame window as a user does: through its menus and tool bar.
namespace hk::test {

// Opens the menu titled `menu` on the frame's menu bar and clicks its command `command` (both
// without their "&" marks). Returns false, having clicked nothing, when the command is hidden
// or disabled. The frame must be shown.
bool clickMenuCommand(mainwindow::MDIHousekeeping &frame, const QString &menu, const QString &command);

// Clicks the tool-bar button of `button`; false, having clicked nothing, when it is hidden or
// disabled.
bool clickToolButton(mainwindow::MDIHousekeeping &frame, QAction *button);

// Clicks `field` and types `text` into whatever widget has the focus then, as a user's keys go;
// false when the click did not give `field` the focus.
bool typeInto(QWidget *field, const QString &text);

} // namespace hk::test
