#pragma once

#include <QString>

#include <optional>

namespace hk::db {
class Connection;
}

namespace hk::charging {

// Money as it travels to the database and stands in the slip's AMOUNT cells: rounded to the
// cent, the shortest plain text ("37.5", "40", "-12.25"), never "-0".
QString moneyText(double amount);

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
    // The number of a slip being saved, taken inside the save's transaction: its counter moves
    // on from the value read, and only while it still has that value; when another
    // workstation moved it first, the number is drawn again, a few times at most, so a number
    // is never handed out twice nor shown without its write.
    QString draw() const;

private:
    QString counterNumber() const;
    QString registeredNumber() const;
    // One attempt of draw(): the number taken, or nothing when another save took it first.
    std::optional<QString> takeCounterNumber() const;
    std::optional<QString> takeRegisteredNumber() const;

    db::Connection &m_connection;
    bool m_registered;
};

} // namespace hk::charging
