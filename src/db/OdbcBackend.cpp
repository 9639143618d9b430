#include "OdbcBackend.h"

#include "DbError.h"
#include "SqlServerText.h"

#include <QAtomicInteger>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <algorithm>

#include <sql.h>
#include <sqlext.h>

namespace hk::db {

namespace {

QString describe(const QSqlError &e)
{
    const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return SqlServerText::withoutDriverTags(text);
}

// SQL Server's numbers for the messages that need words of their own.
constexpr SQLINTEGER LockTimeout = 1222;
constexpr SQLINTEGER TransactionCountAfterExecute = 266;

struct ServerMessage
{
    SQLINTEGER number = 0;
    QString text;
};

// Every message the driver holds for the statement's last call, in the server's order.
QList<ServerMessage> messagesOf(const QSqlQuery &query)
{
    QList<ServerMessage> messages;
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (!handle.isValid() || handle.metaType() != QMetaType::fromType<SQLHANDLE>())
        return messages;
    const auto stmt = *static_cast<const SQLHANDLE *>(handle.constData());
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
        SQLINTEGER number = 0;
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRecW(SQL_HANDLE_STMT, stmt, record, state, &number, nullptr, 0, &length)))
            break;
        QList<SQLWCHAR> text(length + 1);
        if (!SQL_SUCCEEDED(SQLGetDiagRecW(SQL_HANDLE_STMT, stmt, record, state, &number, text.data(),
                                          SQLSMALLINT(text.size()), &length)))
            break;
        static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC's wide characters are UTF-16");
        messages.append({number, SqlServerText::withoutDriverTags(QString::fromUtf16(
                                     reinterpret_cast<const char16_t *>(text.constData()), qMin<qsizetype>(length, text.size() - 1)))});
    }
    return messages;
}

// A procedure that called for its caller's transaction to be rolled back is followed by
// error 266; the user needs the procedure's own words, not the server's bookkeeping.
QString withoutTransactionCount(const QList<ServerMessage> &messages)
{
    QStringList texts;
    for (const ServerMessage &m : messages) {
        if (m.number != TransactionCountAfterExecute || texts.isEmpty())
            texts << m.text;
    }
    return texts.join(QLatin1Char('\n'));
}

// The statement as a user can recognise it: a procedure by its name, anything else by its
// first words.
QString statementName(const QString &statement)
{
    static const QRegularExpression call(QStringLiteral(R"(^\s*(?:\{\s*call|exec(?:ute)?)\s+([\w.\[\]]+))"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = call.match(statement);
    if (m.hasMatch())
        return QStringLiteral("the procedure %1").arg(m.captured(1));
    constexpr int Shown = 80;
    const QString text = statement.simplified();
    return text.size() <= Shown ? text : text.left(Shown) + QStringLiteral("...");
}

} // namespace

OdbcBackend::OdbcBackend(const QString &connectionString, const QString &login, const QString &password,
                         int lockTimeoutMs)
    : m_lockTimeoutMs(lockTimeoutMs)
{
    static QAtomicInteger<int> serial;
    m_connectionName = QStringLiteral("hk-odbc-%1").arg(serial.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_connectionName);
    db.setDatabaseName(connectionString);
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=15;SQL_ATTR_CONNECTION_TIMEOUT=30;SQL_ATTR_ODBC_VERSION=SQL_OV_ODBC3"));
    if (!db.open(login, password)) {
        const QString why = describe(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DbError(QStringLiteral("The connection to the database failed: %1").arg(why));
    }
    // Said here rather than left to the server's or the data source's defaults: the guards
    // count on READ COMMITTED, a user should wait seconds for a locked row, not forever, and
    // the month-first dates the statements carry ('03/05/2026') must not be read day-first
    // under a login whose language is British or another day-first one.
    const QStringList session{QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"),
                              QStringLiteral("SET LOCK_TIMEOUT %1").arg(m_lockTimeoutMs),
                              QStringLiteral("SET DATEFORMAT mdy")};
    for (const QString &statement : session) {
        QSqlQuery q(db);
        if (!q.exec(statement)) {
            const QString why = describe(q.lastError());
            q = QSqlQuery();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            throw DbError(QStringLiteral("The connection to the database failed: %1").arg(why), statement);
        }
    }
}

OdbcBackend::~OdbcBackend()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

void OdbcBackend::setProgressHandler(std::function<void()> handler)
{
    m_progress = std::move(handler);
}

void OdbcBackend::begin()
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.transaction())
        throw DbError(QStringLiteral("A transaction cannot begin: %1").arg(describe(db.lastError())));
    m_ownTransaction = true;
}

