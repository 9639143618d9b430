#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QWidget;

// Small drivers that the screens' tests share.
namespace hk::test {

// Clicks a radio button on its round button: a click beside the caption of a button that its
// layout stretched misses it.
void clickRadio(QAbstractButton *button);

// Types any text key by key, letters outside ASCII included.
void typeText(QWidget *field, const QString &text);

// The sign-off check that HK001 with the demo access code sends.
QString signOffStatement();
// The check that the record screens make of a typed room number.
QString roomCheckStatement(const QString &room);
// The read of a room's stored state code.
QString storedStatusStatement(const QString &room);
// The housekeeping log entry of a change of the room's code by HK001.
QString statusLogStatement(const QString &room, const QString &from, const QString &to);

// True once a screen that discards itself on closing is gone.
template <typename Screen>
bool discardedNow(const QPointer<Screen> &screen)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return screen.isNull();
}

} // namespace hk::test
