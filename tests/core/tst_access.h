#pragma once

#include <QObject>

// The access codes and the supervisor's gate, answered by the database: the log-in, the gate,
// and the procedures of users' rights that check the gate's pass again themselves.
class TestAccess : public QObject
{
    Q_OBJECT
private slots:
    void logInAnswersYesOrNo_data();
    void logInAnswersYesOrNo();
    void gatePassesOnlyASupervisor_data();
    void gatePassesOnlyASupervisor();
    void rightsAndTheirLogNeedASupervisorsPass_data();
    void rightsAndTheirLogNeedASupervisorsPass();
};
