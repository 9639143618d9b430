/*
 * Grid rows are numbered from 1, with row 0 taken as the header: gridColumn starts at row 1, and
 * the click helpers use model row row-1, so data row 1 is model row 0.
 */
#include "GridActions.h"

#include "ui/Grid.h"

#include <QTest>

namespace hk::test {

QStringList gridColumn(const ui::Grid &grid, int col)
{
    QStringList cells;
    for (int row = 1; row < grid.rows(); ++row)
        cells << grid.textMatrix(row, col);
    return cells;
}

void clickRow(ui::Grid *grid, int row, int col)
{
    const QModelIndex index = grid->model()->index(row - 1, col);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

void doubleClickRow(ui::Grid *grid, int row, int col)
{
    const QModelIndex index = grid->model()->index(row - 1, col);
    grid->scrollTo(index);
    const QPoint at = grid->visualRect(index).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

} // namespace hk::test
