#include "Application.h"

#include "MsgBox.h"

#include "db/DbError.h"

namespace hk::ui {

namespace {

void report(const QString &description)
{
    MsgBox(description, MsgButtons::OK | MsgIcon::Exclamation, QStringLiteral("Application Error"));
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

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
