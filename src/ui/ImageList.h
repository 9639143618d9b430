#pragma once

#include <QHash>
#include <QIcon>
#include <QString>

namespace hk::ui {

// Pictures by name, as trees and lists ask for them. Names compare without regard to case.
class ImageList
{
public:
    void add(const QString &name, const QIcon &icon);
    bool contains(const QString &name) const;
    // Throws std::invalid_argument("Element not found") for a name the list lacks.
    QIcon icon(const QString &name) const;

    // The tree pictures of the room and patient screens: "CloseFolder", "OpenFolder",
    // "Patient" and "Door", drawn from the style's standard icons.
    static ImageList treePictures();

private:
    QHash<QString, QIcon> m_icons;
};

} // namespace hk::ui
