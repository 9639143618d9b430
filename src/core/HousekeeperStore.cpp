/*
 * Lists, numbers, loads and saves housekeepers kept in Housekeeping..tbhousekeepers. list,
 * nextNumber and load read the table directly. save runs check() first, then calls the
 * Save_Housekeepers procedure inside core::save and reports the number the procedure kept.
 */
#include "HousekeeperStore.h"

#include "db/Connection.h"

namespace hk::core {

db::ResultSet HousekeeperStore::list(bool active) const
{
    // The name column joins last, first and middle names. status = %1 takes 1 for active and 0
    // otherwise, so list(false) shows only status-0 rows.
    return m_connection.open(
        db::Sql(QStringLiteral("Select recCount as ID, (LastName + ', ' + FirstName + ' ' + MiddleName) as Housekeepers, "
                               "Status  from Housekeeping..tbhousekeepers where status = %1")
                    .arg(active ? 1 : 0)),
        db::OpenMode::Read);
}

int HousekeeperStore::nextNumber() const
{
    // Isnull on both the column and the maximum makes an empty table yield 0, so the first
    // housekeeper is shown number 1, and a maximum of 14 shows 15. The number is only displayed
    // and nothing reserves it.
    const db::ResultSet rs = m_connection.open(
        db::Sql(QStringLiteral("Select Isnull(Max(isnull(RecCount,0)),0) [RecCount] from housekeeping..tbHousekeepers")),
        db::OpenMode::Read);
    return int(rs.integer(QStringLiteral("RecCount"))) + 1;
}

HousekeeperStore::Housekeeper HousekeeperStore::load(const QString &number) const
{
    const db::ResultSet rs = m_connection.open(
        db::Sql(QStringLiteral("Select * from housekeeping..tbhousekeepers where reccount = {}"), {number.trimmed()}),
        db::OpenMode::Read);
    if (rs.isEmpty())
        return {};
    // The number is rebuilt from the integer reccount, so spaces in the typed number are dropped.
    // isNew is false because the row exists.
    return {QString::number(rs.integer(QStringLiteral("reccount"))), rs.text(QStringLiteral("Lastname")),
            rs.text(QStringLiteral("MiddleName")), rs.text(QStringLiteral("Firstname")), rs.flag(QStringLiteral("Status")),
            false};
}

Verdict HousekeeperStore::check(const Housekeeper &housekeeper)
{
    // A nameless housekeeper would head the list the cleaning update offers as ",".
    if (housekeeper.lastName.trimmed().isEmpty() && housekeeper.firstName.trimmed().isEmpty())
        return Refusal{QStringLiteral("Enter the housekeeper's last name or first name."), QStringLiteral("MESSAGE")};
    return std::nullopt;
}

SaveResult HousekeeperStore::save(Asker &asker, const Housekeeper &housekeeper, QString &saved) const
{
    // The name rule is checked before core::save is called, so a nameless housekeeper never
    // reaches the sign-off.
    if (const Verdict refusal = check(housekeeper))
        return SaveResult::refuse(*refusal);
    SaveSteps steps;
    // This uses the same "MESSAGE" title as check()'s refusal, so both kinds of refusal appear in
    // the same kind of box.
    steps.refusalTitle = QStringLiteral("MESSAGE");
    return core::save(asker, m_connection, steps, [&](db::Connection &connection) -> Verdict {
        // The procedure keeps the number shown, draws a new housekeeper the next free one when
        // another save took it, and refuses a change of a number nobody has.
        const db::ResultSet rs = connection.open(
            db::Sql(QStringLiteral("Exec Housekeeping..Save_Housekeepers {}, {}, {}, {}, {}, {}"),
                    {housekeeper.number.trimmed(), housekeeper.lastName, housekeeper.middleName, housekeeper.firstName,
                     housekeeper.active ? QStringLiteral("1") : QStringLiteral("0"),
                     housekeeper.isNew ? QStringLiteral("1") : QStringLiteral("0")}),
            db::OpenMode::Read);
        // The procedure's row carries the number it kept. For a new housekeeper this can differ
        // from housekeeper.number.
        saved = rs.text(QStringLiteral("RecCount"));
        return std::nullopt;
    });
}

} // namespace hk::core
