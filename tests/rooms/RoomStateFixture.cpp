/*
 * Drives widgets with QTest: a click six pixels in from a button's left edge at mid-height, and
 * one key event per character that carries the character as text.
 */
#include "RoomStateFixture.h"

#include <QAbstractButton>
#include <QTest>

namespace hk::test {

void clickRadio(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void typeText(QWidget *field, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace hk::test
