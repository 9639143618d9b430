#pragma once

#include <QStringList>

namespace hk::ui {
class Grid;
}

namespace hk::test {

// The texts of one column of a grid's data rows, top to bottom.
QStringList gridColumn(const ui::Grid &grid, int col);

// Clicks a data row at `col`.
void clickRow(ui::Grid *grid, int row, int col = 1);

// Double-clicks a data row at `col`, after the single press that chooses it, as a user's
// double click does.
void doubleClickRow(ui::Grid *grid, int row, int col = 1);

} // namespace hk::test
