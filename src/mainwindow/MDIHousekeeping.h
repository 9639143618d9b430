#pragma once

#include "patients/frmList.h"

#include "core/Access.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;

namespace hk::ui {
class BusyIndicator;
class StatusLine;
}

namespace hk::mainwindow {

class Polling;
class PulseButton;

// The frame window: menus, tool bar, status bar and clock; it opens every task screen,
// applies the user's rights and runs the polls.
class MDIHousekeeping : public QMainWindow
{
    Q_OBJECT
public:
    explicit MDIHousekeeping(QWidget *parent = nullptr);
    ~MDIHousekeeping() override;

    // The load: user values, the polls' thread with its first polls, the setup flag, the
    // rights and the clock.
    void Load();

    // Re-applies the access rights of the logged-in user.
    void UserSettings();
    // The rooms-for-cleaning polls: Get_Communication at once on the program's connection;
    // Get_Discharges (after a cleaning is saved) on the polls' thread once they run.
    void Get_Communication();
    void Get_Discharges();

    // The clock's text for a moment: "(05 March 2005)  14:07".
    static QString clockText(const QDateTime &moment);

    QMdiArea *mdiArea() const { return m_mdi; }
    // The patient list that "Patient Search" opened last, while it is open.
    patients::frmList *patientList() const { return m_patientList; }
    Polling &polling() const { return *m_polling; }
    // Null when the frame was made without a connection.
    ui::BusyIndicator *busyIndicator() const { return m_busy; }

    // Menus.
    QMenu *mnuFile = nullptr, *mnuViewing = nullptr, *mnuFileMaintenance = nullptr, *mnuReports = nullptr,
          *mnuWindow = nullptr, *mnuHelp = nullptr, *mnuCommunication = nullptr;
    QAction *mnuSearchRoom = nullptr, *mnuChargeLinen = nullptr, *mnuCloseRoom = nullptr,
            *mnuRoomsForOccupancy = nullptr, *mnuDischargeNotice = nullptr;
    QAction *mnuRoomAvailability = nullptr, *mnuRoomStatus = nullptr, *mnuRecentAdmission = nullptr;
    QAction *mnuCancellation = nullptr, *mnuReprintChargeSlip = nullptr, *mnuUpdateRoomStatus = nullptr,
            *mnuRoomLog = nullptr, *mnuRoomCheckList = nullptr, *mnuHousekeepers = nullptr,
            *mnuUserSettings = nullptr, *mnuUserUpdates = nullptr;
    QAction *mnuRptRoomsAvailability = nullptr, *mnuRptRoomsCleaned = nullptr, *mnuRptDefectiveRooms = nullptr,
            *mnuRptDischargeWithDiagnosis = nullptr, *mnuRptIncome = nullptr, *mnuRoomTurnaround = nullptr;
    QAction *mnuAbout = nullptr;
    // The child windows inside the frame (the patient lists and the report viewers).
    QAction *mnuCascade = nullptr, *mnuTile = nullptr, *mnuCloseWindow = nullptr, *mnuCloseAllWindows = nullptr,
            *mnuNextWindow = nullptr;
    QAction *mnuRoomForCleaning = nullptr, *mnuActivateDefectiveRooms = nullptr, *mnuActivateDefectiveRoom = nullptr;
    QAction *mnuRoom = nullptr, *mnuViewRoomAll = nullptr;
    // Tool bar.
    QAction *btnRoomSearch = nullptr, *btnPatientSearch = nullptr, *btnRoomStatus = nullptr,
            *btnChargeLinen = nullptr, *btnClosedBill = nullptr, *btnExit = nullptr;
    PulseButton *btnNursePendingRequests = nullptr;
    QLabel *lblPendingRequest = nullptr;
    // The tool-bar places of the two indicators: their visibility is the indicators'.
    QAction *pendingRequestPlace = nullptr, *nurseRequestsPlace = nullptr;
    // The command behind the "Nurse Pending Requests" button: the nurse-request screen.
    QAction *cmdNurseRequests = nullptr;
    // Status bar panels.
    QLabel *panelMessage = nullptr, *panelUser = nullptr, *panelClock = nullptr;

    // Connects a menu or tool-bar command to the screen it opens; a command without one opens nothing.
    void setOpener(QAction *command, const std::function<void()> &open);
    // The opener of an administration screen, which gets the supervisor's pass of the gate.
    void setGatedOpener(QAction *command, const std::function<void(const core::SupervisorPass &)> &open);
    // The admission picked now in the patient list that was active last; empty when none is.
    QString pickedAdmission() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildWindowMenu();
    // Cascade that keeps each window at a usable size.
    void cascade();
    // The Window menu's commands follow the child windows; its list names each, the active one checked.
    void updateWindowCommands();
    void listChildWindows();
    void showStatusText(const QString &text);
    void buildToolBar();
    void buildStatusBar();
    void toolBarClicked(QAction *button);
    void RoomSearch();
    void PatientSearch();
    void PostCharges();
    // The open patient list that was the active child window last, or null.
    patients::frmList *activePatientList() const;
    void ClosedBill();
    void About();
    void AdministrationGate(QAction *command);
    void NursePendingRequestsClicked();
    void tickClock();

    QMdiArea *m_mdi;
    Polling *m_polling;
    ui::BusyIndicator *m_busy = nullptr;
    QTimer *m_clock;
    QTimer *m_statusText;
    QActionGroup *m_windowList;
    std::unique_ptr<ui::StatusLine> m_statusLine;
    QHash<QAction *, std::function<void()>> m_openers;
    QHash<QAction *, std::function<void(const core::SupervisorPass &)>> m_gatedOpeners;
    QPointer<patients::frmList> m_patientList;
    QRect m_listPlace;
};

} // namespace hk::mainwindow
