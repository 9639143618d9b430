#pragma once

#include <QString>
#include <QStringList>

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

// Opens the menu titled `menu` as the user does, reads what it shows and closes it again: each
// visible command by its caption (without "&" marks or the keys named after it), "[x] " before
// a checked one, "-" for a separator.
QStringList menuEntries(mainwindow::MDIHousekeeping &frame, const QString &menu);

// Clicks the tool-bar button of `button`; false, having clicked nothing, when it is hidden or
// disabled.
bool clickToolButton(mainwindow::MDIHousekeeping &frame, QAction *button);

// Clicks `field` and types `text` into whatever widget has the focus then, as a user's keys go;
// false when the click did not give `field` the focus.
bool typeInto(QWidget *field, const QString &text);

} // namespace hk::test
