/*
 * Input helpers shared by the screen tests, built on synthetic clicks and key events, along with
 * the exact statement texts that screens send for HK001 and a lookup of the newest report viewer.
 */
#include "ScreenDrivers.h"

#include "reports/frmReportViewer.h"
#include "startup/Program.h"
#include "ui/TreeNodes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeWidget>

namespace hk::test {

void clickRadio(QAbstractButton *button)
{
    // The click lands 6 pixels from the left edge, on the indicator rather than on the stretched
    // caption.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void clickNode(QTreeWidget *tree, const QString &key)
{
    // A missing node fails the test; expandAll runs first so that a node under a collapsed parent
    // has an on-screen rectangle to click.
    QTreeWidgetItem *node = ui::TreeNodes::of(tree)->find(key);
    QVERIFY2(node, qPrintable(key));
    tree->expandAll();
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

void typeText(QWidget *field, const QString &text)
{
    // Sends Qt::Key_unknown with the character as text, so characters that have no key code still
    // arrive as typed text.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QString signOffStatement()
{
    // The access code appears as the mask, as it does in traced statements.
    return QStringLiteral("Housekeeping..sp_Check_User_Department_Access 'HK001','********'");
}

QString roomCheckStatement(const QString &room)
{
    return QStringLiteral("select RoomID from Build_File..tbCoRoom where RoomID = '%1'").arg(room);
}

QString storedStatusStatement(const QString &room)
{
    return QStringLiteral("SELECT RoomID,ISNULL(Status,'') Status FROM BUILD_FILE..tbCoRoom where RoomID = '%1'").arg(room);
}

// The room fills %1 twice; a single multi-argument arg() replaces all markers in one pass, so a
// room text containing "%2" is not replaced again.
QString statusLogStatement(const QString &room, const QString &from, const QString &to)
{
    return QStringLiteral("HOUSEKEEPING..sp_HouseKeeping_UpdateLogfile '%1','HK001','Updated Status for Room : %1 : from "
                          "%2 to %3','Housekeeping','1.0.0'")
        .arg(room, from, to);
}

// Searches the MDI area in creation order, keeping the last viewer found as the newest. Only when
// the area holds none are visible top-level viewers searched.
std::shared_ptr<reports::Report> shownReport()
{
    reports::frmReportViewer *newest = nullptr;
    if (QMdiArea *area = startup::program().mdiArea) {
        const QList<QMdiSubWindow *> windows = area->subWindowList(QMdiArea::CreationOrder);
        for (QMdiSubWindow *window : windows)
            if (auto *viewer = qobject_cast<reports::frmReportViewer *>(window->widget()))
                newest = viewer;
    }
    if (!newest)
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *viewer = qobject_cast<reports::frmReportViewer *>(w); viewer && viewer->isVisible())
                newest = viewer;
    return newest ? newest->report() : nullptr;
}

} // namespace hk::test
