#pragma once

#include "ChargeStore.h"

#include <QLatin1String>
#include <QString>

namespace hk::db {
class Connection;
}

namespace hk::core {

// The state code of a room in the room master (Build_File..tbCoRoom.Status); a room without
// one reads as the empty code.
namespace RoomStatusCode {
inline constexpr QLatin1String Active{"A"};
inline constexpr QLatin1String Inactive{"I"};
inline constexpr QLatin1String Defective{"D"};
inline constexpr QLatin1String OnHold{"H"};
inline constexpr QLatin1String Closed{"C"};
} // namespace RoomStatusCode

// A room's state and its changes, each recorded in the housekeeping log. The transitions are
// sent inside a save's transaction; each save begins with claim(), so that a change another
// workstation made since the screen showed the room is never overwritten.
class RoomStates
{
public:
    RoomStates(db::Connection &connection, SignedInUser user);

    bool exists(const QString &room) const;
    // Whether an admitted patient lies in the room.
    bool occupied(const QString &room) const;
    // The stored state code (sent as it is); empty when the room has none or does not exist.
    QString storedState(const QString &room) const;

    // Claims the room for this save while its state is still `shown`; otherwise the save is
    // refused, by the procedure, with nothing written.
    void claim(const QString &room, const QString &shown) const;

    // What the room's closing recorded: its remarks and the housekeeper named.
    struct ClosingRecord
    {
        QString remarks;
        QString housekeeper;
    };
    ClosingRecord closingRecord(const QString &room) const;

    // A room closed, or marked out of order, with the remarks as typed.
    void close(const QString &room, const QString &remarks) const;
    void markDefective(const QString &room, const QString &remarks) const;

    // The steps of the room status update, one statement each so that a failing one can be
    // named: the record of a defect, of a hold or of an activation; the defective-room state
    // ("2" out of service, "1" in service); the dates of a defect and of a hold ("mm/dd/yyyy").
    void recordDefect(const QString &room, const QString &remarks) const;
    void recordHold(const QString &room, const QString &remarks) const;
    void recordActivation(const QString &room, const QString &remarks) const;
    void setDefectiveState(const QString &room, const QString &state) const;
    void setDefectDates(const QString &room, const QString &from, const QString &to) const;
    void setHoldDate(const QString &room, const QString &until) const;

    // A closed room opened again (the closed-room update's ACTIVATE): its closing ends, the room
    // is active and recorded cleaned by `housekeeper`.
    void activateClosed(const QString &room, const QString &remarks, const QString &housekeeper) const;
    // A closed room kept closed, with its remarks and housekeeper as they now stand.
    void keepClosed(const QString &room, const QString &remarks, const QString &housekeeper) const;
    // A defective (or on-hold) room opened again, with the activation's remarks.
    void activateDefective(const QString &room, const QString &remarks) const;
    // A defective (or on-hold) room's record kept, the room left out of service.
    void keepDefective(const QString &room) const;

    // The outcome of a room that waited for the cleaning crew, each the whole of its save after
    // the room was taken off the waiting list by endForCleaning(), which refuses a room whose
    // outcome another workstation recorded first.
    void endForCleaning(const QString &room) const;
    // Cleaned by `housekeeper` on `shift`; `roomLeft` is the room the patient left.
    void cleaned(const QString &room, const QString &roomLeft, const QString &housekeeper, const QString &shift,
                 const QString &remarks) const;
    // Closed for cleaning, or out of order, with the remarks as typed.
    void closedForCleaning(const QString &room, const QString &remarks) const;
    void markedDefective(const QString &room, const QString &remarks) const;

    // The log entry of a change from `before` to the code stored now.
    void logChange(const QString &room, const QString &before) const;
    // The same, only when the code stored now differs from `before`.
    void logChangeIfAny(const QString &room, const QString &before) const;
    // One housekeeping log entry for the room, with the module name and the client's version.
    void log(const QString &room, const QString &user, const QString &remarks) const;

private:
    db::Connection &m_connection;
    SignedInUser m_user;
};

} // namespace hk::core
