/*
 * Declares the Qt Test slots that check text stays readable in every drawn state.
 */
#pragma once

#include <QObject>

class TestContrast : public QObject
{
    Q_OBJECT
private slots:
    void textIsReadableInEveryState_data();
    void textIsReadableInEveryState();
};
