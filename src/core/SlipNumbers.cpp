#include "SlipNumbers.h"

#include "db/Connection.h"
#include "db/DbError.h"

#include <QDateTime>
#include <QLocale>

namespace hk::core {

QString moneyText(db::Money amount) { return amount.roundedToCents().plainText(); }

QString reversalText(const QString &amountCell)
{
    const db::Money amount = db::Money::parse(amountCell).value_or(db::Money()).roundedToCents();
    // A parsed amount is never the one value whose negation leaves the range.
    return amount.negated().value_or(db::Money()).plainText();
}

QString counterSlipNumber(qlonglong counter)
{
    return QStringLiteral("C%1Z").arg(counter, 5, 10, QLatin1Char('0'));
}

namespace {

QDateTime momentOf(const QString &moment)
{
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
    if (parsed.time() == QTime(0, 0))
        return c.toString(parsed.date(), QStringLiteral("M/d/yyyy"));
    return c.toString(parsed, QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

QString monthFirstDate(const QString &moment)
{
    const QDateTime parsed = momentOf(moment);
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

db::ResultSet openRegistered(db::Connection &connection, db::OpenMode mode)
{
    db::ResultSet rs = connection.open(db::Sql(registeredStatement), mode);
    if (rs.bof())
        throw db::DbError(QStringLiteral("The hospital has no registered charge slip numbers."), registeredStatement);
    return rs;
}

// The registered form: the hospital's prefix and the next number.
QString registeredText(const db::ResultSet &rs)
{
    return rs.text(QStringLiteral("HK")) + QString::number(rs.integer(QStringLiteral("In_HKChargeslip")));
}

// Moves the counter on from the value read, only while it still has that value: false when
// another save moved it first.
bool advance(db::ResultSet &rs, const QString &column)
{
    try {
        rs.update(column, rs.integer(column) + 1);
    } catch (const db::ChangeConflict &) {
        return false;
    }
    return true;
}

} // namespace

QString ChargeSlipNumbers::draw() const
{
    // The write decides, never the read: a plain read holds no lock on the hospital's server.
    constexpr int attempts = 5;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const std::optional<QString> number = m_registered ? takeRegisteredNumber() : takeCounterNumber();
        if (number)
            return *number;
    }
    const QString which = m_registered ? QStringLiteral("registered charge slip") : QStringLiteral("charge slip");
    throw db::DbError(QStringLiteral("No %1 number could be drawn: other workstations kept drawing the same one. "
                                     "Please save again.")
                          .arg(which),
                      m_registered ? registeredStatement : counterStatement);
}

QString ChargeSlipNumbers::counterNumber() const
{
    const db::ResultSet rs = m_connection.open(db::Sql(counterStatement), db::OpenMode::Read);
    if (rs.bof())
        return counterSlipNumber(1);
    return counterSlipNumber(rs.integer(QStringLiteral("ChargeSlip")));
}

std::optional<QString> ChargeSlipNumbers::takeCounterNumber() const
{
    db::ResultSet rs = m_connection.open(db::Sql(counterStatement), db::OpenMode::Change);
    if (rs.bof()) {
        // The empty table gets its row, the first slip taken: of two saves, one inserts it.
        const qint64 added = m_connection.execute(db::Sql(
            QStringLiteral("INSERT INTO housekeeping..tbHouseChargeSlip (ChargeSlip) SELECT 2 WHERE NOT EXISTS "
                           "(SELECT 1 FROM housekeeping..tbHouseChargeSlip WITH (UPDLOCK, HOLDLOCK))")));
        return added == 1 ? std::optional(counterSlipNumber(1)) : std::nullopt;
    }
    const QString number = counterSlipNumber(rs.integer(QStringLiteral("ChargeSlip")));
    return advance(rs, QStringLiteral("ChargeSlip")) ? std::optional(number) : std::nullopt;
}

QString ChargeSlipNumbers::registeredNumber() const
{
    return registeredText(openRegistered(m_connection, db::OpenMode::Read));
}

std::optional<QString> ChargeSlipNumbers::takeRegisteredNumber() const
{
    db::ResultSet rs = openRegistered(m_connection, db::OpenMode::Change);
    const QString number = registeredText(rs);
    return advance(rs, QStringLiteral("In_HKChargeslip")) ? std::optional(number) : std::nullopt;
}

} // namespace hk::core
