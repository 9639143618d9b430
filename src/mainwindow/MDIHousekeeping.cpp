/*
 * Builds the program's main MDI frame: its menus, toolbar, status panels, minute clock and a
 * Window menu that lists the child windows, and wires each command to a routine. Screen commands
 * find their routine at click time in two maps, one filled by setOpener and one by setGatedOpener,
 * so a command without an entry does nothing. Load needs a signed-in current user: it reads the
 * user's code and name, starts the polls, and applies the rights row through UserSettings, which
 * also runs again before each toolbar click. Most handlers run inside ui::unguarded, and the clock
 * re-arms itself once a minute.
 */
#include "MDIHousekeeping.h"

#include "AccessRights.h"
#include "Polling.h"
#include "PulseButton.h"
#include "Screens.h"

#include "startup/Module1.h"
#include "startup/Program.h"
#include "startup/Services.h"
#include "startup/UserRights.h"
#include "startup/clsCurrentUser.h"
#include "startup/clsPatientSearch.h"
#include "db/Connection.h"
#include "patients/frmList.h"
#include "reports/ReportMenu.h"
#include "reports/ReportRunner.h"
#include "reports/Report.h"
#include "ui/BusyIndicator.h"
#include "ui/Colour.h"
#include "ui/GuardedProcedure.h"
#include "ui/MsgBox.h"
#include "ui/StatusLine.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace hk::mainwindow {

using startup::program;

