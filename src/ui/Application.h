#pragma once

#include <QApplication>

namespace hk::ui {

// The program's application object. An exception that an event handler or slot lets through
// ends here, at the one place around the event loop, instead of ending the process: it is
// shown in the "Application Error" box and the program keeps running. Dialog buttons show their
// words only.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// Call before the application object exists. Where the desktop has no session bus, Qt's link to
// screen readers would have the D-Bus library start a bus of its own (dbus-launch) while the
// first window is built: a helper process that outlives the program and slows its start. With no
// bus there is no screen reader or keyring to reach, so the library is told not to start one.
void useOnlyTheDesktopsBus();

} // namespace hk::ui
