#include "FieldLabel.h"

#include <QLabel>

namespace hk::ui {

QLabel *fieldLabel(const QString &caption, QWidget *field, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setBuddy(field);
    return label;
}

} // namespace hk::ui
