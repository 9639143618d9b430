#include "AccessRights.h"

#include "MDIHousekeeping.h"

#include "db/ResultSet.h"

#include <QAction>

namespace hk::mainwindow {

namespace {

enum class Governs { Enabled, Visible };

struct Right
{
    const char *column;
    Governs how;
    QList<QAction *> (*commands)(MDIHousekeeping &);
};

// In the order the rights are applied.
const Right rights[] = {
    {"SR", Governs::Enabled, [](MDIHousekeeping &f) { return QList<QAction *>{f.mnuSearchRoom, f.btnRoomSearch}; }},
    {"CL", Governs::Enabled, [](MDIHousekeeping &f) { return QList<QAction *>{f.mnuChargeLinen, f.btnChargeLinen}; }},
    {"CR", Governs::Enabled, [](MDIHousekeeping &f) { return QList<QAction *>{f.mnuCloseRoom}; }},
    {"RO", Governs::Enabled, [](MDIHousekeeping &f) { return QList<QAction *>{f.mnuRoomsForOccupancy}; }},
    // The diagnoses of the patients with a discharge notice are theirs to see.
    {"DN", Governs::Enabled,
     [](MDIHousekeeping &f) { return QList<QAction *>{f.mnuDischargeNotice, f.mnuRptDischargeWithDiagnosis}; }},
    {"RoomAvail", Governs::Enabled, [](MDIHousekeeping &f) { return QList<QAction *>{f.mnuRoomAvailability}; }},
    {"RoomStat", Governs::Enabled, [](MDIHousekeeping &f) { return QList<QAction *>{f.mnuRoomStatus, f.btnRoomStatus}; }},
    {"RecentAdm", Governs::Enabled, [](MDIHousekeeping &f) { return QList<QAction *>{f.mnuRecentAdmission}; }},
    {"Cancellation", Governs::Enabled, [](MDIHousekeeping &f) { return QList<QAction *>{f.mnuCancellation}; }},
    {"Reprint", Governs::Enabled, [](MDIHousekeeping &f) { return QList<QAction *>{f.mnuReprintChargeSlip}; }},
    {"UpdateRoom", Governs::Enabled, [](MDIHousekeeping &f) { return QList<QAction *>{f.mnuUpdateRoomStatus}; }},
    {"RA", Governs::Enabled, [](MDIHousekeeping &f) { return QList<QAction *>{f.mnuRptRoomsAvailability}; }},
    {"RC", Governs::Enabled, [](MDIHousekeeping &f) { return QList<QAction *>{f.mnuRptRoomsCleaned}; }},
    {"Defective", Governs::Enabled, [](MDIHousekeeping &f) { return QList<QAction *>{f.mnuRptDefectiveRooms}; }},
    {"Income", Governs::Enabled, [](MDIHousekeeping &f) { return QList<QAction *>{f.mnuRptIncome}; }},
    {"Cleaning", Governs::Visible, [](MDIHousekeeping &f) { return QList<QAction *>{f.mnuRoomForCleaning}; }},
    {"Engineering", Governs::Enabled, [](MDIHousekeeping &f) { return QList<QAction *>{f.mnuActivateDefectiveRoom}; }},
    {"RoomLog", Governs::Visible, [](MDIHousekeeping &f) { return QList<QAction *>{f.mnuRoomLog, f.mnuRoomTurnaround}; }},
    {"CheckList", Governs::Visible, [](MDIHousekeeping &f) { return QList<QAction *>{f.mnuRoomCheckList}; }},
};

} // namespace

void applyRights(const db::ResultSet &row, MDIHousekeeping &frame)
{
    for (const Right &right : rights) {
        const bool set = row.flag(QLatin1String(right.column));
        for (QAction *command : right.commands(frame)) {
            if (right.how == Governs::Enabled)
                command->setEnabled(set);
            else
                command->setVisible(set);
        }
    }
}

} // namespace hk::mainwindow
