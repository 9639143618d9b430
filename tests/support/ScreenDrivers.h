#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QString>

#include <memory>

class QAbstractButton;
class QTreeWidget;
class QWidget;

namespace hk::reports {
class Report;
}

// Small drivers that the screens' tests share.
namespace hk::test {

// Clicks a radio button on its round button: a click beside the caption of a button that its
// layout stretched misses it.
void clickRadio(QAbstractButton *button);

// Clicks the node of a station tree that carries `key`, opening the tree to show it.
void clickNode(QTreeWidget *tree, const QString &key);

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

// The report of the newest open report viewer, in the frame or a window of its own; null when
// no viewer is open.
std::shared_ptr<reports::Report> shownReport();

// True once a screen that discards itself on closing is gone.
template <typename Screen>
bool discardedNow(const QPointer<Screen> &screen)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return screen.isNull();
}

} // namespace hk::test
