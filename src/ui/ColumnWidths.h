#pragma once

class QTreeView;

namespace hk::ui {

// A list's column is never narrower than the widest value of the rows in sight, up to about
// forty characters: a name is shown whole while the window has the room (the grid does the same
// for itself).
void showWidestValues(QTreeView *list);

} // namespace hk::ui
