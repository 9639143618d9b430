#pragma once

#include <QObject>

// The frame window on a small fixture: rights, polls, the clock, Post Charges, the exit.
class TestFrame : public QObject
{
    Q_OBJECT
private slots:
    void clockText();
    void rights_data();
    void rights();
    void postChargesFollowsRightsAfterFirstClick();
    void postChargesRefusedForUnbilledNotice();
    void postChargesWithoutPickSaysSo();
    void exitQuestion();
    void roomsPoll_data();
    void roomsPoll();
    void pendingRequestsPoll();
    void pulseRunsThroughTwelveColours();
    void pulseRepaintsTheButtonAlone();
    void nurseButtonWithNothingPending();
    void slowPollsNeverHoldUpTheWindow();
    void pollsReadOnlyWhenTheDatabaseChanged();
    void slowStatementShowsTheWindowWaits();
    void aboutShowsVersion();
};
