#include "tst_accessibility.h"

#include "charging/frmLinenCharge.h"
#include "mainwindow/MDIHousekeeping.h"
#include "mainwindow/Polling.h"
#include "mainwindow/PulseButton.h"
#include "patients/frmList.h"
#include "startup/clsCurrentUser.h"
#include "startup/frmLogin.h"
#include "support/TestProgram.h"
#include "support/ScreenDrivers.h"
#include "support/UserPath.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

using namespace hk;

namespace {

// Widgets that take no focus of their own: the line edit inside a spin or combo box, whose box
// carries the name.
bool partOfAnother(const QWidget *w)
{
    return w->focusProxy() || qobject_cast<const QAbstractSpinBox *>(w->parentWidget()) ||
           qobject_cast<const QComboBox *>(w->parentWidget());
}

bool emptyColumn(const QAbstractItemModel &model, int column)
{
    for (int row = 0; row < model.rowCount(); ++row)
        if (!model.index(row, column).data().toString().trimmed().isEmpty())
            return false;
    return true;
}

QString describe(const QWidget *w)
{
    return QStringLiteral("%1 %2 (%3)").arg(w->window()->objectName(), w->objectName(),
                                            QString::fromLatin1(w->metaObject()->className()));
}

// What a screen reader cannot name on `screen`: each control a user can reach by the keyboard
// without a name, and each grid without its column headings.
QStringList unnamed(QWidget *screen)
{
    QStringList missing;
    QHash<QString, QString> fieldNames;
    const QList<QWidget *> widgets = screen->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (!w->isVisibleTo(screen) || !(w->focusPolicy() & Qt::TabFocus) || partOfAnother(w))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
        if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
            missing << describe(w);
        // Two boxes of one window read aloud alike cannot be told apart.
        const QString name = face ? face->text(QAccessible::Name).trimmed() : QString();
        if (face && !name.isEmpty() && face->role() == QAccessible::EditableText) {
            if (fieldNames.contains(name))
                missing << describe(w) + QStringLiteral(" is named \"%1\" as %2 is").arg(name, fieldNames.value(name));
            fieldNames.insert(name, w->objectName());
        }
        // A table tells its column headings through its model's header; the grey row-head
        // columns of a grid, the hidden ones and the ones with nothing in them carry none.
        const auto *view = qobject_cast<QTableView *>(w);
        if (!view || !face || !face->tableInterface() || !view->model())
            continue;
        const auto *grid = qobject_cast<const ui::Grid *>(view);
        for (int column = grid ? grid->fixedCols() : 0; column < view->model()->columnCount(); ++column)
            if (!view->isColumnHidden(column) && view->columnWidth(column) > 0 && !emptyColumn(*view->model(), column) &&
                view->model()->headerData(column, Qt::Horizontal).toString().trimmed().isEmpty())
                missing << describe(w) + QStringLiteral(" column %1 without a heading").arg(column);
    }
    return missing;
}

// The controls of `screen` that Tab never reaches from its first one.
QStringList unreachable(QWidget *screen)
{
    QList<QWidget *> controls;
    for (QWidget *w : screen->findChildren<QWidget *>())
        if (w->isVisibleTo(screen) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !partOfAnother(w))
            controls << w;
    if (controls.isEmpty())
        return {};
    screen->activateWindow();
    QApplication::setActiveWindow(screen->window());
    controls.first()->setFocus(Qt::TabFocusReason);
    QList<QWidget *> visited;
    for (int i = 0; i < 2 * controls.size() + 2; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            break;
        visited << focus;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QStringList missing;
    for (QWidget *w : controls) {
        if (visited.contains(w) || visited.contains(w->focusProxy()))
            continue;
        // Tab reaches one choice of a group of radio buttons, the arrow keys the others.
        const auto *radio = qobject_cast<const QRadioButton *>(w);
        const auto sameGroup = [&](QWidget *v) {
            return qobject_cast<QRadioButton *>(v) && v->parentWidget() == w->parentWidget();
        };
        if (radio && radio->autoExclusive() && std::any_of(visited.cbegin(), visited.cend(), sameGroup))
            continue;
        missing << describe(w) + QStringLiteral(" is not reached by Tab");
    }
    return missing;
}

// The window a command opened that was not there before it.
QWidget *newWindow(const QList<QWidget *> &before, QMdiArea *area)
{
    for (QMdiSubWindow *sub : area->subWindowList())
        if (!before.contains(sub->widget()))
            return sub->widget();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !before.contains(w))
            return w;
    return nullptr;
}

