#include "OdbcBackend.h"

#include "DbError.h"
#include "SqlServerText.h"

#include <QAtomicInteger>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace hk::db {

namespace {

QString describe(const QSqlError &e)
{
    const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return SqlServerText::withoutDriverTags(text);
}

} // namespace

OdbcBackend::OdbcBackend(const QString &connectionString, const QString &login, const QString &password)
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
}

void OdbcBackend::commit()
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.commit())
        throw DbError(QStringLiteral("The changes cannot be committed: %1").arg(describe(db.lastError())));
}

void OdbcBackend::rollback()
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.rollback())
        throw DbError(QStringLiteral("The changes cannot be rolled back: %1").arg(describe(db.lastError())));
}

ResultData OdbcBackend::run(const Sql &sql, qint64 *rowsChanged)
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    // A procedure's result sets are reachable only on a forward-only query.
    q.setForwardOnly(true);
    if (!q.prepare(sql.parameterised()))
        throw DbError(describe(q.lastError()), sql.text());
    for (const QString &v : sql.values())
        q.addBindValue(v);
    if (!q.exec())
        throw DbError(describe(q.lastError()), sql.text());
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
            throw DbError(describe(q.lastError()), sql.text());
    } while (q.nextResult());
    if (q.lastError().isValid())
        throw DbError(describe(q.lastError()), sql.text());
    // Without MARS a query left active makes the next one fail.
    q.finish();
    return data;
}

} // namespace hk::db
