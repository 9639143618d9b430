#pragma once

#include "patients/frmList.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;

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

    // The load: user values, the first rooms poll, the setup flag, the rights, the first
    // pending-requests poll and the timers.
    void Load();

    // Re-applies the access rights of the logged-in user.
    void UserSettings();
    // The rooms-for-cleaning polls.
    void Get_Communication();
    void Get_Discharges();

    // The clock's text for a moment: "(05 March 2005)  14:07".
    static QString clockText(const QDateTime &moment);

    QMdiArea *mdiArea() const { return m_mdi; }
    // The patient list that "Patient Search" opened last, while it is open.
    patients::frmList *patientList() const { return m_patientList; }
    Polling &polling() const { return *m_polling; }

    // Menus.
    QMenu *mnuFile, *mnuViewing, *mnuFileMaintenance, *mnuReports, *mnuHelp, *mnuCommunication;
    QAction *mnuSearchRoom, *mnuChargeLinen, *mnuCloseRoom, *mnuRoomsForOccupancy, *mnuDischargeNotice;
    QAction *mnuRoomAvailability, *mnuRoomStatus, *mnuRecentAdmission;
    QAction *mnuCancellation, *mnuReprintChargeSlip, *mnuUpdateRoomStatus, *mnuRoomLog, *mnuRoomCheckList,
        *mnuHousekeepers, *mnuUserSettings, *mnuUserUpdates;
    QAction *mnuRptRoomsAvailability, *mnuRptRoomsCleaned, *mnuRptDefectiveRooms, *mnuRptDischargeWithDiagnosis,
        *mnuRptIncome, *mnuRoomTurnaround;
    QAction *mnuAbout;
    QAction *mnuRoomForCleaning, *mnuActivateDefectiveRooms, *mnuActivateDefectiveRoom;
    QAction *mnuRoom, *mnuViewRoomAll;
    // Tool bar.
    QAction *btnRoomSearch, *btnPatientSearch, *btnRoomStatus, *btnChargeLinen, *btnClosedBill, *btnExit;
    PulseButton *btnNursePendingRequests;
    QLabel *lblPendingRequest;
    // The tool-bar places of the two indicators: their visibility is the indicators'.
    QAction *pendingRequestPlace, *nurseRequestsPlace;
    // The command behind the "Nurse Pending Requests" button: the nurse-request screen.
    QAction *cmdNurseRequests;
    // Status bar panels.
    QLabel *panelMessage, *panelUser, *panelClock;

    // Connects a menu or tool-bar command to the screen it opens; a command without one opens nothing.
    void setOpener(QAction *command, std::function<void()> open);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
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
    QTimer *m_clock;
    QHash<QAction *, std::function<void()>> m_openers;
    QPointer<patients::frmList> m_patientList;
    QRect m_listPlace;
};

} // namespace hk::mainwindow
