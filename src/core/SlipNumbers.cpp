/*
 * Formats the values the charge procedures take and hands out charge slip numbers. The free
 * functions turn money, counters and stored moments into procedure text. ChargeSlipNumbers reads
 * either the counter table or the registered last-number row for peek(), while draw() asks one
 * procedure for the number of the slip being saved.
 */
#include "SlipNumbers.h"

#include "db/Connection.h"
#include "db/DbError.h"

#include <QDateTime>
#include <QLocale>

namespace hk::core {

QString moneyText(db::Money amount) { return amount.roundedToCents().plainText(); }

QString reversalText(const QString &amountCell)
{
    // Text that does not parse counts as 0, which negates to 0. For example, "37.50" gives
    // "-37.5".
    const db::Money amount = db::Money::parse(amountCell).value_or(db::Money()).roundedToCents();
    // A parsed amount is never the one value whose negation leaves the range.
    return amount.negated().value_or(db::Money()).plainText();
}

QString counterSlipNumber(qlonglong counter)
{
    // Pads to at least five digits: 42 gives "C00042Z" and 123456 gives "C123456Z".
    return QStringLiteral("C%1Z").arg(counter, 5, 10, QLatin1Char('0'));
}

namespace {

QDateTime momentOf(const QString &moment)
{
    // Tries the formats in this order on the trimmed text, and the first one that yields a valid
    // moment wins. When none matches, the moment returned is invalid.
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
    if (!parsed.isValid())
        return moment;
    // The C locale names the half of the day "AM"/"PM" whatever the workstation's language.
    const QLocale c = QLocale::c();
    // A time of exactly midnight drops the time. Any other time is appended after the date, so
    // 17:52:00 gives "5:52:00 PM".
    if (parsed.time() == QTime(0, 0))
        return c.toString(parsed.date(), QStringLiteral("M/d/yyyy"));
    return c.toString(parsed, QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

QString monthFirstDate(const QString &moment)
{
    const QDateTime parsed = momentOf(moment);
    // Unparsed text keeps only its first ten characters, unlike monthFirstDateTime(), which keeps
    // it whole.
    return parsed.isValid() ? parsed.toString(QStringLiteral("MM/dd/yyyy")) : moment.left(10);
}

ChargeSlipNumbers::ChargeSlipNumbers(db::Connection &connection, bool registered)
    : m_connection(connection), m_registered(registered)
{
}

QString ChargeSlipNumbers::peek() const { return m_registered ? registeredNumber() : counterNumber(); }

namespace {

constexpr QLatin1String counterStatement("select ChargeSlip  from housekeeping..tbHouseChargeSlip");
constexpr QLatin1String registeredStatement(
    "SELECT HouseKeeping as HK,Out_HKChargeslip,In_HKChargeslip FROM PATIENT_DATA..tbAdmNewLastNumber");

db::ResultSet openRegistered(db::Connection &connection)
{
    db::ResultSet rs = connection.open(db::Sql(registeredStatement), db::OpenMode::Read);
    // For the registered form, an empty table is an error rather than a default number.
    if (rs.bof())
        throw db::DbError(QStringLiteral("The hospital has no registered charge slip numbers."), registeredStatement);
    return rs;
}

// The registered form: the hospital's prefix and the next number.
QString registeredText(const db::ResultSet &rs)
{
    // The prefix from column HK is followed by In_HKChargeslip written as a decimal number.
    return rs.text(QStringLiteral("HK")) + QString::number(rs.integer(QStringLiteral("In_HKChargeslip")));
}

} // namespace

QString ChargeSlipNumbers::draw() const
{
    const db::Sql statement(QStringLiteral("Housekeeping..sp_House_DrawChargeSlip {}"),
                            {m_registered ? QStringLiteral("2") : QStringLiteral("1")});
    const db::ResultSet rs = m_connection.open(statement, db::OpenMode::ReadForward);
    const QString number = rs.isEmpty() ? QString() : rs.text(QStringLiteral("ChargeSlip"));
    // Both a missing row and an empty ChargeSlip throw, so the save fails rather than storing a
    // slip without a number.
    if (number.isEmpty())
        throw db::DbError(QStringLiteral("No charge slip number could be drawn."), statement.text());
    return number;
}

QString ChargeSlipNumbers::counterNumber() const
{
    const db::ResultSet rs = m_connection.open(db::Sql(counterStatement), db::OpenMode::Read);
    // With no counter row, the first number, "C00001Z", is shown.
    if (rs.bof())
        return counterSlipNumber(1);
    return counterSlipNumber(rs.integer(QStringLiteral("ChargeSlip")));
}

QString ChargeSlipNumbers::registeredNumber() const
{
    return registeredText(openRegistered(m_connection));
}

} // namespace hk::core
