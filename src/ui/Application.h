#pragma once

#include <QApplication>

namespace hk::ui {

// The program's application object. An exception that an event handler or slot lets through
// ends here, at the one place around the event loop, instead of ending the process: it is
// shown in the "Application Error" box and the program keeps running.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace hk::ui
