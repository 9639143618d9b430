#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace hk::ui {

// A caption beside a field that names it: a screen reader reads the caption as the field's name,
// and a "&" in it gives the field an Alt key.
QLabel *fieldLabel(const QString &caption, QWidget *field, QWidget *parent);

// A box filled by the screen shows the start of a text too long for it (a name, a remark), not
// its end; the user's own typing is left where the cursor is.
void showStartOfText(QLineEdit *field);

// A box the screen fills (a name, a station, a date) is never narrower than its text, up to about
// forty characters: its layout gives it that room before it shares out the rest.
void showWholeText(QLineEdit *field);

} // namespace hk::ui
