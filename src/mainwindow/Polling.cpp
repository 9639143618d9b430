#include "Polling.h"

#include "MDIHousekeeping.h"
#include "PulseButton.h"

#include "startup/Program.h"
#include "startup/UserRights.h"
#include "db/Connection.h"
#include "ui/Colour.h"
#include "ui/GuardedProcedure.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

namespace hk::mainwindow {

using startup::program;

namespace {

const db::Sql roomsForCleaning() { return db::Sql(QStringLiteral("Housekeeping..sp_House_RoomForCleaning {},{}"), {"1", ""}); }

// From pale yellow to dark olive and back, twelve steps.
constexpr quint32 pulseColours[12] = {0xC0FFFF, 0x80FFFF, 0xFFFF, 0xC0C0, 0x8080, 0x4040,
                                      0x4040,   0x8080,   0xC0C0, 0xFFFF, 0x80FFFF, 0xC0FFFF};

} // namespace

Polling::Polling(MDIHousekeeping &frame)
    : QObject(&frame), m_frame(frame), m_pending(new QTimer(this)), m_pulseTimer(new QTimer(this)),
      m_rooms(new QTimer(this))
{
    m_pending->setInterval(1000);
    m_pulseTimer->setInterval(50);
    m_rooms->setInterval(1000);
    connect(m_pending, &QTimer::timeout, this, [this] { tick(m_pending, &Polling::PendingRequests); });
    connect(m_pulseTimer, &QTimer::timeout, this, &Polling::Pulse);
    connect(m_rooms, &QTimer::timeout, this, [this] { tick(m_rooms, &Polling::Get_Communication); });
}

void Polling::start()
{
    m_pending->start();
    m_rooms->start();
}

void Polling::tick(QTimer *timer, void (Polling::*poll)())
{
    // The timer rests while a failure is reported, so a database that stays away gives one
    // box at a time, not one a second; the next tick after the box tries again.
    timer->stop();
    ui::unguarded([this, poll] { (this->*poll)(); });
    timer->start();
}

bool Polling::pulsing() const { return m_pulseTimer->isActive(); }

void Polling::showPanel(bool shown)
{
    m_frame.pendingRequestPlace->setVisible(shown);
}

void Polling::Get_Communication()
{
    db::Connection &c = program().connection();
    const db::ResultSet activate = c.open(db::Sql(QStringLiteral("Housekeeping..sp_House_LoadActivateRoomCount")),
                                          db::OpenMode::Read);
    const db::ResultSet waiting = c.open(roomsForCleaning(), db::OpenMode::ReadForward);
    if (waiting.isEmpty()) {
        showPanel(false);
        return;
    }
    showPanel(true);
    m_frame.mnuActivateDefectiveRooms->setVisible(!activate.isEmpty() && activate.integer("reccount") != 0);
    const db::ResultSet rights = c.open(startup::rightsStatement(), db::OpenMode::ReadForward);
    // The waiting rooms show "Room for Cleaning" only to a user whose rights allow it.
    m_frame.mnuRoomForCleaning->setVisible(rights.isEmpty() || rights.flag("Cleaning"));
    if (!rights.isEmpty())
        m_frame.mnuActivateDefectiveRoom->setEnabled(rights.flag("Engineering"));
}

void Polling::Get_Discharges()
{
    const db::ResultSet waiting = program().connection().open(roomsForCleaning(), db::OpenMode::ReadForward);
    if (waiting.rowCount() != 0) {
        showPanel(true);
        if (startup::UserHasRight("Cleaning"))
            m_frame.mnuRoomForCleaning->setVisible(true);
    } else {
        showPanel(false);
    }
}

void Polling::PendingRequests()
{
    const db::ResultSet rs = program().connection().open(db::Sql(QStringLiteral("Housekeeping..sp_Housekeeping_CheckPending")),
                                                         db::OpenMode::Read);
    if (rs.isEmpty())
        return;
    const bool pending = rs.number("TotalPending") > 0;
    if (pending) {
        if (!m_pulseTimer->isActive())
            m_pulseTimer->start();
    } else {
        m_pulseTimer->stop();
    }
    m_frame.nurseRequestsPlace->setVisible(pending);
}

void Polling::Pulse()
{
    m_frame.btnNursePendingRequests->setColour(ui::Colour::fromBgr(pulseColours[m_pulse]));
    m_pulse = m_pulse >= 11 ? 0 : m_pulse + 1;
}

} // namespace hk::mainwindow
