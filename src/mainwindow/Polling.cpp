#include "Polling.h"

#include "MDIHousekeeping.h"
#include "PulseButton.h"

#include "startup/Program.h"
#include "startup/UserRights.h"
#include "startup/clsCurrentUser.h"
#include "ui/Colour.h"
#include "ui/GuardedProcedure.h"
#include "ui/MsgBox.h"

#include <QAction>
#include <QLabel>
#include <QThread>
#include <QTimer>

namespace hk::mainwindow {

using startup::program;

namespace {

// From pale yellow to dark olive and back, twelve steps.
constexpr quint32 pulseColours[12] = {0xC0FFFF, 0x80FFFF, 0xFFFF, 0xC0C0, 0x8080, 0x4040,
                                      0x4040,   0x8080,   0xC0C0, 0xFFFF, 0x80FFFF, 0xC0FFFF};

constexpr int pulseStepMs = 50;

} // namespace

Polling::Polling(MDIHousekeeping &frame) : QObject(&frame), m_frame(frame), m_pulseTimer(new QTimer(this))
{
    m_pulseTimer->setSingleShot(true);
    m_pulseTimer->setInterval(pulseStepMs);
    connect(m_pulseTimer, &QTimer::timeout, this, &Polling::pulseDue);
}

Polling::~Polling()
{
    if (!m_thread)
        return;
    // The connection closes on the thread that opened it, before the thread ends.
    m_thread->quit();
    m_thread->wait();
    delete m_worker;
}

void Polling::start()
{
    if (m_thread)
        return;
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("polls"));
    m_worker = new PollWorker(program().CurrentUser->takeSecondConnection(), startup::rightsStatement());
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::started, m_worker, &PollWorker::open);
    connect(m_thread, &QThread::finished, m_worker, &PollWorker::close, Qt::DirectConnection);
    connect(m_worker, &PollWorker::roomsRead, this, &Polling::showRooms);
    connect(m_worker, &PollWorker::dischargesRead, this, &Polling::showDischarges);
    connect(m_worker, &PollWorker::pendingRead, this, &Polling::showPending);
    connect(m_worker, &PollWorker::failed, this, &Polling::showFailure);
    m_thread->start();
}

void Polling::ask(int which)
{
    if (m_worker)
        m_worker->ask(which);
}

bool Polling::pulsing() const { return m_pulseTimer->isActive(); }

void Polling::showPanel(bool shown)
{
    m_frame.pendingRequestPlace->setVisible(shown);
}

void Polling::Get_Communication()
{
    showRooms(readCommunication(program().connection(), startup::rightsStatement()));
}

void Polling::Get_Discharges()
{
    showDischarges(readDischarges(program().connection()));
}

void Polling::PendingRequests()
{
    showPending(readPending(program().connection()));
}

void Polling::showRooms(const RoomsPoll &poll)
{
    showPanel(poll.waiting);
    if (poll.waiting) {
        // The waiting rooms show "Room for Cleaning" only to a user whose rights allow it.
        m_frame.mnuRoomForCleaning->setVisible(poll.cleaning);
        m_frame.mnuActivateDefectiveRooms->setVisible(poll.activateWaiting);
        if (poll.rightsRow)
            m_frame.mnuActivateDefectiveRoom->setEnabled(poll.engineering);
    }
    emit roomsShown();
}

void Polling::showDischarges(bool waiting)
{
    showPanel(waiting);
    if (waiting && startup::UserHasRight(QStringLiteral("Cleaning")))
        m_frame.mnuRoomForCleaning->setVisible(true);
}

void Polling::showPending(const PendingPoll &poll)
{
    if (poll.hasRow) {
        if (poll.pending) {
            if (!m_pulseTimer->isActive()) {
                m_pulseStepsDue = 1;
                m_pulseTimer->start(pulseStepMs);
            }
        } else {
            m_pulseTimer->stop();
        }
        m_frame.nurseRequestsPlace->setVisible(poll.pending);
    }
    emit pendingShown();
}

void Polling::showFailure(const QString &description)
{
    // The polls rest while the box is up, so a database that stays away gives one box at a
    // time, not one a second; they try again once it is closed.
    ui::MsgBox(description);
    if (m_worker)
        QMetaObject::invokeMethod(m_worker, &PollWorker::resume, Qt::QueuedConnection);
}

void Polling::pulseDue()
{
    for (int step = 0; step < m_pulseStepsDue; ++step)
        Pulse();
    // A step that keeps the colour of the step before paints nothing: it is taken together
    // with the next one, so the timer wakes only for a change.
    const quint32 shown = pulseColours[(m_pulse + 11) % 12];
    m_pulseStepsDue = 1;
    while (m_pulseStepsDue < 12 && pulseColours[(m_pulse + m_pulseStepsDue - 1) % 12] == shown)
        ++m_pulseStepsDue;
    m_pulseTimer->start(m_pulseStepsDue * pulseStepMs);
}

void Polling::Pulse()
{
    m_frame.btnNursePendingRequests->setColour(ui::Colour::fromBgr(pulseColours[m_pulse]));
    m_pulse = m_pulse >= 11 ? 0 : m_pulse + 1;
}

} // namespace hk::mainwindow
