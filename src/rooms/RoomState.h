#pragma once

#include <QLatin1String>
#include <QString>

// What the room screens share about a room's state: its status codes and the housekeeping log
// entry that records a change of them.

namespace hk::rooms {

// The state code of a room in the room master (Build_File..tbCoRoom.Status); a room without
// one reads as the empty code.
namespace RoomStatusCode {
inline constexpr QLatin1String Active{"A"};
inline constexpr QLatin1String Inactive{"I"};
inline constexpr QLatin1String Defective{"D"};
inline constexpr QLatin1String OnHold{"H"};
inline constexpr QLatin1String Closed{"C"};
} // namespace RoomStatusCode

// The stored state code of the room with this number (sent as it is); empty when the room has
// none or does not exist.
QString CheckOriginalRoomStatus(const QString &roomNumber);

// Writes one housekeeping log entry for the room, by the user, with the module name and the
// client's version.
void SaveHKLogFile(const QString &strRoomID, const QString &strUserID, const QString &strRemarks);

} // namespace hk::rooms

namespace hk::rooms {

// Writes the log entry of a change that a room-state save made, inside that save's
// transaction: from the code stored before (`before`) to the code stored now.
void LogStatusChange(const QString &room, const QString &before);

// The same entry, written only when the code stored now differs from `before`: a save that
// left the state as it was records no change.
void LogStatusChangeIfAny(const QString &room, const QString &before);

} // namespace hk::rooms