QList<QWidget *> openWindows(QMdiArea *area)
{
    QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QMdiSubWindow *sub : area->subWindowList())
        windows << sub->widget();
    return windows;
}

} // namespace

void TestAccessibility::everyControlOfAScreenHasAName_data()
{
    QTest::addColumn<QString>("command");
    for (const char *command :
         {"mnuChargeLinen", "mnuDischargeNotice", "btnNursePendingRequests", "mnuCancellation", "mnuReprintChargeSlip",
          "mnuRecentAdmission", "mnuCloseRoom", "mnuRoomsForOccupancy", "mnuRoomAvailability", "mnuRoomStatus",
          "mnuActivateDefectiveRoom", "mnuUpdateRoomStatus", "mnuRoomLog", "mnuRoomTurnaround", "mnuRoomCheckList",
          "mnuHousekeepers", "mnuRoomForCleaning", "mnuUserSettings", "mnuUserUpdates", "mnuRptRoomsCleaned",
          "mnuRptIncome", "mnuSearchRoom", "btnPatientSearch"})
        QTest::newRow(command) << QString::fromLatin1(command);
}

void TestAccessibility::everyControlOfAScreenHasAName()
{
    QFETCH(QString, command);
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    mainwindow::MDIHousekeeping frame;
    p.values().mdiArea = frame.mdiArea();
    frame.Load();
    // Wide enough for the whole tool bar, the nurse button at its end included.
    frame.resize(1600, 1000);
    frame.show();
    auto *action = frame.findChild<QAction *>(command);
    QVERIFY2(action || command == QLatin1String("btnNursePendingRequests"), qPrintable(command));

    QStringList missing;
    bool opened = false;
    // Each screen that opens modally is read while it is open, then closed; the supervisors'
    // gate is read, then answered. The poll dies with the frame, so it never answers another
    // case's dialog.
    auto *poll = new QTimer(&frame);
    QList<QWidget *> seen;
    QObject::connect(poll, &QTimer::timeout, [&] {
        QWidget *screen = QApplication::activeModalWidget();
        if (!screen || seen.contains(screen))
            return;
        seen << screen;
        opened = true;
        missing << unnamed(screen) << unreachable(screen);
        if (auto *gate = screen->findChild<QLineEdit *>(QStringLiteral("txtPassword")); gate && seen.size() == 1) {
            QTest::keyClicks(gate, QStringLiteral("1234"));
            QTest::keyClick(gate, Qt::Key_Return);
            return;
        }
        screen->close();
    });
    poll->start(5);
    const QList<QWidget *> before = openWindows(frame.mdiArea());
    if (action) {
        action->trigger();
    } else {
        // The button shows once the pending-requests poll has found a request.
        frame.polling().PendingRequests();
        QTRY_VERIFY(frame.btnNursePendingRequests->isVisible());
        QTest::mouseClick(frame.btnNursePendingRequests, Qt::LeftButton);
    }
    if (!opened) {
        QWidget *screen = newWindow(before, frame.mdiArea());
        QVERIFY2(screen, qPrintable(command + QStringLiteral(" opened no screen; boxes: ") + boxes.texts().join('|')));
        missing = unnamed(screen) + unreachable(screen);
        screen->close();
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("\n"))));
}

void TestAccessibility::everyDialogAScreenOpensIsNamed_data()
{
    QTest::addColumn<QString>("command");
    // The dialog each walk must reach, besides the screen the command opens.
    QTest::addColumn<QStringList>("reached");
    QTest::newRow("discharge notice, clearance, sign-off")
        << "Patients with Discharge Notice" << QStringList{"frmClearPatient", "frmTransaction_UserValidation"};
    QTest::newRow("rooms for cleaning, cleaning update, housekeepers, sign-off")
        << "Room for Cleaning" << QStringList{"frmUpdateRoom", "frmLoad_HouseKeepers", "frmTransaction_UserValidation"};
    QTest::newRow("slip, patient search, item picker")
        << "Charge Linen" << QStringList{"frmPatientSearch", "frmItemList"};
    QTest::newRow("room search") << "Search Room" << QStringList{"frmRoomSearch"};
    QTest::newRow("rooms cleaned date prompt") << "Rooms Cleaned" << QStringList{"frmReportDate"};
    QTest::newRow("income date prompt") << "Income Report" << QStringList{"frmDateEntry"};
    QTest::newRow("supervisor gate") << "User Settings" << QStringList{"frmSupervisorCheck", "frmUserSettings"};
}

