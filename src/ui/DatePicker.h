#pragma once

#include "DateField.h"

#include <QString>

class QWidget;

namespace hk::ui {

// A date field showing today, month first ("03/05/2005"), with a calendar to drop down.
DateField *datePicker(QWidget *parent, const QString &name);

} // namespace hk::ui