void OdbcBackend::commit()
{
    m_ownTransaction = false;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.commit())
        throw DbError(QStringLiteral("The changes cannot be committed: %1").arg(describe(db.lastError())));
}

void OdbcBackend::rollback()
{
    m_ownTransaction = false;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.rollback())
        throw DbError(QStringLiteral("The changes cannot be rolled back: %1").arg(describe(db.lastError())));
}

DbError OdbcBackend::failureOf(const QSqlQuery &query, const Sql &sql) const
{
    const QList<ServerMessage> messages = messagesOf(query);
    const bool timedOut = std::any_of(messages.cbegin(), messages.cend(),
                                      [](const ServerMessage &m) { return m.number == LockTimeout; });
    if (timedOut) {
        return DbError(QStringLiteral("Another workstation held the rows that this statement needed; it waited "
                                      "%1 seconds for them and was stopped:\n%2\n\nPlease try again in a moment.")
                           .arg(QLocale::c().toString(m_lockTimeoutMs / 1000.0, 'g', 3), statementName(sql.text())),
                       sql.text());
    }
    const QString text = withoutTransactionCount(messages);
    return DbError(text.isEmpty() ? describe(query.lastError()) : text, sql.text());
}

void OdbcBackend::fail(QSqlQuery &query, const Sql &sql)
{
    const DbError error = failureOf(query, sql);
    query.finish();
    if (!m_ownTransaction)
        rollBackStrayTransaction();
    throw error;
}

// A procedure that an error or a timeout ended after its own BEGIN TRANSACTION leaves that
// transaction open on the connection; every later save would run inside it and be lost at
// disconnect, after the user was told it was saved. Outside a save of the program's own no
// transaction may stay open, so whatever is open goes.
void OdbcBackend::rollBackStrayTransaction()
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    // A connection that has failed has nothing open left on the server; its error is the one
    // the user is about to read.
    if (q.exec(QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION")))
        q.finish();
}

// Microsoft's driver binds a string as nvarchar. Compared with a varchar column it would win
// the type precedence and convert the column, so the query would scan and wait on other
// workstations' locks; cast, the value meets the column's index. (FreeTDS binds varchar already.)
QString OdbcBackend::serverText(const Sql &sql)
{
    static const QRegularExpression query(QStringLiteral(R"(^\s*(select|update|delete|with)\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return query.match(sql.pattern()).hasMatch() ? sql.parameterised(u"CAST(? AS varchar(8000))")
                                                 : sql.parameterised();
}

ResultData OdbcBackend::run(const Sql &sql, qint64 *rowsChanged)
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    // A procedure's result sets are reachable only on a forward-only query.
    q.setForwardOnly(true);
    if (!q.prepare(serverText(sql)))
        fail(q, sql);
    for (const QString &v : sql.values())
        q.addBindValue(v);
    if (!q.exec())
        fail(q, sql);
    if (rowsChanged)
        *rowsChanged = q.numRowsAffected();
    // A procedure gives one result per statement: row counts, rows, and the error of any
    // statement that fails. The rows are those of the first result with columns; every later
    // result is still read, so a failure after it is raised and never taken for success.
    ResultData data;
    bool rowsRead = false;
    do {
        if (rowsRead || !q.isSelect())
            continue;
        rowsRead = true;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            data.columns << rec.fieldName(i);
        while (q.next()) {
            QVariantList row;
            row.reserve(rec.count());
            for (int i = 0; i < rec.count(); ++i)
                row << q.value(i);
            data.rows << std::move(row);
            // The server gives no word while it works; the rows as they come are the sign.
            if (m_progress && data.rows.size() % 256 == 0)
                m_progress();
        }
        if (q.lastError().isValid())
            fail(q, sql);
    } while (q.nextResult());
    if (q.lastError().isValid())
        fail(q, sql);
    // Without MARS a query left active makes the next one fail.
    q.finish();
    return data;
}

} // namespace hk::db
