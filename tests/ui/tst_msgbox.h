#pragma once

#include <QObject>

// The message-box seam: what a box shows, and the answers a script gives.
class TestMsgBox : public QObject
{
    Q_OBJECT
private slots:
    void recordsWhatWasShown_data();
    void recordsWhatWasShown();
    void answersInOrderThenFirstButton();
    void scriptEndsWithItsScope();
    void realBoxWithoutScript_data();
    void realBoxWithoutScript();
};
