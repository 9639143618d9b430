/*
 * Slows the current user's second connection so that tests can watch how polls share it. Each
 * connection made wraps a new embedded database in a backend that sleeps before every statement.
 * The backend records into a shared Record the threads that opened and closed it, the statement
 * count, the most statements running at once, and the change checks. The Record is shared through
 * shared_ptr, so it stays readable after either side is destroyed.
 */
#include "SlowPolls.h"

#include "TestProgram.h"

#include "db/Connection.h"
#include "db/EmbeddedDatabase.h"
#include "startup/clsCurrentUser.h"

#include <QScopeGuard>

namespace hk::test {

namespace {

class SlowBackend : public db::Backend
{
public:
    SlowBackend(std::unique_ptr<db::Backend> inner, int delayMs, std::shared_ptr<SlowPolls::Record> record)
        : m_inner(std::move(inner)), m_delayMs(delayMs), m_record(std::move(record))
    {
        m_record->openedOn = QThread::currentThread();
    }
    ~SlowBackend() override { m_record->closedOn = QThread::currentThread(); }

    db::ResultData run(const db::Sql &sql, qint64 *rowsChanged) override
    {
        // The compare-exchange loop raises mostAtOnce to this count only if it is higher. On
        // failure, "most" is reloaded: if it is 1 and running is 2, 2 is stored; if another thread
        // has already stored 3, the loop ends.
        const int running = ++m_record->running;
        int most = m_record->mostAtOnce;
        while (running > most && !m_record->mostAtOnce.compare_exchange_weak(most, running)) {
        }
        ++m_record->statements;
        // The guard lowers the running count even when the inner run throws.
        const auto done = qScopeGuard([this] { --m_record->running; });
        QThread::msleep(m_delayMs);
        return m_inner->run(sql, rowsChanged);
    }
    std::optional<qint64> dataVersion() override
    {
        ++m_record->changeChecks;
        return m_inner->dataVersion();
    }
    void begin() override { m_inner->begin(); }
    void commit() override { m_inner->commit(); }
    void rollback() override { m_inner->rollback(); }

private:
    std::unique_ptr<db::Backend> m_inner;
    int m_delayMs;
    std::shared_ptr<SlowPolls::Record> m_record;
};

} // namespace

SlowPolls::SlowPolls(TestProgram &program, int delayMs) : m_record(std::make_shared<Record>())
{
    // The factory captures the folder, delay and Record by value, so it can build connections
    // after the constructor returns, and every connection shares one Record.
    program.values().CurrentUser->setSecondConnection([folder = program.database().folder(), delayMs, record = m_record] {
        return std::make_unique<db::Connection>(
            std::make_unique<SlowBackend>(std::make_unique<db::EmbeddedDatabase>(folder), delayMs, record));
    });
}

} // namespace hk::test
