#include "ColumnWidths.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

namespace hk::ui {

namespace {

void widenToValues(QTreeView *list)
{
    // Rows just filled in are laid out on the next paint; they are measured now.
    list->doItemsLayout();
    // About forty characters, beside the small picture a row may start with.
    const int limit = list->fontMetrics().averageCharWidth() * 40 + list->style()->pixelMetric(QStyle::PM_SmallIconSize)
                      + 2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
    // The tree keeps its measure to itself; the item view publishes it.
    const QAbstractItemView *view = list;
    for (int col = 0; col < list->header()->count(); ++col)
        if (!list->isColumnHidden(col))
            list->setColumnWidth(col, qMax(list->columnWidth(col), qMin(view->sizeHintForColumn(col), limit)));
}

// A list not yet on the screen measures only the rows it has laid out: it measures again once
// it shows, with the rows in sight.
class OnShow : public QObject
{
public:
    explicit OnShow(QTreeView *list) : QObject(list), m_list(list)
    {
        setObjectName(name());
        list->installEventFilter(this);
    }

    static QString name() { return QStringLiteral("measureOnShow"); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_list && event->type() == QEvent::Show) {
            QTreeView *list = m_list;
            QTimer::singleShot(0, list, [list] { widenToValues(list); });
            m_list->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTreeView *m_list;
};

} // namespace

void showWidestValues(QTreeView *list)
{
    widenToValues(list);
    if (!list->isVisible() && !list->findChild<QObject *>(OnShow::name(), Qt::FindDirectChildrenOnly))
        new OnShow(list);
}

} // namespace hk::ui
