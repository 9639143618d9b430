/*
 * Formats the texts of a charge slip (amounts, reversals, slip numbers and month-first dates) and
 * hands out charge slip numbers. ChargeSlipNumbers works in one of two modes. One reads a plain
 * counter, where peek and draw give the same number. The other, registered mode, reads a prefix
 * and a next number from a table shared with other workstations, and there draw writes the
 * following number back, reading again when another writer got there first.
 */
#include "ChargeSlip.h"

#include "db/Connection.h"
#include "db/DbError.h"

#include <QDateTime>
#include <QLocale>

namespace hk::charging {

QString moneyText(db::Money amount) { return amount.roundedToCents().plainText(); }

QString reversalText(const QString &amountCell)
{
    // An unparsable cell is treated as zero before rounding and negation.
    const db::Money amount = db::Money::parse(amountCell).value_or(db::Money()).roundedToCents();
    // A parsed amount is never the one value whose negation leaves the range.
    return amount.negated().value_or(db::Money()).plainText();
}

QString counterSlipNumber(qlonglong counter)
{
    // The counter is padded to at least five digits: 42 gives "C00042Z", while 123456 gives
    // "C123456Z".
    return QStringLiteral("C%1Z").arg(counter, 5, 10, QLatin1Char('0'));
}

namespace {

QDateTime momentOf(const QString &moment)
{
    // The formats are tried in order on the trimmed text and the first that parses wins; a bare
    // date parses as midnight.
    for (const QString &format : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                                  QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"), QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime parsed = QDateTime::fromString(moment.trimmed(), format);
        if (parsed.isValid())
            return parsed;
    }
    return {};
}

} // namespace

QString monthFirstDateTime(const QString &moment)
{
    const QDateTime parsed = momentOf(moment);
    // Text that parses in none of the formats comes back unchanged.
    if (!parsed.isValid())
        return moment;
    // The C locale names the half of the day "AM"/"PM" whatever the workstation's language.
    const QLocale c = QLocale::c();
    // A moment at exactly midnight, a bare date included, is shown as its date alone.
    if (parsed.time() == QTime(0, 0))
        return c.toString(parsed.date(), QStringLiteral("M/d/yyyy"));
    return c.toString(parsed, QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

QString monthFirstDate(const QString &moment)
{
    const QDateTime parsed = momentOf(moment);
    // Text that cannot be parsed falls back to its first ten characters.
    return parsed.isValid() ? parsed.toString(QStringLiteral("MM/dd/yyyy")) : moment.left(10);
}

ChargeSlipNumbers::ChargeSlipNumbers(db::Connection &connection, bool registered)
    : m_connection(connection), m_registered(registered)
{
}

// peek never moves a counter. In counter mode, draw performs the same read, so the counter row is
// not advanced here.
QString ChargeSlipNumbers::peek() const { return m_registered ? registeredNumber(false) : counterNumber(); }

QString ChargeSlipNumbers::draw() const { return m_registered ? registeredNumber(true) : counterNumber(); }

QString ChargeSlipNumbers::counterNumber() const
{
    const db::ResultSet rs = m_connection.open(db::Sql(QStringLiteral("select ChargeSlip  from housekeeping..tbHouseChargeSlip")),
                                               db::OpenMode::Read);
    // With no row in the table, the first number, for counter 1, is given.
    if (rs.bof())
        return QStringLiteral("C00001Z");
    return counterSlipNumber(rs.integer(QStringLiteral("ChargeSlip")));
}

QString ChargeSlipNumbers::registeredNumber(bool consume) const
{
    const db::Sql statement(
        QStringLiteral("SELECT HouseKeeping as HK,Out_HKChargeslip,In_HKChargeslip FROM PATIENT_DATA..tbAdmNewLastNumber"));
    // Another workstation may move the counter between our read and our write: read again.
    constexpr int attempts = 5;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // Change mode opens the row for writing, so that update can store the next number.
        db::ResultSet rs = m_connection.open(statement, consume ? db::OpenMode::Change : db::OpenMode::Read);
        if (rs.bof())
            throw db::DbError(QStringLiteral("The hospital has no registered charge slip numbers."), statement.text());
        const qlonglong next = rs.integer(QStringLiteral("In_HKChargeslip"));
        // The drawn number is the stored value before the increment: a stored 120 is returned and
        // 121 is written back.
        const QString number = rs.text(QStringLiteral("HK")) + QString::number(next);
        if (!consume)
            return number;
        try {
            // A change conflict means another workstation wrote the row first; the loop reopens
            // the row and reads its new value, up to five times before it gives up.
            rs.update(QStringLiteral("In_HKChargeslip"), next + 1);
            return number;
        } catch (const db::ChangeConflict &) {
        }
    }
    throw db::DbError(QStringLiteral("No registered charge slip number could be drawn: other workstations kept "
                                     "drawing the same one. Please save again."),
                      statement.text());
}

} // namespace hk::charging
