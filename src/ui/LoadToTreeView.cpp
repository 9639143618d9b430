/*
 * Adds one branch node to a tree's TreeNodes, then reads the statement's rows until eof and adds
 * one child for each.
 */
#include "LoadToTreeView.h"

#include "TreeNodes.h"

#include "db/Connection.h"

namespace hk::ui {

void LoadToTreeView(QTreeWidget *tree, db::Connection &connection, const db::Sql &statement,
                    const QString &key, const QString &text, const QString &parentKey,
                    const BranchLook &look)
{
    TreeNodes *nodes = TreeNodes::of(tree);
    const QString closed = QStringLiteral("CloseFolder");
    nodes->add(parentKey, key, text, {closed, {}, QStringLiteral("OpenFolder")});
    // A child's key is the branch key followed by the trimmed Code: key "W3" with Code " 12 "
    // gives "W312".
    for (db::ResultSet rs = connection.open(statement); !rs.eof(); rs.moveNext())
        nodes->add(key, key + rs.text(QStringLiteral("Code")).trimmed(), rs.text(look.textColumn),
                   {closed, look.selectedPicture, {}});
}

} // namespace hk::ui
