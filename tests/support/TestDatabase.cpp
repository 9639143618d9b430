#include "TestDatabase.h"

#include "db/DbError.h"
#include "db/EmbeddedDatabase.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

namespace hk::test {

namespace {

// The folders are made once per test run and copied for each case: creating them runs the
// whole schema and demo data.
QString templateFolder(TestDatabase::Seed seed)
{
    static QTemporaryDir root;
    const QString folder = root.path() + (seed == TestDatabase::Seed::Demo ? QStringLiteral("/demo") : QStringLiteral("/empty"));
    if (!QDir(folder).exists())
        db::EmbeddedDatabase::create(folder, seed == TestDatabase::Seed::Demo);
    return folder;
}

} // namespace

TestDatabase::TestDatabase(Seed seed)
{
    m_folder = m_dir.path() + QStringLiteral("/data");
    QDir().mkpath(m_folder);
    const QString from = templateFolder(seed);
    for (const QString &name : db::EmbeddedDatabase::databaseNames())
        QFile::copy(from + QLatin1Char('/') + name + QStringLiteral(".db"), m_folder + QLatin1Char('/') + name + QStringLiteral(".db"));
    m_owned = std::make_unique<db::Connection>(std::make_unique<db::EmbeddedDatabase>(m_folder));
    m_connection = m_owned.get();
    QObject::connect(m_connection, &db::Connection::statementSent, [this](const QString &s) { m_sent << s; });
}

void TestDatabase::seed(const QStringList &statements)
{
    auto &embedded = static_cast<db::EmbeddedDatabase &>(m_connection->backend());
    for (const QString &s : statements) {
        char *error = nullptr;
        if (sqlite3_exec(embedded.handle(), s.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const QString why = QString::fromUtf8(error);
            sqlite3_free(error);
            QTest::qFail(qPrintable(QStringLiteral("fixture failed: %1: %2").arg(why, s)), __FILE__, __LINE__);
            throw db::DbError(why, s);
        }
    }
}

QVariant TestDatabase::scalar(const QString &sqliteQuery)
{
    auto &embedded = static_cast<db::EmbeddedDatabase &>(m_connection->backend());
    const db::ResultData data = embedded.runScript(sqliteQuery, {}, QStringLiteral("check"));
    return data.rows.isEmpty() ? QVariant() : data.rows.first().value(0);
}

QStringList TestDatabase::takeSent()
{
    return std::exchange(m_sent, {});
}

} // namespace hk::test
