#pragma once

#include <QObject>

// The housekeeper search: a pick counts only when a row was clicked in that showing.
class TestHousekeeperSearch : public QObject
{
    Q_OBJECT
private slots:
    void closedWithoutChoice();
    void noMatchAtEveryKeystroke();
    void keysChoose_data();
    void keysChoose();
};
