#pragma once

#include <QString>

class QDateEdit;
class QWidget;

namespace hk::ui {

// A date picker showing today, month first ("03/05/2005"), with a calendar to drop down.
QDateEdit *datePicker(QWidget *parent, const QString &name);

} // namespace hk::ui
