/*
 * Forwards the room screens' room-state calls to the shared store from startup::roomStates(). Each
 * function passes its arguments through unchanged and adds no rules of its own, so its behaviour
 * on empty or unknown rooms is the store's.
 */
#include "RoomState.h"

#include "startup/Services.h"

namespace hk::rooms {

QString CheckOriginalRoomStatus(const QString &roomNumber) { return startup::roomStates().storedState(roomNumber); }

void SaveHKLogFile(const QString &strRoomID, const QString &strUserID, const QString &strRemarks)
{
    startup::roomStates().log(strRoomID, strUserID, strRemarks);
}

void LogStatusChange(const QString &room, const QString &before) { startup::roomStates().logChange(room, before); }

void LogStatusChangeIfAny(const QString &room, const QString &before)
{
    startup::roomStates().logChangeIfAny(room, before);
}

} // namespace hk::rooms
