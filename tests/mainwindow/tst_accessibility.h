/*
 * Screen-reader checks: named, Tab-reachable controls and column headings on screens, their
 * dialogs, and login.
 */
#pragma once

#include <QObject>

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void everyControlOfAScreenHasAName_data();
    void everyControlOfAScreenHasAName();
    void everyDialogAScreenOpensIsNamed_data();
    void everyDialogAScreenOpensIsNamed();
    void logInWindowIsNamed();
};
