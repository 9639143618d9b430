#pragma once

#include <QObject>

class QTimer;

namespace hk::mainwindow {

class MDIHousekeeping;

// The frame's polls: rooms waiting for cleaning (the "Pending Request" panel) and nurses'
// pending requests (the pulsing "Nurse Pending Requests" button), once a second each.
class Polling : public QObject
{
    Q_OBJECT
public:
    explicit Polling(MDIHousekeeping &frame);

    void start();
    void Get_Communication();
    void Get_Discharges();
    void PendingRequests();
    // One step of the button's colour pulse.
    void Pulse();

    int pulseCounter() const { return m_pulse; }
    bool pulsing() const;

private:
    void showPanel(bool shown);
    void tick(QTimer *timer, void (Polling::*poll)());

    MDIHousekeeping &m_frame;
    QTimer *m_pending;
    QTimer *m_pulseTimer;
    QTimer *m_rooms;
    int m_pulse = 0;
};

} // namespace hk::mainwindow
