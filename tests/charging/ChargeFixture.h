#pragma once

#include "support/TestProgram.h"

#include <QStringList>

namespace hk::charging {
class frmLinenCharge;
}

namespace hk::patients {
class frmList;
}

// The demo hospital with two more admitted patients in a test room of the given class:
// ZAMORA, LUZ MAGSINO (admission T0001, hospital number H0001, admitted 12/10/2026 17:52) and
// YBANEZ, RUEL (T0002, H0002); and three items whose rates have cents: ZS01 "TEST SHEET"
// (class A 37.5), ZP01 "TEST PILLOW" (class A 20), ZB01 "TEST COT", an extra bed (class A 350).
class ChargeFixture
{
public:
    explicit ChargeFixture(const QString &roomClass = QStringLiteral("A"));

    hk::test::TestProgram program;
    hk::test::TestDatabase &database() { return program.database(); }
    QString scalar(const QString &query) { return database().scalar(query).toString(); }
};

namespace hk::test {

class UserPath;

// The patient list that "Patient Search" opens, listing by a last-name search.
patients::frmList *listFound(UserPath &user, const QString &name);

// Types into the slip's cell editor and presses Enter.
void enter(charging::frmLinenCharge *slip, const QString &text);
// A whole line: the item code, then the quantity.
void enterLine(charging::frmLinenCharge *slip, const QString &code, const QString &quantity);
// Types a line's code and quantity into whatever has focus (the slip's cell editor), as a user does.
void typeLine(const QString &code, const QString &quantity);
// The statement that posts one line of a slip for T0001.
QString chargeStatement(const QString &slip, const QString &item, const QString &quantity, const QString &amount);

} // namespace hk::test
