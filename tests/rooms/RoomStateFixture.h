#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

// Small drivers that the room-state screens' tests share.
namespace hk::test {

// Clicks a radio button on its round button: a click beside the caption of a button that its
// layout stretched misses it.
void clickRadio(QAbstractButton *button);

// Types any text key by key, letters outside ASCII included.
void typeText(QWidget *field, const QString &text);

} // namespace hk::test
