#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace hk::ui {

// A caption beside a field that names it: a screen reader reads the caption as the field's name,
// and a "&" in it gives the field an Alt key.
QLabel *fieldLabel(const QString &caption, QWidget *field, QWidget *parent);

} // namespace hk::ui
