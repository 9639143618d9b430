/*
 * Walks the rights catalogue, reads each right's flag column from the row, and enables or shows
 * every command the frame holds under that right's names.
 */
#include "AccessRights.h"

#include "MDIHousekeeping.h"

#include "core/Rights.h"
#include "db/ResultSet.h"

#include <QAction>

namespace hk::mainwindow {

void applyRights(const db::ResultSet &row, MDIHousekeeping &frame)
{
    for (const core::Right &right : core::rightsCatalogue()) {
        const bool set = row.flag(right.column);
        for (const QString &name : right.commands) {
            auto *command = frame.findChild<QAction *>(name);
            // A name with no matching action in the frame is skipped.
            if (!command)
                continue;
            if (right.how == core::Right::Governs::Enabled)
                command->setEnabled(set);
            else
                command->setVisible(set);
        }
    }
}

} // namespace hk::mainwindow
