#pragma once

#include <QObject>

// Discharge notices and their clearance: the road from the frame's command to the extra-bed
// slip, a notice cleared from two workstations, the refusals and what a failure leaves.
class TestDischarge : public QObject
{
    Q_OBJECT
private slots:
    void roadOfOneClearance();
    void twoConnectionsClearOneNotice();
    void cancelledSignOffRestoresCursor();
    void saveWithoutNoticeRefused();
    void failingReportStillStopsBed();
    void remarksKeepTheFirstThirtyTyped();
    void noticeListWithoutAColumnSaysWhich();
    void enterOnTheListSelects();
    void textsShowTheirStart();
    void listAndReportCountTheSameNotices();
};
