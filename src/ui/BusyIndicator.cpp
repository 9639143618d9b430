#include "BusyIndicator.h"

#include "db/Connection.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

namespace hk::ui {

namespace {

// How often the bar moves on while the statement runs.
constexpr qint64 stepMs = 100;
constexpr int steps = 20;

} // namespace

BusyIndicator::BusyIndicator(db::Connection &connection, QStatusBar *bar)
    : QObject(bar), m_connection(&connection), m_bar(bar), m_label(new QLabel(QStringLiteral("Reading from the database..."), bar)),
      m_progress(new QProgressBar(bar))
{
    m_label->setObjectName(QStringLiteral("busyLabel"));
    m_progress->setObjectName(QStringLiteral("busyProgress"));
    m_progress->setRange(0, steps);
    m_progress->setTextVisible(false);
    m_progress->setMaximumWidth(160);
    bar->addPermanentWidget(m_label);
    bar->addPermanentWidget(m_progress);
    m_label->hide();
    m_progress->hide();
    connection.setBusyWatch(afterMs, [this](qint64 ms) { running(ms); }, [this] { finished(); });
}

BusyIndicator::~BusyIndicator()
{
    if (m_connection)
        m_connection->setBusyWatch(0, {}, {});
}

void BusyIndicator::running(qint64 ms)
{
    // The window's thread is inside the statement: what is shown is painted at once, as no
    // event is handled until the statement ends.
    if (!m_shown) {
        m_shown = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_label->show();
        m_progress->show();
        m_paintedAt = -stepMs;
        emit shown();
    }
    if (ms - m_paintedAt < stepMs)
        return;
    m_paintedAt = ms;
    m_progress->setValue(int(ms / stepMs) % (steps + 1));
    m_bar->repaint();
}

void BusyIndicator::finished()
{
    if (!m_shown)
        return;
    m_shown = false;
    m_label->hide();
    m_progress->hide();
    QApplication::restoreOverrideCursor();
}

} // namespace hk::ui
