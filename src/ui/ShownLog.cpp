#include "ShownLog.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace hk::ui {

Q_LOGGING_CATEGORY(lcStartup, "hk.startup", QtWarningMsg)

namespace {

class ExposeWatch : public QObject
{
public:
    ExposeWatch(QWidget *window, std::function<void()> exposed)
        : QObject(window), m_window(window), m_exposed(std::move(exposed))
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
            m_exposed();
            deleteLater();
            m_window->windowHandle()->removeEventFilter(this);
            m_window->removeEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
    std::function<void()> m_exposed;
};

} // namespace

void logWhenShown(QWidget *window, const QString &what)
{
    if (lcStartup().isDebugEnabled())
        new ExposeWatch(window, [what] { qCDebug(lcStartup).noquote() << what << "shown"; });
}

void whenShown(QWidget *window, std::function<void()> action)
{
    // After the exposure has been handled, the window's first picture drawn.
    new ExposeWatch(window, [window, action = std::move(action)] { QTimer::singleShot(0, window, action); });
}

} // namespace hk::ui
