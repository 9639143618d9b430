#pragma once

#include "Backend.h"
#include "ResultSet.h"
#include "Sql.h"

#include <QElapsedTimer>
#include <QFile>
#include <QObject>

#include <functional>
#include <memory>

namespace hk::db {

// The program's one connection: every statement of every screen goes through here.
class Connection : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Connection)
public:
    explicit Connection(std::unique_ptr<Backend> backend, QObject *parent = nullptr);
    ~Connection() override;

    // Runs a statement that returns rows and fetches them all.
    ResultSet open(const Sql &sql, OpenMode mode = OpenMode::ReadForward);
    // Runs a statement whose rows, if any, are not wanted; returns the rows it changed.
    qint64 execute(const Sql &sql);

    // Changes whenever another connection has written to the database (see Backend).
    std::optional<qint64> dataVersion() { return m_backend->dataVersion(); }

    // Told when a statement has run `afterMs` and now and then after that, then once when it
    // ends: how a window shows that it waits on the database. Empty functions to stop.
    void setBusyWatch(int afterMs, std::function<void(qint64 ms)> running, std::function<void()> finished);

    // Support staff switch this on to see every statement text the program sends.
    void setTraceFile(const QString &path);
    Backend &backend() { return *m_backend; }
    bool inTransaction() const { return m_inTransaction; }

signals:
    void statementSent(const QString &text);

private:
    friend class ResultSet;
    friend class Transaction;
    void beginTransaction();
    void commitTransaction();
    // Never throws: it runs while an error is already on its way to the user.
    void rollbackTransaction() noexcept;

    ResultData send(const Sql &sql, qint64 *rowsChanged);
    void writeBack(const ResultSet &rs, int column, const QVariant &value);

    std::unique_ptr<Backend> m_backend;
    std::unique_ptr<QFile> m_trace;
    bool m_inTransaction = false;
    QElapsedTimer m_statementTime;
    int m_busyAfterMs = 0;
    bool m_busyShown = false;
    std::function<void(qint64)> m_busyRunning;
    std::function<void()> m_busyFinished;
};

} // namespace hk::db