namespace {

// The object name is what applyRights and findChild look the command up by; an empty key sequence
// leaves the action without a shortcut.
QAction *command(QMenu *menu, const QString &name, const QString &text, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(text);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

} // namespace

MDIHousekeeping::MDIHousekeeping(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIHousekeeping"));
    setWindowTitle(QStringLiteral("Housekeeping Section"));
    m_mdi = new QMdiArea(this);
    m_mdi->setBackground(ui::Colour::fromBgr(0x009C6110));
    setCentralWidget(m_mdi);
    m_windowList = new QActionGroup(this);
    // The area must exist before the menus, since the Window menu connects its commands to it.
    buildMenus();
    buildToolBar();
    buildStatusBar();
    // A statement that keeps the window waiting says so, whichever screen sent it.
    if (program().CurrentUser && program().CurrentUser->hasConnection())
        m_busy = new ui::BusyIndicator(program().connection(), statusBar());
    m_polling = new Polling(*this);
    // The clock shows minutes: it wakes when the minute turns rather than every 10 ms, which
    // alone cost half a percent of a core while the program idles all day.
    attachScreens(*this);
    m_clock = new QTimer(this);
    m_clock->setSingleShot(true);
    m_clock->setTimerType(Qt::PreciseTimer);
    connect(m_clock, &QTimer::timeout, this, &MDIHousekeeping::tickClock);
    // A command's word in passing stays a few seconds on the first panel, empty otherwise.
    m_statusText = new QTimer(this);
    m_statusText->setSingleShot(true);
    m_statusText->setInterval(6000);
    // panelMessage was made by buildStatusBar above; connecting to it any earlier would use a null
    // label.
    connect(m_statusText, &QTimer::timeout, panelMessage, &QLabel::clear);
    // Text sent through the status line goes to showStatusText, which restarts the six-second
    // clearing timer.
    m_statusLine = std::make_unique<ui::StatusLine>([this](const QString &text) { showStatusText(text); });
}

MDIHousekeeping::~MDIHousekeeping() = default;

void MDIHousekeeping::buildMenus()
{
    // Every menu opens by its Alt letter; the captions read as the system has them.
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuSearchRoom = command(mnuFile, "mnuSearchRoom", "Search Room", QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuChargeLinen = command(mnuFile, "mnuChargeLinen", "Charge Linen", QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuCloseRoom = command(mnuFile, "mnuCloseRoom", "Close Room / For Cleaning");
    mnuRoomsForOccupancy = command(mnuFile, "mnuRoomsForOccupancy", "Rooms for Occupancy");
    mnuDischargeNotice = command(mnuFile, "mnuDischargeNotice", "Patients with Discharge Notice");
    mnuFile->addSeparator();

    mnuViewing = menuBar()->addMenu(QStringLiteral("&Viewing"));
    mnuRoomAvailability = command(mnuViewing, "mnuRoomAvailability", "Room Availability", QKeySequence(Qt::CTRL | Qt::Key_V));
    mnuRoomStatus = command(mnuViewing, "mnuRoomStatus", "Room Status", QKeySequence(Qt::CTRL | Qt::Key_T));
    mnuRecentAdmission = command(mnuViewing, "mnuRecentAdmission", "Recent Admission", QKeySequence(Qt::CTRL | Qt::Key_D));

    mnuFileMaintenance = menuBar()->addMenu(QStringLiteral("File &Maintenance"));
    mnuCancellation = command(mnuFileMaintenance, "mnuCancellation", "Cancellation");
    mnuReprintChargeSlip = command(mnuFileMaintenance, "mnuReprintChargeSlip", "RePrint ChargeSlip");
    mnuUpdateRoomStatus = command(mnuFileMaintenance, "mnuUpdateRoomStatus", "Update Room Status");
    mnuRoomLog = command(mnuFileMaintenance, "mnuRoomLog", "Room Log");
    mnuFileMaintenance->addSeparator();
    mnuRoomCheckList = command(mnuFileMaintenance, "mnuRoomCheckList", "Room CheckList");
    mnuHousekeepers = command(mnuFileMaintenance, "mnuHousekeepers", "Build Housekeeper Names");
    mnuUserSettings = command(mnuFileMaintenance, "mnuUserSettings", "User Settings");
    mnuUserUpdates = command(mnuFileMaintenance, "mnuUserUpdates", "User Updates");

    mnuReports = menuBar()->addMenu(QStringLiteral("&Reports"));
    mnuRptRoomsAvailability = command(mnuReports, "mnuRptRoomsAvailability", "Rooms Availability");
    mnuRptRoomsCleaned = command(mnuReports, "mnuRptRoomsCleaned", "Rooms Cleaned");
    mnuRptDefectiveRooms = command(mnuReports, "mnuRptDefectiveRooms", "Defective Rooms");
    mnuRptDischargeWithDiagnosis = command(mnuReports, "mnuRptDischargeWithDiagnosis", "Discharge with Diagnosis");
    mnuRptIncome = command(mnuReports, "mnuRptIncome", "Income Report");
    mnuReports->addSeparator();
    mnuRoomTurnaround = command(mnuReports, "mnuRoomTurnaround", "Room Turnaround by Station");

    buildWindowMenu();

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->addSeparator();
    mnuAbout = command(mnuHelp, "mnuAbout", "About");

    mnuCommunication = menuBar()->addMenu(QStringLiteral("&Communication"));
    mnuRoomForCleaning = command(mnuCommunication, "mnuRoomForCleaning", "Room for Cleaning");
    mnuActivateDefectiveRooms = command(mnuCommunication, "mnuActivateDefectiveRooms", "Activate Defective Rooms");
    mnuActivateDefectiveRooms->setVisible(false);
    mnuActivateDefectiveRooms->setEnabled(false);
    mnuActivateDefectiveRoom = command(mnuCommunication, "mnuActivateDefectiveRoom", "Activate Defective Room");

    // These two are items placed straight on the menu bar, acting as commands rather than opening
    // a menu.
    mnuRoom = menuBar()->addAction(QStringLiteral("R&oom"));
    mnuRoom->setObjectName(QStringLiteral("mnuRoom"));
    // Starts hidden and disabled; PatientSearch hands this action to each patient list it opens.
    mnuViewRoomAll = menuBar()->addAction(QStringLiteral("&Show ALL Room"));
    mnuViewRoomAll->setObjectName(QStringLiteral("mnuViewRoomAll"));
    mnuViewRoomAll->setCheckable(true);
    mnuViewRoomAll->setVisible(false);
    mnuViewRoomAll->setEnabled(false);

    connect(mnuSearchRoom, &QAction::triggered, this, [this] { ui::unguarded([this] { RoomSearch(); }); });
    connect(mnuAbout, &QAction::triggered, this, &MDIHousekeeping::About);
    // Both administration commands go through AdministrationGate, which asks for the supervisor
    // password before the gated opener runs.
    connect(mnuUserSettings, &QAction::triggered, this, [this] { AdministrationGate(mnuUserSettings); });
    connect(mnuUserUpdates, &QAction::triggered, this, [this] { AdministrationGate(mnuUserUpdates); });
    // Each of these looks up its opener only when clicked, so an opener registered after the menus
    // are built still takes effect.
    for (QAction *screen : {mnuChargeLinen, mnuCloseRoom, mnuRoomsForOccupancy, mnuDischargeNotice, mnuRoomAvailability,
                            mnuRoomStatus, mnuRecentAdmission, mnuCancellation, mnuReprintChargeSlip,
                            mnuUpdateRoomStatus, mnuRoomLog, mnuRoomTurnaround, mnuRoomCheckList, mnuHousekeepers,
                            mnuRoomForCleaning, mnuActivateDefectiveRoom})
        connect(screen, &QAction::triggered, this, [this, screen] {
            // An empty function means no opener was registered for this command, and the click
            // does nothing.
            if (const auto open = m_openers.value(screen))
                ui::unguarded(open);
        });
    connect(mnuRptRoomsAvailability, &QAction::triggered, this, [] { ui::unguarded(reports::RoomsAvailabilityReport); });
    connect(mnuRptRoomsCleaned, &QAction::triggered, this, [] { ui::unguarded(reports::RoomsCleanedReport); });
    connect(mnuRptDefectiveRooms, &QAction::triggered, this, [] { ui::unguarded(reports::DefectiveRoomsReport); });
    connect(mnuRptDischargeWithDiagnosis, &QAction::triggered, this,
            [] { ui::unguarded(reports::DischargeWithDiagnosisReport); });
    connect(mnuRptIncome, &QAction::triggered, this, [] { ui::unguarded(reports::IncomeReport); });
}

void MDIHousekeeping::buildWindowMenu()
{
    mnuWindow = menuBar()->addMenu(QStringLiteral("&Window"));
    mnuWindow->setObjectName(QStringLiteral("mnuWindow"));
    mnuCascade = command(mnuWindow, "mnuCascade", "&Cascade");
    mnuTile = command(mnuWindow, "mnuTile", "&Tile");
    mnuWindow->addSeparator();
    // The child window itself takes Ctrl+F4 and the area Ctrl+Tab; the menu only names the keys,
    // for a second shortcut on the same key would leave both unused.
    mnuCloseWindow = command(mnuWindow, "mnuCloseWindow", "Cl&ose\tCtrl+F4");
    mnuCloseAllWindows = command(mnuWindow, "mnuCloseAllWindows", "Close &All");
    mnuNextWindow = command(mnuWindow, "mnuNextWindow", "Ne&xt\tCtrl+Tab");
    connect(mnuCascade, &QAction::triggered, this, &MDIHousekeeping::cascade);
    connect(mnuTile, &QAction::triggered, m_mdi, &QMdiArea::tileSubWindows);
    connect(mnuCloseWindow, &QAction::triggered, m_mdi, &QMdiArea::closeActiveSubWindow);
    connect(mnuCloseAllWindows, &QAction::triggered, m_mdi, &QMdiArea::closeAllSubWindows);
    connect(mnuNextWindow, &QAction::triggered, m_mdi, &QMdiArea::activateNextSubWindow);
    connect(mnuWindow, &QMenu::aboutToShow, this, &MDIHousekeeping::listChildWindows);
    // Sets the commands once now; listChildWindows sets them again each time the menu is about to
    // show.
    updateWindowCommands();
}

void MDIHousekeeping::cascade()
{
    // Each window steps down and right by a title bar from the one before, at a size that leaves
    // its work readable: two thirds of the area (never below 480 by 320 where the area has them).
    const QList<QMdiSubWindow *> windows = m_mdi->subWindowList(QMdiArea::StackingOrder);
    const QSize area = m_mdi->viewport()->size();
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    // Example: a 1200 by 900 area gives 800 by 600; a 600 by 400 area gives 480 by 320, as two
    // thirds (400 by 266) falls below the floor; a 300 by 200 area gives the whole area, as the
    // floor is capped at its size.
    const QSize size(qMax(area.width() * 2 / 3, qMin(area.width(), 480)), qMax(area.height() * 2 / 3, qMin(area.height(), 320)));
    int place = 0;
    for (QMdiSubWindow *window : windows) {
        // Skipped windows take no step, so the visible ones cascade without gaps.
        if (window->isMinimized() || !window->isVisible())
            continue;
        // A maximized window is restored first so it takes the cascade size like the others.
        if (window->isMaximized())
            window->showNormal();
        QPoint at(place * step, place * step);
        // Back to the top left when the next step would push the window out of the area.
        if (at.x() + size.width() > area.width() || at.y() + size.height() > area.height()) {
            // The wrapped window takes place 0, so the one after it continues at one step.
            place = 0;
            at = QPoint(0, 0);
        }
        window->setGeometry(QRect(at, size));
        // Windows come from the stacking order, bottom first, so raising each in turn keeps their
        // order and leaves the last one on top.
        window->raise();
        ++place;
    }
    // Activation is handed back to the current child after the raises.
    if (QMdiSubWindow *current = m_mdi->currentSubWindow())
        m_mdi->setActiveSubWindow(current);
}

void MDIHousekeeping::updateWindowCommands()
{
    const bool any = !m_mdi->subWindowList().isEmpty();
    for (QAction *a : {mnuCascade, mnuTile, mnuCloseAllWindows})
        a->setEnabled(any);
    mnuCloseWindow->setEnabled(m_mdi->activeSubWindow() != nullptr);
    // Next needs at least two windows to move between; Close needs an active one.
    mnuNextWindow->setEnabled(m_mdi->subWindowList().size() > 1);
}

void MDIHousekeeping::listChildWindows()
{
    updateWindowCommands();
    // The group holds the separator and every entry of the last opening; deleting an action also
    // takes it off the menu, so the list never doubles.
    for (QAction *listed : m_windowList->actions())
        delete listed;
    const QList<QMdiSubWindow *> windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
    // The separator appears only when there is at least one window to list.
    if (!windows.isEmpty())
        m_windowList->addAction(mnuWindow->addSeparator());
    int number = 0;
    for (QMdiSubWindow *window : windows) {
        QString caption = window->windowTitle().trimmed();
        // An ampersand in a title is doubled so it shows as written instead of underlining the
        // next letter.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        ++number;
        // Only the first nine entries get a digit access key, &1 to &9; the tenth reads "10
        // caption" with none.
        const QString text = number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(caption)
                                         : QStringLiteral("%1 %2").arg(number).arg(caption);
        QAction *entry = mnuWindow->addAction(text);
        entry->setCheckable(true);
        // The frame is not the active window while its menu is open: the current child is the
        // one the user works in.
        entry->setChecked(window == m_mdi->currentSubWindow());
        m_windowList->addAction(entry);
        // A guarded pointer, so an entry clicked after its window has closed does nothing.
        const QPointer<QMdiSubWindow> target = window;
        connect(entry, &QAction::triggered, this, [this, target] {
            if (target)
                m_mdi->setActiveSubWindow(target);
        });
    }
}

void MDIHousekeeping::showStatusText(const QString &text)
{
    panelMessage->setText(text);
    // Restarting the single-shot timer gives every new text its own six seconds.
    m_statusText->start();
}

void MDIHousekeeping::buildToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("Tools"));
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(32, 32));
    auto button = [&](const char *key, const QString &caption, const QString &tip, QStyle::StandardPixmap icon) {
        QAction *a = bar->addAction(style()->standardIcon(icon), caption);
        a->setObjectName(QLatin1String(key));
        // With no tip the tooltip is set empty, so the button shows none instead of its caption
        // again.
        a->setToolTip(tip.isEmpty() ? caption : tip);
        if (tip.isEmpty())
            a->setToolTip(QString());
        return a;
    };
    btnRoomSearch = button("btnRoomSearch", "Room Search", "Shows if the Room is Occupied or not.", QStyle::SP_FileDialogContentsView);
    btnPatientSearch = button("btnPatientSearch", "Patient Search", {}, QStyle::SP_FileDialogDetailedView);
    btnRoomStatus = button("btnRoomStatus", "Room Status", "Show if the room is tagged as cleaned or closed", QStyle::SP_FileDialogInfoView);
    btnChargeLinen = button("btnChargeLinen", "Post Charges", "Charge extra linen to the patient", QStyle::SP_DialogSaveButton);
    btnClosedBill = button("btnClosedBill", "Closed Bill", "Report Generator", QStyle::SP_FileIcon);
    // Post Charges starts disabled; only a patient list opened by PatientSearch turns it on.
    btnChargeLinen->setEnabled(false);

