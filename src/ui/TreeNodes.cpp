/*
 * Stores each node's key and its plain, current and expanded icons in column-0 data roles of a
 * QTreeWidget. The node's icon is redrawn whenever the node becomes or stops being current,
 * expands or collapses. of() reuses the TreeNodes already attached as the tree's direct child, or
 * else creates one owned by the tree. add() checks the key and the parent before building the
 * item.
 */
#include "TreeNodes.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <stdexcept>

namespace hk::ui {

namespace {

// These are custom roles on column 0, starting at Qt::UserRole: the key and the three stored
// icons.
enum Role { KeyRole = Qt::UserRole, PictureRole, SelectedRole, ExpandedRole };

} // namespace

TreeNodes::TreeNodes(QTreeWidget *tree) : QObject(tree), m_tree(tree), m_images(ImageList::treePictures())
{
    // Both the node losing currency and the node gaining it are redrawn, because the selected
    // picture depends on being current.
    connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current, QTreeWidgetItem *previous) {
        if (previous)
            showPicture(previous);
        if (current)
            showPicture(current);
    });
    connect(tree, &QTreeWidget::itemExpanded, this, &TreeNodes::showPicture);
    connect(tree, &QTreeWidget::itemCollapsed, this, &TreeNodes::showPicture);
}

TreeNodes *TreeNodes::of(QTreeWidget *tree)
{
    if (auto *nodes = tree->findChild<TreeNodes *>(QString(), Qt::FindDirectChildrenOnly))
        return nodes;
    return new TreeNodes(tree);
}

QTreeWidgetItem *TreeNodes::add(const QString &parentKey, const QString &key, const QString &text,
                                const NodePictures &pictures)
{
    if (find(key))
        throw std::invalid_argument("Key is not unique in collection");
    QTreeWidgetItem *parent = nullptr;
    if (!parentKey.isEmpty() && !(parent = find(parentKey)))
        throw std::invalid_argument("Element not found");

    auto *node = new QTreeWidgetItem({text});
    node->setData(0, KeyRole, key);
    const auto setPicture = [&](Role role, const QString &name) {
        if (!name.isEmpty())
            node->setData(0, role, m_images.icon(name));
    };
    // If the image list throws on an unknown picture name, the still-unattached item is deleted
    // before rethrowing. The tree is then left as it was.
    try {
        setPicture(PictureRole, pictures.picture);
        setPicture(SelectedRole, pictures.selected);
        setPicture(ExpandedRole, pictures.expanded);
    } catch (...) {
        delete node;
        throw;
    }
    if (parent)
        parent->addChild(node);
    else
        m_tree->addTopLevelItem(node);
    showPicture(node);
    return node;
}

QTreeWidgetItem *TreeNodes::find(const QString &key) const
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if (TreeNodes::key(*it) == key)
            return *it;
    }
    return nullptr;
}

QString TreeNodes::key(const QTreeWidgetItem *node)
{
    return node ? node->data(0, KeyRole).toString() : QString();
}

void TreeNodes::showPicture(QTreeWidgetItem *node) const
{
    QVariant picture;
    // The order of precedence is current, then expanded, then plain. A role left unset falls
    // through to the next one.
    if (node == m_tree->currentItem())
        picture = node->data(0, SelectedRole);
    if (!picture.isValid() && node->isExpanded())
        picture = node->data(0, ExpandedRole);
    if (!picture.isValid())
        picture = node->data(0, PictureRole);
    node->setIcon(0, picture.value<QIcon>());
}

} // namespace hk::ui
