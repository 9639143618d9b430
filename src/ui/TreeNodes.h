#pragma once

#include "ImageList.h"

#include <QObject>

class QTreeWidget;
class QTreeWidgetItem;

namespace hk::ui {

// The pictures of one node, by their names in the tree's image list. The selected and the
// expanded picture are optional; without them the node keeps its picture.
struct NodePictures
{
    QString picture;
    QString selected;
    QString expanded;
};

// Node keys and pictures for a QTreeWidget, as the station trees use them: every node has a
// key unique in its tree, a picture, and the pictures it shows while it is the current node
// or expanded. Lives as the tree's child; of() finds or attaches it.
class TreeNodes : public QObject
{
    Q_OBJECT
public:
    static TreeNodes *of(QTreeWidget *tree);

    // The pictures to draw from; ImageList::treePictures() unless set.
    void setImageList(const ImageList &images) { m_images = images; }

    // Adds a node under the node keyed `parentKey`, or a root node when that is empty.
    // Throws std::invalid_argument when the key is taken, the parent or a picture unknown.
    QTreeWidgetItem *add(const QString &parentKey, const QString &key, const QString &text,
                         const NodePictures &pictures = {});
    QTreeWidgetItem *find(const QString &key) const;
    static QString key(const QTreeWidgetItem *node);

private:
    explicit TreeNodes(QTreeWidget *tree);
    void showPicture(QTreeWidgetItem *node) const;

    QTreeWidget *m_tree;
    ImageList m_images;
};

} // namespace hk::ui
