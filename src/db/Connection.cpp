/*
 * Routes every statement to the backend. When a trace file is set or statementSent has a listener,
 * the statement text goes to them first. While a busy watch is set, each statement is timed so
 * that the backend's progress calls can report a long wait. Saves are kept from nesting here
 * before the backend is asked to begin, commit or roll back. A result opened in change mode keeps
 * this connection and its Sql. writeBack then re-parses that select to turn the edit of one cell
 * into an UPDATE that only takes effect if the row still holds every plain column as read.
 */
#include "Connection.h"

#include "DbError.h"

#include <QMetaMethod>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextStream>

namespace hk::db {

Connection::Connection(std::unique_ptr<Backend> backend, QObject *parent)
    : QObject(parent), m_backend(std::move(backend))
{
}

Connection::~Connection() = default;

void Connection::setTraceFile(const QString &path)
{
    // Tracing is switched off first, so a path that cannot be opened leaves no trace at all rather
    // than the old file; an empty path only switches it off.
    m_trace.reset();
    if (path.isEmpty())
        return;
    auto file = std::make_unique<QFile>(path);
    // Append keeps the statements of earlier sessions in the same file.
    if (!file->open(QIODevice::Append | QIODevice::Text))
        throw DbError(QStringLiteral("The trace file %1 cannot be written: %2").arg(path, file->errorString()));
    m_trace = std::move(file);
}

ResultData Connection::send(const Sql &sql, qint64 *rowsChanged)
{
    // The text face is built only when someone watches: it costs as much as the call itself.
    if (m_trace || isSignalConnected(QMetaMethod::fromSignal(&Connection::statementSent))) {
        const QString text = sql.text();
        if (m_trace) {
            m_trace->write(text.toUtf8());
            m_trace->write("\n");
            // Flushed after each statement, so the file holds everything sent up to a crash or a
            // hang.
            m_trace->flush();
        }
        emit statementSent(text);
    }
    // With no busy watch the timer stays invalid, so progress calls do nothing.
    if (!m_busyRunning)
        return m_backend->run(sql, rowsChanged);
    // The progress handler installed by setBusyWatch measures against this start; between
    // statements the timer is invalid and those calls return at once.
    m_statementTime.start();
    // Runs on return and on a throw alike: the timer is invalidated and `finished` is called only
    // if `running` was reported, and std::exchange clears the flag for the next statement.
    const auto ended = qScopeGuard([this] {
        m_statementTime.invalidate();
        if (std::exchange(m_busyShown, false))
            m_busyFinished();
    });
    return m_backend->run(sql, rowsChanged);
}

void Connection::setBusyWatch(int afterMs, std::function<void(qint64 ms)> running, std::function<void()> finished)
{
    m_busyAfterMs = afterMs;
    m_busyRunning = std::move(running);
    m_busyFinished = std::move(finished);
    // An empty `running` also removes the handler from the backend, so no progress calls reach the
    // lambda.
    if (!m_busyRunning) {
        m_backend->setProgressHandler({});
        return;
    }
    m_backend->setProgressHandler([this] {
        // With afterMs 500, a progress call at 300 ms returns; calls at 620 and 900 ms report 620
        // and 900 and mark the wait as shown.
        if (!m_statementTime.isValid() || m_statementTime.elapsed() < m_busyAfterMs)
            return;
        m_busyShown = true;
        m_busyRunning(m_statementTime.elapsed());
    });
}

void Connection::beginTransaction()
{
    // Saves do not nest: a second one inside the first would commit what the first may undo.
    if (m_inTransaction)
        throw DbError(QStringLiteral("A save is already in progress on this connection."));
    // The flag is set only once the backend has begun, so a begin that throws leaves the
    // connection free for another save.
    m_backend->begin();
    m_inTransaction = true;
}

void Connection::commitTransaction()
{
    // Cleared before the commit, so a commit that throws does not leave the connection marked as
    // inside a save.
    m_inTransaction = false;
    m_backend->commit();
}

void Connection::rollbackTransaction() noexcept
{
    m_inTransaction = false;
    // Any failure is swallowed to keep the noexcept promise.
    try {
        m_backend->rollback();
    } catch (...) {
        // The database has already undone the transaction when its connection fails.
    }
}

ResultSet Connection::open(const Sql &sql, OpenMode mode)
{
    qint64 changed = 0;
    ResultSet rs(send(sql, &changed), mode);
    // Only change mode keeps the link back; other modes leave m_connection unset, so there is
    // nothing for writeBack to use.
    if (mode == OpenMode::Change) {
        rs.m_connection = this;
        rs.m_source = sql;
    }
    return rs;
}

qint64 Connection::execute(const Sql &sql)
{
    qint64 changed = 0;
    // Any rows the statement returns are dropped.
    send(sql, &changed);
    return changed;
}

namespace {

struct ChangeSource
{
    QString table;
    QHash<QString, QString> baseColumn; // result column (lower case) -> table column
    bool star = false;
};

// The change mode works on a single-table select whose list names plain columns, maybe
// renamed: `SELECT HouseKeeping as HK, Out_HKChargeslip FROM PATIENT_DATA..tbAdmNewLastNumber`.
ChangeSource changeSource(const QString &statement)
{
    // Group 1 is the select list, group 2 a three-part table name such as `Db.dbo.T` or `Db..T`;
    // only an optional WITH (NOLOCK) and WHERE clause may follow, so a join or a name without its
    // database part is refused.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*select\s+(.+?)\s+from\s+([\w\[\]]+\.(?:dbo)?\.[\w\[\]]+)(?:\s+with\s*\(\s*nolock\s*\))?(?:\s+where\s+.*)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // A plain or bracketed column, with an optional alias with or without AS; an expression does
    // not match and so is neither writable nor matched on.
    static const QRegularExpression item(QStringLiteral(R"(^\s*\[?(\w+)\]?(?:\s+(?:as\s+)?\[?(\w+)\]?)?\s*$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(statement);
    if (!m.hasMatch())
        throw DbError(QStringLiteral("Changes can be written back only to a plain select from one table."), statement);
    ChangeSource src;
    src.table = m.captured(2);
    // Pieces of the list that fit neither `*` nor the item pattern are skipped.
    for (const QString &part : m.captured(1).split(QLatin1Char(','))) {
        if (part.trimmed() == QLatin1String("*")) {
            src.star = true;
            continue;
        }
        const auto im = item.match(part);
        if (im.hasMatch()) {
            const QString base = im.captured(1);
            const QString shown = im.captured(2).isEmpty() ? base : im.captured(2);
            // Keyed in lower case so result column names are looked up without regard to case.
            src.baseColumn.insert(shown.toLower(), base);
        }
    }
    return src;
}

} // namespace

void Connection::writeBack(const ResultSet &rs, int column, const QVariant &value)
{
    const ChangeSource src = changeSource(rs.m_source.text());
    auto baseOf = [&](int col) -> QString {
        const QString shown = rs.columns().at(col);
        const QString base = src.baseColumn.value(shown.toLower());
        // Under `*`, a result column not named in the list is taken as a table column of the same
        // name; otherwise no base means the column cannot be written.
        return !base.isEmpty() ? base : (src.star ? shown : QString());
    };
    const QString target = baseOf(column);
    if (target.isEmpty())
        throw DbError(QStringLiteral("The column %1 is not a column of %2.").arg(rs.columns().at(column), src.table),
                      rs.m_source.text());

    // Optimistic: the row is found by every plain column as it was read, so a change made by
    // another user since the read leaves it untouched and is reported.
    QString pattern = QStringLiteral("UPDATE %1 SET %2 = {} WHERE ").arg(src.table, target);
    // The new value fills the SET hole, the old values fill the WHERE holes in column order.
    // Editing HK to 5 on the row (3, NULL) of the select above gives `UPDATE
    // PATIENT_DATA..tbAdmNewLastNumber SET HouseKeeping = {} WHERE HouseKeeping = {} AND
    // Out_HKChargeslip IS NULL` with 5 and 3.
    QStringList values{ResultSet::textOf(value)};
    QStringList conditions;
    for (int c = 0; c < rs.columnCount(); ++c) {
        const QString base = baseOf(c);
        if (base.isEmpty())
            continue;
        const QVariant &old = rs.at(rs.position(), c);
        // A Null needs IS NULL, since `= NULL` matches no row.
        if (old.isNull()) {
            conditions << base + QStringLiteral(" IS NULL");
        } else {
            conditions << base + QStringLiteral(" = {}");
            values << ResultSet::textOf(old);
        }
    }
    pattern += conditions.join(QStringLiteral(" AND "));
    // No row changed means the row no longer holds what was read: it was edited or deleted
    // meanwhile.
    if (execute(Sql(pattern, values)) == 0)
        throw ChangeConflict(QStringLiteral("The row was changed by another user since it was read; nothing was written."),
                             rs.m_source.text());
}

} // namespace hk::db
