#pragma once

#include "db/Money.h"

#include <QString>

namespace hk::db {
class Connection;
}

namespace hk::core {

// Money as it travels to the procedures: rounded to the cent half away from zero, as they
// round it, in the shortest plain text ("37.5", "40", "-12.25", "1.01" for 1.005), never "-0".
QString moneyText(db::Money amount);
// The amount a reversal sends for a listed charge's amount cell: negated, as moneyText
// writes it; an empty cell is 0.
QString reversalText(const QString &amountCell);

// The slip number of the section's own counter: "C", at least five digits, "Z".
QString counterSlipNumber(qlonglong counter);

// A moment read from the database ("2026-12-10 17:52:00"), sent in the general month-first
// form the procedures take, whatever the workstation's locale: "12/10/2026 5:52:00 PM", the
// time left out at midnight ("12/10/2026"). Text that is no moment travels as it is.
QString monthFirstDateTime(const QString &moment);
// The day of such a moment as "12/10/2026".
QString monthFirstDate(const QString &moment);

// Charge slip numbers, by the section's setup: the counter form or the registered (BIR) form.
class ChargeSlipNumbers
{
public:
    ChargeSlipNumbers(db::Connection &connection, bool registered);

    // The number the next saved slip is expected to get; consumes nothing.
    QString peek() const;
    // The number of a slip being saved, taken inside the save's transaction. One call of the
    // server reads the number and moves its counter on, so a number is never handed out twice
    // nor shown without its write.
    QString draw() const;

private:
    QString counterNumber() const;
    QString registeredNumber() const;

    db::Connection &m_connection;
    bool m_registered;
};

} // namespace hk::core
