#include "PollWorker.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "ui/GuardedProcedure.h"

#include <QTimer>

namespace hk::mainwindow {

PollWorker::PollWorker(Opener opener, db::Sql rights) : m_opener(std::move(opener)), m_rights(std::move(rights)) {}

PollWorker::~PollWorker() = default;

void PollWorker::ask(int which)
{
    if ((m_asked.fetch_or(which) & which) != which)
        QMetaObject::invokeMethod(this, &PollWorker::runAsked, Qt::QueuedConnection);
}

void PollWorker::open()
{
    m_ticks = new QTimer(this);
    m_ticks->setInterval(1000);
    connect(m_ticks, &QTimer::timeout, this, &PollWorker::tick);
    m_ticks->start();
    tick();
}

void PollWorker::close()
{
    delete m_ticks;
    m_ticks = nullptr;
    m_connection.reset();
}

void PollWorker::resume()
{
    if (m_ticks && !m_ticks->isActive()) {
        m_ticks->start();
        tick();
    }
}

void PollWorker::runAsked()
{
    // While a failure is being reported the asked polls wait for the next tick.
    if (m_ticks && m_ticks->isActive())
        run(false);
}

void PollWorker::tick()
{
    run(true);
}

void PollWorker::run(bool lookForChanges)
{
    ui::runCatching(
        [&] {
            if (!m_connection) {
                if (!m_opener)
                    throw db::DbError(QStringLiteral("There is no second connection to the database for the polls."));
                m_connection = m_opener();
                // Opened once: the opener may hold the database password.
                m_opener = {};
            }
            // Read before the polls, so that a write made while they run is seen at the next tick.
            const std::optional<qint64> version = lookForChanges ? m_connection->dataVersion() : m_seenVersion;
            const QDate today = lookForChanges ? QDate::currentDate() : m_seenDay;
            const bool changed = lookForChanges && (!version || version != m_seenVersion || today != m_seenDay);
            const int polls = m_asked.exchange(0) | (changed ? Rooms | Pending : 0);
            if (polls & Rooms)
                emit roomsRead(readCommunication(*m_connection, m_rights));
            if (polls & Discharges)
                emit dischargesRead(readDischarges(*m_connection));
            if (polls & Pending)
                emit pendingRead(readPending(*m_connection));
            m_seenVersion = version;
            m_seenDay = today;
        },
        [&](const QString &description) {
            // One report at a time: the ticks rest until the frame has shown it.
            m_ticks->stop();
            emit failed(description);
        });
}

} // namespace hk::mainwindow
