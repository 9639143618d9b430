#include "ShownLog.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace hk::ui {

Q_LOGGING_CATEGORY(lcStartup, "hk.startup", QtWarningMsg)

namespace {

class ExposeWatch : public QObject
{
public:
    ExposeWatch(QWidget *window, QString what) : QObject(window), m_window(window), m_what(std::move(what))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The native window exists once the widget is shown; its exposure is the moment it is seen.
        if (watched == m_window && event->type() == QEvent::Show && m_window->windowHandle())
            m_window->windowHandle()->installEventFilter(this);
        if (watched == m_window->windowHandle() && event->type() == QEvent::Expose && m_window->windowHandle()->isExposed()) {
            qCDebug(lcStartup).noquote() << m_what << "shown";
            deleteLater();
            m_window->windowHandle()->removeEventFilter(this);
            m_window->removeEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
    QString m_what;
};

} // namespace

void logWhenShown(QWidget *window, const QString &what)
{
    if (lcStartup().isDebugEnabled())
        new ExposeWatch(window, what);
}

} // namespace hk::ui
