#include "UserPath.h"

#include "GridActions.h"
#include "ScreenDrivers.h"
#include "TestProgram.h"

#include "mainwindow/MDIHousekeeping.h"
#include "ui/Grid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace hk::test {

namespace {

QString plain(QString caption) { return caption.remove(QLatin1Char('&')).trimmed(); }

QToolButton *toolButton(const mainwindow::MDIHousekeeping &frame, const QString &caption)
{
    for (QToolButton *b : frame.findChildren<QToolButton *>()) {
        const QString text = b->defaultAction() ? b->defaultAction()->text() : b->text();
        if (plain(text) == caption && b->isVisible())
            return b;
    }
    return nullptr;
}

// The command of that caption in a menu bar or menu, or in a menu under it.
QAction *menuCommand(const QWidget *menu, const QString &caption)
{
    for (QAction *a : menu->actions()) {
        if (a->menu()) {
            if (QAction *inner = menuCommand(a->menu(), caption))
                return inner;
        } else if (plain(a->text()) == caption) {
            return a;
        }
    }
    return nullptr;
}

} // namespace

UserPath::UserPath(mainwindow::MDIHousekeeping &frame) : m_frame(frame)
{
    // A frame as big as a workstation's screen shows every tool-bar button.
    m_frame.resize(m_frame.size().expandedTo(QSize(1280, 900)));
    showActive(&m_frame);
}

bool UserPath::canUse(const QString &caption) const
{
    QApplication::processEvents();
    if (QToolButton *b = toolButton(m_frame, caption))
        return b->isEnabled();
    const QAction *a = menuCommand(m_frame.menuBar(), caption);
    return a && a->isVisible() && a->isEnabled();
}

void UserPath::command(const QString &caption)
{
    // The tool bar lays out a button it was told to show on its next turn of the event loop.
    QApplication::processEvents();
    if (QToolButton *b = toolButton(m_frame, caption)) {
        QVERIFY2(b->isEnabled(), qPrintable(caption + " is disabled"));
        QTest::mouseClick(b, Qt::LeftButton);
        return;
    }
    QAction *a = menuCommand(m_frame.menuBar(), caption);
    QVERIFY2(a, qPrintable("no command " + caption));
    QVERIFY2(a->isVisible() && a->isEnabled(), qPrintable(caption + " cannot be chosen"));
    a->trigger();
}

void showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

QWidget *activeWindow()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void whenModal(std::function<void(QWidget *)> steps)
{
    onNextModal([steps = std::move(steps)](QWidget *window) {
        QPointer<QWidget> shown(window);
        // The user works in the modal window on top. A window beneath whose activation was still
        // on its way may take it over once more: the modal window is made active again.
        const auto onTop = [window] {
            if (!window->isActiveWindow())
                window->activateWindow();
            return QTest::qWaitForWindowActive(window);
        };
        if (onTop() && (QApplication::processEvents(), onTop()))
            steps(window);
        // Steps that failed half-way leave the window open: Esc closes it, so the command
        // that opened it returns and the test can report.
        if (shown && shown->isVisible() && QApplication::activeModalWidget() == shown)
            QTest::keyClick(shown, Qt::Key_Escape);
    });
}

QAbstractButton *button(const QString &caption, QWidget *window)
{
    if (!window)
        window = activeWindow();
    if (!window)
        return nullptr;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (plain(b->text()) == caption && b->isVisible())
            return b;
    return nullptr;
}

void press(const QString &caption, QWidget *window)
{
    QAbstractButton *b = button(caption, window);
    QVERIFY2(b, qPrintable("no button " + caption));
    QVERIFY2(b->isEnabled(), qPrintable(caption + " is disabled"));
    QTest::mouseClick(b, Qt::LeftButton);
}

void clickGridRow(ui::Grid *grid, int row, int col)
{
    QVERIFY(grid->isVisible());
    clickRow(grid, row, col);
}

void click(QWidget *widget)
{
    QVERIFY(widget->isVisible());
    QTest::mouseClick(widget, Qt::LeftButton);
}

void type(const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus, "nothing has the focus");
    typeText(focus, text);
}

void key(int key)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus, "nothing has the focus");
    QTest::keyClick(focus, Qt::Key(key));
}

} // namespace hk::test
