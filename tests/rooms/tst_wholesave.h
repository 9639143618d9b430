#pragma once

#include <QObject>

// Every room save that sends several writing statements is kept whole or not at all: a failure
// at any of its steps leaves the database exactly as before, is shown, and keeps the entry.
class TestWholeSave : public QObject
{
    Q_OBJECT
private slots:
    void failingStepUndoesSave_data();
    void failingStepUndoesSave();
    void completedSaveKeepsEveryStep_data();
    void completedSaveKeepsEveryStep();
};
