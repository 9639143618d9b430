// The floor of the start-up measurement: a bare Qt window, shown and logged as the program's
// log-in window is.
#include "ui/ShownLog.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    hk::ui::logWhenShown(&window, QStringLiteral("bare window"));
    window.show();
    return QApplication::exec();
}
