#pragma once

#include <QObject>

// The sign-off dialog driven through its keys on a fresh demo hospital.
class TestSignOff : public QObject
{
    Q_OBJECT
private slots:
    void correctPairSignsOff();
    void wrongPairKeepsDialogOpen();
    void escapeAfterEarlierSuccessGivesFalse();
    void apostropheIsDiscarded();
};
