/*
 * Connects each task screen to the frame's menu or tool-bar command, through the frame's setOpener
 * and setGatedOpener. Most screens are dialogs built fresh on each use and run with exec, so the
 * command returns only once they close. The nurse-request screen is the exception: it is shown
 * without waiting and frees itself on close. The two administration screens are opened through the
 * gate and take the supervisor's pass it hands over.
 */
#include "Screens.h"

#include "MDIHousekeeping.h"

#include "admin/frmUserSettings.h"
#include "admin/frmUserUpdate.h"
#include "charging/frmCancellation.h"
#include "charging/frmLinenCharge.h"
#include "charging/frmReprintChargeSlip.h"
#include "cleaning/frmHousekeepers.h"
#include "cleaning/frmRoomsforCleaning.h"
#include "patients/frmCommunication.h"
#include "patients/frmDischargeNotice.h"
#include "patients/frmRecentAdmission.h"
#include "rooms/frmCloseRooms.h"
#include "rooms/frmRmCheckList.h"
#include "rooms/frmRoomAvailability.h"
#include "rooms/frmRoomLog.h"
#include "rooms/frmRoomStatus.h"
#include "rooms/frmRoomsForOccupancy.h"
#include "rooms/frmStationTurnaround.h"
#include "rooms/frmUpdateRoomStatus.h"

namespace hk::mainwindow {

namespace {

// Builds the dialog on the stack with the frame as parent and runs it to its end; it is destroyed
// on return, so each use of the command starts from a new screen.
template <typename Screen>
void openModal(MDIHousekeeping *frame)
{
    Screen screen(frame);
    screen.exec();
}

} // namespace

void attachScreens(MDIHousekeeping &frame)
{
    // Every opener captures this pointer by value. The openers are kept in the frame's own tables,
    // so none of them outlives the frame it points to.
    MDIHousekeeping *f = &frame;
    // The slip charges the patient picked now; without one it opens empty and finds its
    // patient by name.
    frame.setOpener(frame.mnuChargeLinen, [f] { charging::frmLinenCharge::open(f, f->pickedAdmission(), false); });
    // The menu command and the tool-bar button open the same slip for the same picked admission;
    // they differ only in the last argument.
    frame.setOpener(frame.btnChargeLinen, [f] { charging::frmLinenCharge::open(f, f->pickedAdmission(), true); });
    frame.setOpener(frame.mnuDischargeNotice, [f] { patients::frmDischargeNotice::run(f); });
    // Not modal: show returns at once, and WA_DeleteOnClose frees the window when it is closed.
    // Each use of the command therefore makes another window.
    frame.setOpener(frame.cmdNurseRequests, [f] {
        auto *requests = new patients::frmCommunication(f);
        requests->setAttribute(Qt::WA_DeleteOnClose);
        requests->show();
    });
    frame.setOpener(frame.mnuCancellation, [f] { openModal<charging::frmCancellation>(f); });
    frame.setOpener(frame.mnuReprintChargeSlip, [f] { openModal<charging::frmReprintChargeSlip>(f); });
    frame.setOpener(frame.mnuRecentAdmission, [f] { openModal<patients::frmRecentAdmission>(f); });
    frame.setOpener(frame.mnuCloseRoom, [f] { openModal<rooms::frmCloseRooms>(f); });
    frame.setOpener(frame.mnuRoomsForOccupancy, [f] { openModal<rooms::frmRoomsForOccupancy>(f); });
    frame.setOpener(frame.mnuRoomAvailability, [f] { openModal<rooms::frmRoomAvailability>(f); });
    frame.setOpener(frame.mnuRoomStatus, [f] { rooms::frmRoomStatus::open(f, false); });
    frame.setOpener(frame.btnRoomStatus, [f] { rooms::frmRoomStatus::open(f, true); });
    frame.setOpener(frame.mnuActivateDefectiveRoom,
                    [f] { rooms::frmRoomStatus::open(f, true, rooms::frmRoomStatus::DefectiveRoomsTab); });
    // Unlike the other modal screens, this one is obtained from frmUpdateRoomStatus::instance with
    // the frame rather than built here.
    frame.setOpener(frame.mnuUpdateRoomStatus, [f] { rooms::frmUpdateRoomStatus::instance(f)->exec(); });
    frame.setOpener(frame.mnuRoomLog, [f] { openModal<rooms::frmRoomLog>(f); });
    frame.setOpener(frame.mnuRoomTurnaround, [f] { openModal<rooms::frmStationTurnaround>(f); });
    frame.setOpener(frame.mnuRoomCheckList, [f] { openModal<rooms::frmRmCheckList>(f); });
    frame.setOpener(frame.mnuHousekeepers, [f] { openModal<cleaning::frmHousekeepers>(f); });
    // The screen is handed a callback that reruns the frame's discharges poll on the program's
    // connection.
    frame.setOpener(frame.mnuRoomForCleaning,
                    [f] { cleaning::frmRoomsforCleaning::open(f, [f] { f->Get_Discharges(); }); });
    // The frame calls this only after its gate gives a supervisor's pass, which the screen
    // receives at construction.
    frame.setGatedOpener(frame.mnuUserSettings, [f](const core::SupervisorPass &pass) {
        admin::frmUserSettings screen(pass, f);
        screen.exec();
    });
    frame.setGatedOpener(frame.mnuUserUpdates, [f](const core::SupervisorPass &pass) {
        admin::frmUserUpdate screen(pass, f);
        screen.exec();
    });
}

} // namespace hk::mainwindow
