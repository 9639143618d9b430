#pragma once

#include "core/RoomStates.h"

#include <QString>

// The room screens' short names for the room states of the core, on the program's connection
// and for the signed-in user.

namespace hk::rooms {

namespace RoomStatusCode = core::RoomStatusCode;

// The stored state code of the room with this number (sent as it is); empty when the room has
// none or does not exist.
QString CheckOriginalRoomStatus(const QString &roomNumber);

// Writes one housekeeping log entry for the room, by the user, with the module name and the
// client's version.
void SaveHKLogFile(const QString &strRoomID, const QString &strUserID, const QString &strRemarks);

// Writes the log entry of a change that a room-state save made, inside that save's
// transaction: from the code stored before (`before`) to the code stored now.
void LogStatusChange(const QString &room, const QString &before);

// The same entry, written only when the code stored now differs from `before`: a save that
// left the state as it was records no change.
void LogStatusChangeIfAny(const QString &room, const QString &before);

} // namespace hk::rooms
