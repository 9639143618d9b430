#pragma once

#include <QObject>

// Station trees: node keys and pictures, and the branch loader on a small fixture.
class TestTree : public QObject
{
    Q_OBJECT
private slots:
    void loadsBranch();
    void branchLook();
    void emptyResultAddsNoChildren();
    void failureKeepsBranchAsFarAsItGot_data();
    void failureKeepsBranchAsFarAsItGot();
    void picturesFollowSelectionAndExpansion();
    void keysAreUnique();
};