void TestAccessibility::everyDialogAScreenOpensIsNamed()
{
    QFETCH(QString, command);
    QFETCH(QStringList, reached);
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    mainwindow::MDIHousekeeping frame;
    p.values().mdiArea = frame.mdiArea();
    frame.Load();
    test::UserPath user(frame);

    QStringList missing;
    QStringList walked;
    // A dialog gone is forgotten: the next one may be built where it stood.
    QList<QPointer<QWidget>> seen;
    // Each dialog is read as it opens; then the user goes on to the dialog it opens in turn (inside
    // this call, which waits while that one is open), and finally it is closed.
    const auto goOn = [&](QWidget *screen) {
        const QString name = screen->objectName();
        if (name == QLatin1String("frmDischargeNotice") && !walked.contains("frmClearPatient")) {
            auto *list = screen->findChild<QTreeWidget *>(QStringLiteral("lvwRequest"));
            list->setCurrentItem(list->topLevelItem(0));
            test::press("Select", screen);
        } else if (name == QLatin1String("frmClearPatient")) {
            test::press("Save", screen);
        } else if (name == QLatin1String("frmRoomsforCleaning")) {
            test::clickGridRow(screen->findChild<ui::Grid *>(QStringLiteral("flgRoomsGrid")), 1);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (name == QLatin1String("frmLoad_HouseKeepers")) {
            auto *housekeepers = screen->findChild<ui::Grid *>(QStringLiteral("grdHousekeepers"));
            test::clickGridRow(housekeepers, 1);
            QTest::keyClick(housekeepers, Qt::Key_Return);
        } else if (name == QLatin1String("frmUpdateRoom")) {
            test::press("...", screen);
            auto *shift = screen->findChild<QComboBox *>(QStringLiteral("cboShift"));
            shift->setFocus(Qt::TabFocusReason);
            QTest::keyClick(shift, Qt::Key_Down);
            test::clickRadio(screen->findChild<QRadioButton *>(QStringLiteral("optStatus_0")));
            test::press("Save", screen);
        } else if (auto *gate = screen->findChild<QLineEdit *>(QStringLiteral("txtPassword"));
                   gate && name != QLatin1String("frmTransaction_UserValidation")) {
            test::click(gate);
            test::type(QStringLiteral("1234"));
            test::key(Qt::Key_Return);
        }
        if (screen->isVisible())
            screen->close();
    };
    auto *poll = new QTimer(&frame);
    QObject::connect(poll, &QTimer::timeout, [&] {
        QWidget *screen = QApplication::activeModalWidget();
        if (!screen || seen.contains(screen))
            return;
        seen << screen;
        walked << screen->objectName();
        missing << unnamed(screen) << unreachable(screen);
        // The user goes on from a turn of its own: a timer does not fire again while its own
        // call waits for the dialog it opened, so this poll keeps reading the next one.
        QTimer::singleShot(0, screen, [&goOn, screen] { goOn(screen); });
    });
    poll->start(5);
    if (command == QLatin1String("Charge Linen")) {
        // The slip charges the patient the user picked in the patient list.
        user.command("Patient Search");
        auto *list = qobject_cast<patients::frmList *>(frame.mdiArea()->activeSubWindow()->widget());
        QVERIFY(list);
        test::clickGridRow(list->grdPatient, 1, 2);
        QVERIFY(!frame.pickedAdmission().isEmpty());
    }
    const QList<QWidget *> before = openWindows(frame.mdiArea());
    user.command(command);
    if (QWidget *slip = newWindow(before, frame.mdiArea()); slip && !seen.contains(slip)) {
        // A screen of its own beside the frame: its name search and its item picker.
        walked << slip->objectName();
        missing << unnamed(slip) << unreachable(slip);
        test::showActive(slip);
        test::click(slip->findChild<QLineEdit *>(QStringLiteral("txtName")));
        test::type(QStringLiteral("DELA"));
        test::key(Qt::Key_Return);
        // Back on the slip once the search has closed, in the first line's code.
        test::showActive(slip);
        test::clickGridRow(slip->findChild<ui::Grid *>(QStringLiteral("flgQuery")), 1, charging::frmLinenCharge::Code);
        test::type(QStringLiteral("B"));
        test::key(Qt::Key_Return);
        slip->close();
    }
    for (const QString &dialog : reached)
        QVERIFY2(walked.contains(dialog), qPrintable(dialog + QStringLiteral(" was not reached; walked ") + walked.join(' ')
                                                     + QStringLiteral("; boxes: ") + boxes.texts().join('|')));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("\n"))));
}

void TestAccessibility::logInWindowIsNamed()
{
    test::TestProgram p;
    startup::frmLogin login(*p.values().CurrentUser);
    login.show();
    const QStringList missing = unnamed(&login);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("\n"))));
}
