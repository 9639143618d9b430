/*
 * Reads and writes the room cleaning checklist: the items supervisors define, the number a new
 * item is expected to get, and one room's marks. An item is saved by a single procedure call after
 * its section and description are checked. A room's marks, its changed remarks and the record of
 * the room cleaned go out in one transaction that commits only after the last statement.
 */
#include "CheckListStore.h"

#include "db/Connection.h"
#include "db/Transaction.h"

namespace hk::core {

db::ResultSet CheckListStore::items() const
{
    return m_connection.open(db::Sql(QStringLiteral("HouseKeeping..spHouse_ShowRoomCheckList")), db::OpenMode::Read);
}

QString CheckListStore::nextCode() const
{
    // Ordered by item ID descending, the first row holds the highest number in use.
    const db::ResultSet rs = m_connection.open(
        db::Sql(QStringLiteral("Select top 1 ItemID From HouseKeeping..tbHouse_BuildCheckList order by itemID desc")),
        db::OpenMode::Read);
    // The first item of an empty list is number 1.
    return QString::number(rs.isEmpty() ? 1 : rs.integer(QStringLiteral("itemid")) + 1);
}

Verdict CheckListStore::save(const Item &item) const
{
    const QString description = item.description.trimmed();
    // Only a blank section is refused: a section such as "Hall" passes and is saved with an empty
    // section code.
    if (item.section.trimmed().isEmpty() || description.isEmpty())
        return Refusal{QStringLiteral("Inclomplete Data Entry."), QStringLiteral("Message Alert")};
    // Active goes as "A" and inactive as "I"; a new item as "1" and an edited one as "0".
    m_connection.execute(db::Sql(QStringLiteral("HouseKeeping..spHouse_SaveRoomCheckList {}, {},{}, {}, {}"),
                                 {item.code.trimmed(), description, sectionCode(item.section),
                                  item.active ? QStringLiteral("A") : QStringLiteral("I"),
                                  item.isNew ? QStringLiteral("1") : QStringLiteral("0")}));
    return std::nullopt;
}

db::ResultSet CheckListStore::roomChecklist(const QString &room) const
{
    return m_connection.open(db::Sql(QStringLiteral("Housekeeping..sp_House_GetCleaned {}"), {room}), db::OpenMode::Read);
}

void CheckListStore::saveRoomChecklist(const QString &room, const QString &cleanedRoom, const QList<CheckedItem> &items,
                                       const QString &user, bool printed) const
{
    // commit is reached only after every statement below ran, so marks and the cleaned record go
    // together.
    db::Transaction save(m_connection);
    for (const CheckedItem &item : items) {
        m_connection.execute(db::Sql(QStringLiteral("HouseKeeping..spHouse_SaveRoomChkList {}, {},{}, {}, {}, {}, {}"),
                                     {QStringLiteral("2"), room, item.code, item.description, item.ok, item.notOk, user}));
        // Remarks the user did not change are not sent again.
        if (item.remarksChanged)
            m_connection.execute(db::Sql(QStringLiteral("HouseKeeping..spHouse_SaveRoomChkListRemarks {}, {}, {}"),
                                         {room, item.code, item.remarks}));
    }
    // A printed checklist takes the three-argument call; otherwise a fourth, empty, argument is
    // added.
    m_connection.execute(db::Sql(printed ? QStringLiteral("Housekeeping..sp_House_SaveRoomCleaned {},{},{}")
                                         : QStringLiteral("Housekeeping..sp_House_SaveRoomCleaned {},{},{},''"),
                                 {QStringLiteral("2"), cleanedRoom, user}));
    save.commit();
}

QString CheckListStore::sectionCode(const QString &section)
{
    // A section typed in other letters or with blanks around it is still the same section.
    const QString typed = section.trimmed();
    // "bedroom" and " BEDROOM " give "1"; "Bed Room" has an inner blank and gives nothing.
    if (typed.compare(QLatin1String("BedRoom"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("1");
    if (typed.compare(QLatin1String("CR"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("2");
    return {};
}

} // namespace hk::core
