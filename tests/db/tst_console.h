#pragma once

#include <QObject>

// hk-sql, the support console: rows as tab-separated text, errors with a non-zero exit.
class TestConsole : public QObject
{
    Q_OBJECT
private slots:
    void printsRowsOfNewFolder();
    void runsEachLineOfFile();
    void errorExitsNonZero();
};
