#pragma once

#include <QObject>

// The key rules of the fields: apostrophe discarded, Enter moves on or acts, Esc closes,
// letters to upper case.
class TestKeyRules : public QObject
{
    Q_OBJECT
private slots:
    void apostropheDiscarded();
    void upperCase_data();
    void upperCase();
    void upperCaseOutsideLineEdit();
    void rulesCombine();
    void enterMovesFocus_data();
    void enterMovesFocus();
    void enterRunsAction();
    void escapeCloses_data();
    void escapeCloses();
    void escapeRunsAction();
};
