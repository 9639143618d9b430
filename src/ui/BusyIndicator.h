#pragma once

#include <QObject>
#include <QPointer>

class QLabel;
class QProgressBar;
class QStatusBar;

namespace hk::db {
class Connection;
}

namespace hk::ui {

// While a statement of the program's connection runs longer than a moment, the wait cursor
// and a moving bar in the status bar show that the program works: one watch on the connection
// serves every list and every save alike.
class BusyIndicator : public QObject
{
    Q_OBJECT
public:
    static constexpr int afterMs = 300;

    BusyIndicator(db::Connection &connection, QStatusBar *bar);
    ~BusyIndicator() override;

    bool isShown() const { return m_shown; }

signals:
    // A statement has run past the moment; the indication has just been shown.
    void shown();

private:
    void running(qint64 ms);
    void finished();

    QPointer<db::Connection> m_connection;
    QStatusBar *m_bar;
    QLabel *m_label;
    QProgressBar *m_progress;
    bool m_shown = false;
    qint64 m_paintedAt = 0;
};

} // namespace hk::ui
