#pragma once

#include "db/Sql.h"

namespace hk::startup {

// The logged-in user's rights row (Housekeeping..tbUserSettings): one flag column per right.
db::Sql rightsStatement();

// Whether the logged-in user holds the right of a flag column, read now.
bool UserHasRight(const QString &column);

// As UserHasRight; without the right it tells the user which one the action needs.
bool RequireRight(const QString &column);

} // namespace hk::startup
