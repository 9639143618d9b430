#pragma once

#include <QObject>

// The money type: text and database values read without binary floating point, rounding to
// the cent half away from zero in integers, products and sums that refuse to overflow, and
// the embedded database rounding as the client does.
class TestMoney : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void fromValue_data();
    void fromValue();
    void roundedToCents_data();
    void roundedToCents();
    void arithmetic_data();
    void arithmetic();
    void texts_data();
    void texts();
    void embeddedRoundsAsTheClient_data();
    void embeddedRoundsAsTheClient();
};
