/*
 * Declares the date field's test cases, run as private slots.
 */
#pragma once

#include <QObject>

class TestDateField : public QObject
{
    Q_OBJECT
private slots:
    void readsADateAsPeopleTypeIt_data();
    void readsADateAsPeopleTypeIt();
    void pickerAndKeysGiveTheDate();
    void closingButtonsAreNotHeldUp();
};
