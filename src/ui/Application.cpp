#include "Application.h"

#include "MsgBox.h"

#include "db/DbError.h"

#include <QFileInfo>

#include <fontconfig/fontconfig.h>

namespace hk::ui {

namespace {

void report(const QString &description)
{
    MsgBox(description, MsgButtons::OK | MsgIcon::Exclamation, QStringLiteral("Application Error"));
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

void useOnlyTheDesktopsBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    // The user's bus of a systemd session, which the library finds by itself.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists())
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

FontsReadAhead::FontsReadAhead() : m_reading([] { FcInit(); }) {}

FontsReadAhead::~FontsReadAhead()
{
    wait();
}

void FontsReadAhead::wait()
{
    if (m_reading.joinable())
        m_reading.join();
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::DbError &e) {
        report(e.description());
    } catch (const std::exception &e) {
        report(QString::fromUtf8(e.what()));
    } catch (...) {
        report(QStringLiteral("An unexpected error occurred."));
    }
    return true;
}

} // namespace hk::ui
