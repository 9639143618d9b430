/*
 * Gives each test case its own copy of an embedded database, copied from a template built once per
 * run. The copy sits behind a backend that can make a chosen later statement throw or lose a
 * result column, and a Connection records the text of each statement it sends. Fixtures, checks
 * and snapshots go straight to the embedded database, so they neither count towards the planted
 * faults nor show in takeSent().
 */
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
    // Static, so it lives until the program ends and both seeds share it; the exists() check
    // builds each seed's folder only on the first call for that seed.
    static QTemporaryDir root;
    const QString folder = root.path() + (seed == TestDatabase::Seed::Demo ? QStringLiteral("/demo") : QStringLiteral("/empty"));
    if (!QDir(folder).exists())
        db::EmbeddedDatabase::create(folder, seed == TestDatabase::Seed::Demo);
    return folder;
}

} // namespace

// The embedded database with a failure planted on one statement to come.
class TestDatabase::FaultyBackend : public db::Backend
{
public:
    explicit FaultyBackend(std::unique_ptr<db::EmbeddedDatabase> inner) : m_inner(std::move(inner)) {}

    db::EmbeddedDatabase &inner() { return *m_inner; }
    void failIn(int n) { m_countdown = n; }
    void dropIn(int n, const QString &column)
    {
        m_dropCountdown = n;
        m_dropped = column;
    }

    // Countdowns: failIn(2) lets the next statement through and throws on the one after; 0 or less
    // plants nothing. The failure throws before the inner call, so that statement never reaches
    // the database. A drop comes after the inner call, so the statement's changes stand and only
    // its result loses the column, from the names and at the same position in every row. A column
    // the result lacks leaves it whole. Only run() counts; the forwarded calls below do not.
    db::ResultData run(const db::Sql &sql, qint64 *rowsChanged) override
    {
        if (m_countdown > 0 && --m_countdown == 0)
            throw db::DbError(QStringLiteral("Planted failure of a test."), sql.text());
        db::ResultData data = m_inner->run(sql, rowsChanged);
        if (m_dropCountdown > 0 && --m_dropCountdown == 0) {
            const qsizetype at = data.columns.indexOf(m_dropped);
            if (at >= 0) {
                data.columns.removeAt(at);
                for (QVariantList &row : data.rows)
                    row.removeAt(at);
            }
        }
        return data;
    }
    void setProgressHandler(std::function<void()> handler) override { m_inner->setProgressHandler(std::move(handler)); }
    std::optional<qint64> dataVersion() override { return m_inner->dataVersion(); }
    void begin() override { m_inner->begin(); }
    void commit() override { m_inner->commit(); }
    void rollback() override { m_inner->rollback(); }

private:
    std::unique_ptr<db::EmbeddedDatabase> m_inner;
    int m_countdown = 0;
    int m_dropCountdown = 0;
    QString m_dropped;
};

TestDatabase::TestDatabase(Seed seed)
{
    m_folder = m_dir.path() + QStringLiteral("/data");
    QDir().mkpath(m_folder);
    const QString from = templateFolder(seed);
    for (const QString &name : db::EmbeddedDatabase::databaseNames())
        QFile::copy(from + QLatin1Char('/') + name + QStringLiteral(".db"), m_folder + QLatin1Char('/') + name + QStringLiteral(".db"));
    // The Connection owns the backend chain. The raw pointers kept here stay usable after
    // takeConnection() only while whoever took the connection keeps it.
    auto faulty = std::make_unique<FaultyBackend>(std::make_unique<db::EmbeddedDatabase>(m_folder));
    m_faulty = faulty.get();
    m_embedded = &faulty->inner();
    m_owned = std::make_unique<db::Connection>(std::move(faulty));
    m_connection = m_owned.get();
    QObject::connect(m_connection, &db::Connection::statementSent, [this](const QString &s) { m_sent << s; });
}

void TestDatabase::seed(const QStringList &statements)
{
    for (const QString &s : statements) {
        char *error = nullptr;
        // On failure the case is marked failed with the reason and the statement, and the throw
        // stops the caller from going on with a half-built fixture.
        if (sqlite3_exec(m_embedded->handle(), s.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const QString why = QString::fromUtf8(error);
            sqlite3_free(error);
            QTest::qFail(qPrintable(QStringLiteral("fixture failed: %1: %2").arg(why, s)), __FILE__, __LINE__);
            throw db::DbError(why, s);
        }
    }
}

QVariant TestDatabase::scalar(const QString &sqliteQuery)
{
    const db::ResultData data = m_embedded->runScript(sqliteQuery, {}, QStringLiteral("check"));
    // No row gives a null QVariant; otherwise the first column of the first row.
    return data.rows.isEmpty() ? QVariant() : data.rows.first().value(0);
}

void TestDatabase::failStatement(int n)
{
    m_faulty->failIn(n);
}

void TestDatabase::dropColumn(int n, const QString &column)
{
    m_faulty->dropIn(n, column);
}

QString TestDatabase::snapshot()
{
    QString out;
    for (const QString &database : db::EmbeddedDatabase::databaseNames()) {
        const db::ResultData tables = m_embedded->runScript(
            QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' ORDER BY name").arg(database), {},
            QStringLiteral("snapshot"));
        for (const QVariantList &table : tables.rows) {
            const QString name = database + QLatin1Char('.') + table.value(0).toString();
            // Each table adds its qualified name on a line, then one line per row with its cells
            // joined by '|' and null shown as <null>. Rows come in whatever order SELECT * returns
            // them.
            const db::ResultData rows =
                m_embedded->runScript(QStringLiteral("SELECT * FROM %1").arg(name), {}, name);
            out += name + QLatin1Char('\n');
            for (const QVariantList &row : rows.rows) {
                QStringList cells;
                for (const QVariant &v : row)
                    cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
                out += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
            }
        }
    }
    return out;
}

QStringList TestDatabase::takeSent()
{
    return std::exchange(m_sent, {});
}

} // namespace hk::test