    lblPendingRequest = new QLabel(QStringLiteral("Pending Request"), bar);
    lblPendingRequest->setObjectName(QStringLiteral("lblPendingRequest"));
    lblPendingRequest->setAlignment(Qt::AlignCenter);
    lblPendingRequest->setStyleSheet(QStringLiteral("QLabel { background: palette(highlight); color: white; }"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(11.25);
    tahoma.setBold(true);
    lblPendingRequest->setFont(tahoma);
    lblPendingRequest->setContentsMargins(12, 4, 12, 4);
    // Lets eventFilter catch a right click on the label and open the Communication menu.
    lblPendingRequest->installEventFilter(this);

    btnNursePendingRequests = new PulseButton(bar);
    btnNursePendingRequests->setObjectName(QStringLiteral("btnNursePendingRequests"));
    btnNursePendingRequests->setToolTip(QStringLiteral("Nurse Pending Requests"));
    btnNursePendingRequests->setText(QStringLiteral("Nurse Requests"));
    btnNursePendingRequests->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    btnNursePendingRequests->setIconSize(QSize(32, 32));
    btnNursePendingRequests->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    connect(btnNursePendingRequests, &QToolButton::clicked, this,
            [this] { ui::unguarded([this] { NursePendingRequestsClicked(); }); });

    // The blank place holder keeps Exit apart; the two indicators sit in it.
    bar->addSeparator();
    // Both indicators start hidden; the actions addWidget returns are what show or hide them.
    pendingRequestPlace = bar->addWidget(lblPendingRequest);
    pendingRequestPlace->setVisible(false);
    nurseRequestsPlace = bar->addWidget(btnNursePendingRequests);
    nurseRequestsPlace->setVisible(false);
    // Added to no menu or bar: it is only the key under which the nurse-requests opener is
    // registered and looked up.
    cmdNurseRequests = new QAction(QStringLiteral("Nurse Pending Requests"), this);
    cmdNurseRequests->setObjectName(QStringLiteral("cmdNurseRequests"));
    auto *spacer = new QWidget(bar);
    // The expanding spacer pushes Exit to the far end of the bar.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    btnExit = button("btnExit", "Exit", {}, QStyle::SP_DialogCloseButton);

    // Every toolbar button goes through toolBarClicked, which reads the rights again first.
    for (QAction *a : {btnRoomSearch, btnPatientSearch, btnRoomStatus, btnChargeLinen, btnClosedBill, btnExit})
        connect(a, &QAction::triggered, this, [this, a] { toolBarClicked(a); });
}

void MDIHousekeeping::buildStatusBar()
{
    panelMessage = new QLabel(this);
    panelUser = new QLabel(this);
    panelClock = new QLabel(this);
    for (QLabel *panel : {panelMessage, panelUser, panelClock})
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panelMessage->setMinimumWidth(120);
    statusBar()->addWidget(panelMessage, 1);
    // The message and user panels share the stretch one to three; the clock is permanent at the
    // right end.
    statusBar()->addWidget(panelUser, 3);
    statusBar()->addPermanentWidget(panelClock);
}

void MDIHousekeeping::setOpener(QAction *command, const std::function<void()> &open)
{
    m_openers.insert(command, open);
}

void MDIHousekeeping::setGatedOpener(QAction *command, const std::function<void(const core::SupervisorPass &)> &open)
{
    m_gatedOpeners.insert(command, open);
}

void MDIHousekeeping::Load()
{
    auto &p = program();
    // Trimmed because the code is shown in the status bar and kept on the program for later use.
    p.UserEmployeeCode = p.CurrentUser->employeecode().trimmed();
    p.UserEmployeeName = p.CurrentUser->EmployeeName();
    // Reads, for example, "User Name:  (E123)  Jane Doe": the code in brackets, then the name.
    panelUser->setText(QStringLiteral("User Name: ") + QStringLiteral(" (") + p.UserEmployeeCode + QStringLiteral(")  ")
                       + p.UserEmployeeName);
    // The first rooms and pending-requests polls run on the polls' own thread, and the window
    // shows what they read as it comes.
    m_polling->start();
    startup::Load_HouseKeepingSetup();
    // Rights are applied after the setup has loaded; an error in applying them goes through
    // unguarded.
    ui::unguarded([this] { UserSettings(); });
    // Disabled again whatever the rights set, because only a picked patient row may enable it.
    btnChargeLinen->setEnabled(false);
    // The first tick shows the time at once and arms the timer for the next minute.
    tickClock();
}

void MDIHousekeeping::UserSettings()
{
    // The rights statement is read forward only; its first row holds the flag columns applyRights
    // reads.
    db::ResultSet rs = program().connection().open(startup::rightsStatement(), db::OpenMode::ReadForward);
    // Without a row every command keeps its present state.
    if (!rs.bof())
        applyRights(rs, *this);
    rs.close();
    // The rights may have hidden "Room for Cleaning"; the next rooms poll shows it again while
    // rooms wait, whether or not the database changed meanwhile.
    m_polling->ask(PollWorker::Rooms);
}

void MDIHousekeeping::Get_Communication() { m_polling->Get_Communication(); }

void MDIHousekeeping::Get_Discharges()
{
    // Once the polls run, on their thread; before, at once.
    if (m_polling->started())
        m_polling->ask(PollWorker::Discharges);
    else
        m_polling->Get_Discharges();
}

QString MDIHousekeeping::clockText(const QDateTime &moment)
{
    // The C locale spells the month in English whatever the system locale is, in the form "(dd
    // MMMM yyyy)  HH:mm".
    return QLocale::c().toString(moment, QStringLiteral("(dd MMMM yyyy)  HH:mm"));
}

void MDIHousekeeping::tickClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    panelClock->setText(clockText(now));
    const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
    // Example: at 10:41:59.200 the minute is 10:41:00, the next one 10:42:00, so 800 + 5 = 805 ms;
    // the extra 5 ms lets the tick land after the minute turns, and qBound keeps the wait between
    // 1 ms and a minute if the clock jumps.
    m_clock->start(int(qBound(qint64(1), now.msecsTo(minute.addSecs(60)) + 5, qint64(60000))));
}

void MDIHousekeeping::toolBarClicked(QAction *button)
{
    // Rights are read again on every click, so a right changed in the database takes effect before
    // the button acts.
    ui::unguarded([this] { UserSettings(); });
    if (button == btnExit) {
        // close() goes through closeEvent, which asks the user first.
        close();
        return;
    }
    ui::unguarded([this, button] {
        if (button == btnRoomSearch)
            RoomSearch();
        else if (button == btnPatientSearch)
            PatientSearch();
        else if (button == btnChargeLinen)
            PostCharges();
        else if (button == btnClosedBill)
            ClosedBill();
        else if (const auto open = m_openers.value(button))
            open();
    });
}

void MDIHousekeeping::RoomSearch()
{
    auto &search = *program().PatientSearch;
    // A first ValidateRoom runs with two empty strings; only if it succeeds does a second run with
    // the hospital number of the admission the search holds.
    if (!search.ValidateRoom(QString(), QString()))
        return;
    search.ValidateRoom(search.Admission().HospitalNumber);
}

void MDIHousekeeping::PatientSearch()
{
    // The list opens at the place the previous list had when it closed, kept in m_listPlace.
    m_patientList = patients::frmList::open(m_mdi, m_listPlace);
    // The next list opens where the user had this one.
    connect(m_patientList, &patients::frmList::closing, this, [this](const QRect &place) { m_listPlace = place; });
    m_patientList->mnuViewRoomAll = mnuViewRoomAll;
    // A patient row enables "Post Charges" for a user whose rights allow charging linen.
    connect(m_patientList, &patients::frmList::postChargesAllowed, btnChargeLinen,
            [this](bool allowed) { btnChargeLinen->setEnabled(allowed && mnuChargeLinen->isEnabled()); });
    // The list disables "Post Charges" as it becomes active, before it could say so here.
    btnChargeLinen->setEnabled(false);
}

void MDIHousekeeping::PostCharges()
{
    // The click read the rights again: a right taken away meanwhile posts nothing.
    if (!mnuChargeLinen->isEnabled())
        return;
    // The button charges the patient picked in the patient list now, and no other.
    if (pickedAdmission().isEmpty()) {
        ui::MsgBox(QStringLiteral("Pick a patient in the patient list first."), ui::MsgIcon::Information,
                   QStringLiteral("Message"));
        return;
    }
    // The linen-charge screen is registered under the toolbar button, not the menu command.
    if (const auto open = m_openers.value(btnChargeLinen))
        open();
}

QString MDIHousekeeping::pickedAdmission() const
{
    const patients::frmList *list = activePatientList();
    return list ? list->selectedAdmission() : QString();
}

patients::frmList *MDIHousekeeping::activePatientList() const
{
    // Walking from the end of the activation history finds the most recently active patient list,
    // even when another kind of window is active now.
    const QList<QMdiSubWindow *> windows = m_mdi->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto window = windows.crbegin(); window != windows.crend(); ++window)
        if (auto *list = qobject_cast<patients::frmList *>((*window)->widget()))
            return list;
    return nullptr;
}

