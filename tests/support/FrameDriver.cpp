/*
 * Drives the frame's menus, tool bars and text fields with real mouse clicks and key presses
 * through QTest, so a hidden or disabled command stays out of reach, as it would for a user.
 * Captions are compared after the "&" mnemonic marks are removed.
 */
#include "FrameDriver.h"

#include "mainwindow/MDIHousekeeping.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

namespace hk::test {

namespace {

QString withoutMarks(QString text) { return text.remove(QLatin1Char('&')); }

} // namespace

// The loop does not stop early, so if titles repeat, the last matching one is used. The function
// returns false when the click did not open the popup. A command that is found but hidden or
// disabled ends the search, and the popup is closed without a click.
bool clickMenuCommand(mainwindow::MDIHousekeeping &frame, const QString &menu, const QString &command)
{
    QMenuBar *bar = frame.menuBar();
    QAction *title = nullptr;
    for (QAction *a : bar->actions())
        if (a->menu() && withoutMarks(a->text()) == menu)
            title = a;
    if (!title || !title->isVisible() || !title->isEnabled())
        return false;
    QMenu *popup = title->menu();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    if (!popup->isVisible())
        return false;
    for (QAction *a : popup->actions()) {
        if (withoutMarks(a->text()) != command)
            continue;
        if (!a->isVisible() || !a->isEnabled())
            break;
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(a).center());
        return true;
    }
    popup->close();
    return false;
}

// Uses the first matching title. Text after a tab is dropped, so a checked "&Save\tCtrl+S" reads
// "[x] Save". An unknown title gives an empty list.
QStringList menuEntries(mainwindow::MDIHousekeeping &frame, const QString &menu)
{
    QMenuBar *bar = frame.menuBar();
    for (QAction *title : bar->actions()) {
        if (!title->menu() || withoutMarks(title->text()) != menu)
            continue;
        QMenu *popup = title->menu();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        QStringList shown;
        for (const QAction *a : popup->actions()) {
            if (!a->isVisible())
                continue;
            if (a->isSeparator())
                shown << QStringLiteral("-");
            else
                shown << (a->isChecked() ? QStringLiteral("[x] ") : QString()) + withoutMarks(a->text().section(QLatin1Char('\t'), 0, 0));
        }
        popup->close();
        return shown;
    }
    return {};
}

// The first tool bar that holds a widget for the action decides the result; if none does, the
// result is false.
bool clickToolButton(mainwindow::MDIHousekeeping &frame, QAction *button)
{
    for (QToolBar *bar : frame.findChildren<QToolBar *>()) {
        QWidget *widget = bar->widgetForAction(button);
        if (!widget)
            continue;
        if (!widget->isVisible() || !widget->isEnabled())
            return false;
        QTest::mouseClick(widget, Qt::LeftButton);
        return true;
    }
    return false;
}

bool typeInto(QWidget *field, const QString &text)
{
    // A multi-line box takes the click on its viewport.
    auto *area = qobject_cast<QAbstractScrollArea *>(field);
    QWidget *target = area ? area->viewport() : field;
    // Clicks at most 8 pixels in from the left edge, at half the height, so that the click lands
    // inside even a narrow field.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(qMin(8, target->width() / 2), target->height() / 2));
    if (QApplication::focusWidget() != field)
        return false;
    QTest::keyClicks(QApplication::focusWidget(), text);
    return true;
}

} // namespace hk::test
