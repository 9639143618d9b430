#include "Application.h"

#include "MsgBox.h"

#include "db/DbError.h"

#include <QFileInfo>
#include <QProxyStyle>

namespace hk::ui {

namespace {

void report(const QString &description)
{
    MsgBox(description, MsgButtons::OK | MsgIcon::Exclamation, QStringLiteral("Application Error"));
}

// The system's screens show their buttons as words only. Icons beside OK and Cancel would also
// have the log-in window search the desktop's icon theme, a few milliseconds of every start.
class WordsOnlyButtons : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setStyle(new WordsOnlyButtons);
}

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
