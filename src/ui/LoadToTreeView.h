#pragma once

#include <QString>

class QTreeWidget;

namespace hk::db {
class Connection;
class Sql;
} // namespace hk::db

namespace hk::ui {

// How the children of a branch look: the column that gives their text and the picture they
// show while current. The room closing screen reads "ItemDescription" and shows "Door".
struct BranchLook
{
    QString textColumn = QStringLiteral("ItemDesc");
    QString selectedPicture = QStringLiteral("Patient");
};

// Loads one branch of a station tree: a node `key` with `text` under `parentKey` (picture
// "CloseFolder", expanded "OpenFolder"), then, for each row of the statement in the order
// returned, a child keyed `key` + the trimmed `Code`, with the text column as its text and
// the picture "CloseFolder". A failure throws and leaves the branch as far as it got.
void LoadToTreeView(QTreeWidget *tree, db::Connection &connection, const db::Sql &statement,
                    const QString &key, const QString &text, const QString &parentKey,
                    const BranchLook &look = {});

} // namespace hk::ui
