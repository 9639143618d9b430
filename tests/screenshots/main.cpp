// Takes the README's pictures of the main screens from the program on a fresh demo hospital:
// hk-screenshots <folder>. Run it offscreen (QT_QPA_PLATFORM=offscreen) or under Xvfb.

#include "charging/frmLinenCharge.h"
#include "mainwindow/MDIHousekeeping.h"
#include "mainwindow/Polling.h"
#include "mainwindow/PulseButton.h"
#include "patients/frmClearPatient.h"
#include "patients/frmCommunication.h"
#include "patients/frmDischargeNotice.h"
#include "rooms/frmRoomLog.h"
#include "rooms/frmRoomTimeline.h"
#include "rooms/frmRoomStatus.h"
#include "support/GridActions.h"
#include "support/TestProgram.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"
#include "ui/DateField.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>

using namespace hk;

namespace {

// The folder every picture is written to; main sets it before the first save.
QDir out;

void save(QWidget *w, const QString &name)
{
    // Processes events for 50 ms so layout and painting finish before the widget is grabbed.
    QTest::qWait(50);
    const QString file = out.filePath(name + QStringLiteral(".png"));
    // A picture that can't be written stops the whole run, so a partial set of pictures never
    // passes as complete.
    if (!w->grab().save(file))
        qFatal("cannot write %s", qPrintable(file));
}

// Opens a modal screen through its command and pictures it before closing it.
void modal(QAction *command, const QString &name)
{
    // The handler is registered before the command fires, so it is in place when the screen opens;
    // rejecting it is what closes the screen.
    test::onNextModal([name](QWidget *w) {
        save(w, name);
        static_cast<QDialog *>(w)->reject();
    });
    command->trigger();
}

} // namespace

// Every step runs in order on one main window. Modal screens are pictured from onNextModal
// handlers, and modeless ones are found as children or built on the stack.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Qt's test mode points the standard locations at test folders, so the run leaves the user's
    // own settings and data alone.
    QStandardPaths::setTestModeEnabled(true);
    // Fonts are laid out as at 96 DPI, so pictures come out the same size on any display.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // With no argument, the pictures go to the current folder.
    out.setPath(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    if (!out.mkpath(QStringLiteral(".")))
        qFatal("cannot make %s", qPrintable(out.path()));

    test::TestProgram program;
    program.values().programFolder = QStringLiteral(HK_REPORTS_FOLDER);
    ui::MsgBoxScript boxes;
    mainwindow::MDIHousekeeping frame;
    // Set after the frame is built, since the MDI area belongs to the frame.
    program.values().mdiArea = frame.mdiArea();
    // A fixed window size keeps every picture the same size from one run to the next.
    frame.resize(1280, 800);
    frame.show();
    // Runs the polling queries once now, so what they show is already in the first picture.
    frame.polling().Get_Communication();
    frame.polling().Get_Discharges();
    frame.polling().PendingRequests();

    frame.btnPatientSearch->trigger();
    // Maximized, the list fills the MDI area; with no active subwindow, the window is pictured as
    // it is.
    if (QMdiSubWindow *list = frame.mdiArea()->activeSubWindow())
        list->showMaximized();
    save(&frame, QStringLiteral("main-window"));
    {
        charging::frmLinenCharge slip(&frame, QStringLiteral("0500058"));
        slip.show();
        // Six entries go into the one entry field, each confirmed with Return, alternating codes
        // and numbers.
        for (const char *typed : {"BS01", "2", "PC01", "2", "TW01", "1"}) {
            QTest::keyClicks(slip.txtEnter, QLatin1String(typed));
            QTest::keyClick(slip.txtEnter, Qt::Key_Return);
        }
        save(&slip, QStringLiteral("linen-charge-slip"));
    }
    // Clears the MDI area so the next picture starts from an empty frame.
    frame.mdiArea()->closeAllSubWindows();

    frame.mnuRoomStatus->trigger();
    if (auto *board = frame.findChild<rooms::frmRoomStatus *>()) {
        save(board, QStringLiteral("room-status-board"));
        board->close();
    }

    // Each nested handler is registered before the click that opens the next modal screen:
    // notices, then clearance, then the screen after Ignore, which is only rejected.
    test::onNextModal([](QWidget *w) {
        auto *list = static_cast<patients::frmDischargeNotice *>(w);
        save(list, QStringLiteral("discharge-notices"));
        // Picks the first notice so that Select has a row to act on.
        list->lvwRequest->setCurrentItem(list->lvwRequest->topLevelItem(0));
        test::onNextModal([list](QWidget *clearance) {
            save(clearance, QStringLiteral("discharge-clearance"));
            test::onNextModal([](QWidget *again) { static_cast<QDialog *>(again)->reject(); });
            static_cast<patients::frmClearPatient *>(clearance)->cmdIgnore->click();
        });
        list->cmdSelect->click();
    });
    frame.mnuDischargeNotice->trigger();

    test::onNextModal([](QWidget *w) {
        auto *log = static_cast<rooms::frmRoomLog *>(w);
        QTest::keyClicks(log->txtRoom, QStringLiteral("201"));
        QTest::keyClick(log->txtRoom, Qt::Key_Return);
        // Moves the start date 45 days before today before viewing, so the log covers that span.
        log->StartDate->setDate(QDate::currentDate().addDays(-45));
        log->cmdView->click();
        save(log, QStringLiteral("room-log"));
        log->reject();
    });
    frame.mnuRoomLog->trigger();
    {
        rooms::frmRoomTimeline timeline(QStringLiteral("202"), &frame);
        timeline.show();
        save(&timeline, QStringLiteral("room-timeline"));
    }
    modal(frame.mnuRoomTurnaround, QStringLiteral("station-turnaround"));
    modal(frame.mnuCancellation, QStringLiteral("charge-cancellation"));
    modal(frame.mnuRecentAdmission, QStringLiteral("recent-admissions"));
    modal(frame.mnuHousekeepers, QStringLiteral("housekeepers"));
    // The user settings sit behind a code prompt; 1234 is the code of the demo data's supervisor
    // row in the cipher tests.
    test::onNextModal([](QWidget *gate) {
        QTest::keyClicks(gate->findChild<QLineEdit *>(), QStringLiteral("1234"));
        test::onNextModal([](QWidget *w) {
            // The screen opens with nobody picked; the picture shows a clerk's rights, picked.
            auto *employees = w->findChild<ui::Grid *>(QStringLiteral("grdEmployee"));
            // Row 0 is the heading, so the search starts at 1; with no grid found, the picture is
            // taken unselected.
            for (int row = 1; employees && row < employees->rows(); ++row)
                if (employees->textMatrix(row, 1).trimmed() == QLatin1String("HK002"))
                    test::clickRow(employees, row);
            save(w, QStringLiteral("user-settings"));
            static_cast<QDialog *>(w)->reject();
        });
        QTest::keyClick(gate->findChild<QLineEdit *>(), Qt::Key_Return);
    });
    frame.mnuUserSettings->trigger();

    frame.btnNursePendingRequests->click();
    if (auto *requests = frame.findChild<patients::frmCommunication *>())
        save(requests, QStringLiteral("nurse-requests"));
    // Returns without starting the event loop, since every picture is already written.
    return 0;
}
