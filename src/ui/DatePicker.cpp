/*
 * Creates a DateField under the given parent and gives it the object name it is found by.
 */
#include "DatePicker.h"

namespace hk::ui {

DateField *datePicker(QWidget *parent, const QString &name)
{
    auto *picker = new DateField(parent);
    picker->setObjectName(name);
    return picker;
}

} // namespace hk::ui
