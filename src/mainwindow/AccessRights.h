#pragma once

namespace hk::db {
class ResultSet;
}

namespace hk::mainwindow {

class MDIHousekeeping;

// Sets the frame's commands from one rights row: each flag column enables (or shows) its
// commands when set, disables (or hides) them when not.
void applyRights(const db::ResultSet &row, MDIHousekeeping &frame);

} // namespace hk::mainwindow
