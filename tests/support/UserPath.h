#pragma once

#include <QApplication>
#include <QString>

#include <functional>

class QAbstractButton;
class QWidget;

namespace hk::mainwindow {
class MDIHousekeeping;
}

namespace hk::ui {
class Grid;
}

// Drives the program the way a user goes: screens open by the frame's commands, and the test
// acts only through clicks on visible widgets and keys sent to the widget that has the focus.
// Message boxes and the sign-off are answered through their seams (MsgBoxScript,
// answerSignOff); a modal screen is worked on inside whenModal().
namespace hk::test {

class UserPath
{
public:
    explicit UserPath(mainwindow::MDIHousekeeping &frame);

    // The frame's command with this caption ("&" left out): its tool-bar button is clicked,
    // else its menu command is chosen. Fails when it is hidden or disabled.
    void command(const QString &caption);
    // Whether the frame's command with this caption can be used now.
    bool canUse(const QString &caption) const;

    mainwindow::MDIHousekeeping &frame() { return m_frame; }

private:
    mainwindow::MDIHousekeeping &m_frame;
};

// Shows a window and makes it the one the user works in.
void showActive(QWidget *window);

// The window the user works in: the modal dialog on top, else the active window.
QWidget *activeWindow();
// The screen of that type the user works in, or null.
template <typename Screen>
Screen *screen()
{
    QApplication::processEvents();
    if (auto *active = qobject_cast<Screen *>(activeWindow()))
        return active;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *shown = qobject_cast<Screen *>(window); shown && shown->isVisible())
            return shown;
    return nullptr;
}

// Runs `steps` on the next modal window that opens, while the command that opened it waits.
void whenModal(std::function<void(QWidget *)> steps);

// Clicks the visible, enabled button with this caption ("&" left out) in `window`, by default
// the window the user works in.
void press(const QString &caption, QWidget *window = nullptr);
// The visible button with this caption, or null.
QAbstractButton *button(const QString &caption, QWidget *window = nullptr);

// Clicks the grid's data row `row` (1 up) at column `col` where it shows on the screen.
void clickGridRow(ui::Grid *grid, int row, int col = 1);

// Clicks a widget in its middle, as a user gives it the focus.
void click(QWidget *widget);

// Types into whatever has the focus, key by key, and presses a key there.
void type(const QString &text);
void key(int key);

} // namespace hk::test
