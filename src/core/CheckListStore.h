#pragma once

#include "Refusal.h"

#include "db/ResultSet.h"

#include <QList>
#include <QString>

namespace hk::db {
class Connection;
}

namespace hk::core {

// The items of the room cleaning checklist, as the supervisors build it.
class CheckListStore
{
public:
    explicit CheckListStore(db::Connection &connection) : m_connection(connection) {}

    // One item as the entry form holds it. `section` is as typed: "BedRoom", "CR" or other.
    struct Item
    {
        QString code;
        QString description;
        QString section;
        bool active = true;
        // A new item takes `code` when it is still free and the next free number otherwise, so
        // that an item another workstation just added is never overwritten.
        bool isNew = false;
    };

    db::ResultSet items() const;
    // The number a new item is expected to get; the save draws the number itself.
    QString nextCode() const;
    // Saves the item; refused when its section or description is missing.
    Verdict save(const Item &item) const;

    // One room's checklist as the crew marked it.
    db::ResultSet roomChecklist(const QString &room) const;
    struct CheckedItem
    {
        QString code;
        QString description;
        QString ok;
        QString notOk;
        QString remarks;
        // Remarks ride on a statement of their own, sent only when the user changed them.
        bool remarksChanged = false;
    };
    // Saves the room's marks and records the room cleaned, in one transaction. `printed`: the
    // checklist is to be printed, which the cleaning record notes.
    void saveRoomChecklist(const QString &room, const QString &cleanedRoom, const QList<CheckedItem> &items,
                           const QString &user, bool printed) const;

    // The section's code: '1' bed room, '2' comfort room, '' any other, whatever its case.
    static QString sectionCode(const QString &section);

private:
    db::Connection &m_connection;
};

} // namespace hk::core
