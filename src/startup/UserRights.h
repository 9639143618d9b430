#pragma once

#include "db/Sql.h"

namespace hk::startup {

// The logged-in user's rights row (Housekeeping..tbUserSettings): one flag column per right.
db::Sql rightsStatement();

// Whether the logged-in user holds the right of a flag column, read now: a set flag, or no
// rights row at all (such a user keeps every command as the frame opens it). Null is not set.
bool UserHasRight(const char *column);

// As UserHasRight; without the right it tells the user which one the command needs. `caption`
// names the right as the user settings screen shows it.
bool RequireRight(const char *column, const QString &caption);

} // namespace hk::startup
