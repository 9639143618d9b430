#pragma once

#include "PollWorker.h"

#include <QObject>

class QThread;
class QTimer;

namespace hk::mainwindow {

class MDIHousekeeping;

// The frame's polls: rooms waiting for cleaning (the "Pending Request" panel) and nurses'
// pending requests (the pulsing "Nurse Pending Requests" button). Once started they run on a
// thread of their own (see PollWorker) and the frame only shows what they read, so a slow
// database never holds up the window.
class Polling : public QObject
{
    Q_OBJECT
public:
    explicit Polling(MDIHousekeeping &frame);
    // Waits for a poll still running, then closes the polls' connection and their thread.
    ~Polling() override;

    // Opens the polls' connection on their thread and runs the first polls.
    void start();
    bool started() const { return m_thread != nullptr; }
    // The polls run at once on the program's connection.
    void Get_Communication();
    void Get_Discharges();
    void PendingRequests();
    // Asks the polls' thread for the polls of `which` (PollWorker::Poll) now, changed database
    // or not; nothing before the polls start.
    void ask(int which);
    // One step of the button's colour pulse.
    void Pulse();

    int pulseCounter() const { return m_pulse; }
    bool pulsing() const;

signals:
    // What a poll read has been shown.
    void roomsShown();
    void pendingShown();

private:
    void showRooms(const RoomsPoll &poll);
    void showDischarges(bool waiting);
    void showPending(const PendingPoll &poll);
    void showFailure(const QString &description);
    void showPanel(bool shown);
    // The pulse's timer: the steps that are due.
    void pulseDue();

    MDIHousekeeping &m_frame;
    QThread *m_thread = nullptr;
    PollWorker *m_worker = nullptr;
    QTimer *m_pulseTimer;
    int m_pulse = 0;
    int m_pulseStepsDue = 1;
};

} // namespace hk::mainwindow
