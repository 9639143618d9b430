#include "ColumnWidths.h"

#include <QHeaderView>
#include <QTreeView>

namespace hk::ui {

void showWidestValues(QTreeView *list)
{
    const int limit = list->fontMetrics().averageCharWidth() * 40;
    // The tree keeps its measure to itself; the item view publishes it.
    const QAbstractItemView *view = list;
    for (int col = 0; col < list->header()->count(); ++col)
        if (!list->isColumnHidden(col))
            list->setColumnWidth(col, qMax(list->columnWidth(col), qMin(view->sizeHintForColumn(col), limit)));
}

} // namespace hk::ui
