/*
 * Keeps icons under lower-cased names, so add, contains and icon all ignore case. Adding a name a
 * second time replaces its icon.
 */
#include "ImageList.h"

#include <QApplication>
#include <QStyle>

#include <stdexcept>

namespace hk::ui {

void ImageList::add(const QString &name, const QIcon &icon)
{
    m_icons.insert(name.toLower(), icon);
}

bool ImageList::contains(const QString &name) const
{
    return m_icons.contains(name.toLower());
}

QIcon ImageList::icon(const QString &name) const
{
    const auto it = m_icons.constFind(name.toLower());
    if (it == m_icons.cend())
        throw std::invalid_argument("Element not found");
    return *it;
}

ImageList ImageList::treePictures()
{
    // The icons come from the application's current style at the time of the call, so they look
    // the way that style draws them.
    const QStyle *style = QApplication::style();
    ImageList list;
    list.add(QStringLiteral("CloseFolder"), style->standardIcon(QStyle::SP_DirClosedIcon));
    list.add(QStringLiteral("OpenFolder"), style->standardIcon(QStyle::SP_DirOpenIcon));
    list.add(QStringLiteral("Patient"), style->standardIcon(QStyle::SP_FileIcon));
    list.add(QStringLiteral("Door"), style->standardIcon(QStyle::SP_DialogOpenButton));
    return list;
}

} // namespace hk::ui