void MDIHousekeeping::ClosedBill()
{
    // The report's one parameter is the hospital's first address line; the file lies in the
    // Reports folder under the program folder.
    reports::ShowReport(reports::RunReport(program().programFolder + QStringLiteral("\\Reports\\AdmissionsWithClosedBills.rpt"),
                                           {program().HospitalInfo.Address1}),
                        false, QString(), false);
}

void MDIHousekeeping::About()
{
    ui::MsgBox(QStringLiteral("Version %1.%2.%3").arg(HK_VERSION_MAJOR).arg(HK_VERSION_MINOR).arg(HK_VERSION_PATCH));
}

void MDIHousekeeping::AdministrationGate(QAction *command)
{
    ui::unguarded([this, command] {
        // An empty pass means the password check failed; a pass is handed on to the gated screen.
        const auto pass = program().CurrentUser->CheckUserSettings();
        if (!pass) {
            ui::MsgBox(QStringLiteral("Invalid Password!"), ui::MsgIcon::Information);
            return;
        }
        if (const auto open = m_gatedOpeners.value(command))
            open(*pass);
    });
}

void MDIHousekeeping::NursePendingRequestsClicked()
{
    // Asks the nurse-requests store before opening, so an empty list shows a message instead of an
    // empty screen.
    if (!startup::nurseRequests().anyPending()) {
        ui::MsgBox(QStringLiteral("No data found."), ui::MsgIcon::Information, QStringLiteral("Message"));
        return;
    }
    // The nurse-requests screen is registered under cmdNurseRequests.
    if (const auto open = m_openers.value(cmdNurseRequests))
        open();
}

bool MDIHousekeeping::eventFilter(QObject *watched, QEvent *event)
{
    // Only a right-button press on the pending-request label is taken; it pops the Communication
    // menu at the pointer and is consumed.
    if (watched == lblPendingRequest && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        mnuCommunication->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return true;
    }
    // Every other event goes on to the normal handling.
    return QMainWindow::eventFilter(watched, event);
}

void MDIHousekeeping::closeEvent(QCloseEvent *event)
{
    // Any answer other than Yes ignores the close, and the window stays open.
    if (ui::MsgBox(QStringLiteral("Are you sure to close the program ? "),
                   ui::MsgButtons::YesNo | ui::MsgIcon::Information, QStringLiteral("MESSAGE"))
        != ui::MsgResult::Yes) {
        event->ignore();
        return;
    }
    event->accept();
    // Yes ends the program at once, without closing the open screens one by one.
    QCoreApplication::exit(0);
}

} // namespace hk::mainwindow
