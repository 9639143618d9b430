/*
 * Checks every 5 ms for an active modal widget, closes it and counts it; the next check then finds
 * any dialog opened after it.
 */
#include "ModalWatch.h"

#include <QApplication>
#include <QWidget>

namespace hk::test {

ModalWatch::ModalWatch()
{
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            ++m_opened;
            dialog->close();
        }
    });
    m_timer.start();
}

} // namespace hk::test
