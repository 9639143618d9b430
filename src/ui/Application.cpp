#include "Application.h"

#include "MsgBox.h"

#include "db/DbError.h"

#include <QFileInfo>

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
