#include "tst_odbc.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/OdbcBackend.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

using namespace hk::db;

namespace {

std::unique_ptr<Connection> odbcOn(const QString &file)
{
    return std::make_unique<Connection>(
        std::make_unique<OdbcBackend>(QStringLiteral("DRIVER={SQLite3};Database=%1").arg(file), QString(), QString()));
}

} // namespace

void TestOdbc::initTestCase()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        QSKIP("the Qt ODBC driver is not installed");
}

void TestOdbc::boundValuesTravelIntact_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "Room 101";
    QTest::newRow("apostrophes") << "O'Brien's ward";
    QTest::newRow("injection attempt") << "x'); DROP TABLE tbNote; --";
    QTest::newRow("unicode") << QString::fromUtf8("Ελένη – 病院 \u02BC");
    QTest::newRow("empty") << "";
}

void TestOdbc::boundValuesTravelIntact()
{
    QFETCH(QString, value);
    QTemporaryDir dir;
    auto c = odbcOn(dir.filePath("odbc.db"));
    c->execute(Sql("CREATE TABLE tbNote (ID INTEGER PRIMARY KEY, Remarks TEXT)"));
    QCOMPARE(c->execute(Sql("INSERT INTO tbNote (ID, Remarks) VALUES (1, {})", {value})), 1);
    const ResultSet rs = c->open(Sql("SELECT ID, Remarks FROM tbNote WHERE Remarks = {}", {value}));
    QCOMPARE(rs.rowCount(), 1);
    QCOMPARE(rs.text("remarks"), value);
    QCOMPARE(rs.integer("ID"), 1);
}

void TestOdbc::errorCarriesDriverDescription()
{
    QTemporaryDir dir;
    auto c = odbcOn(dir.filePath("odbc.db"));
    try {
        c->open(Sql("SELECT NoSuchColumn FROM NoSuchTable WHERE x = {}", {"1"}));
        QFAIL("a bad statement ran");
    } catch (const DbError &e) {
        QVERIFY2(e.description().contains("NoSuchTable", Qt::CaseInsensitive), qPrintable(e.description()));
        QCOMPARE(e.statement(), QStringLiteral("SELECT NoSuchColumn FROM NoSuchTable WHERE x = '1'"));
    }
}

// Several statements in one text give several results through the driver double, as a
// procedure's statements do on SQL Server. The rows are those of the first result with
// columns; an error in any later result is raised, never dropped.
void TestOdbc::everyResultIsRead_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("rows");
    const QString duplicate = QStringLiteral("INSERT INTO tbNote (ID, Remarks) VALUES (1, 'again')");
    QTest::newRow("rows, then a failing write")
        << "SELECT Remarks FROM tbNote; " + duplicate << QStringList() << "UNIQUE" << QStringList();
    QTest::newRow("a write, then a failing write")
        << "INSERT INTO tbNote (ID, Remarks) VALUES (2, {}); " + duplicate << QStringList{"new"} << "UNIQUE"
        << QStringList();
    QTest::newRow("rows with a value, then a failing read")
        << "SELECT Remarks FROM tbNote WHERE ID = {}; SELECT NoSuchColumn FROM tbNote" << QStringList{"1"}
        << "NoSuchColumn" << QStringList();
    QTest::newRow("a failure after two good results")
        << "UPDATE tbNote SET Remarks = 'x'; SELECT ID FROM tbNote; SELECT * FROM NoSuchTable" << QStringList()
        << "NoSuchTable" << QStringList();
    QTest::newRow("a write, then rows")
        << "INSERT INTO tbNote (ID, Remarks) VALUES (2, {}); SELECT Remarks FROM tbNote ORDER BY ID"
        << QStringList{"new"} << QString() << QStringList{"first", "new"};
    QTest::newRow("rows, then other rows")
        << "SELECT Remarks FROM tbNote; SELECT 'other' AS Remarks" << QStringList() << QString()
        << QStringList{"first"};
    QTest::newRow("rows, then a write")
        << "SELECT Remarks FROM tbNote; INSERT INTO tbNote (ID, Remarks) VALUES (2, 'new')" << QStringList()
        << QString() << QStringList{"first"};
}

void TestOdbc::everyResultIsRead()
{
#ifndef HK_ODBC_BATCH_DRIVER
    QSKIP("the SQLite ODBC driver is not installed");
#else
    QFETCH(QString, pattern);
    QFETCH(QStringList, values);
    QFETCH(QString, error);
    QFETCH(QStringList, rows);
    QTemporaryDir dir;
    const QString file = dir.filePath("odbc.db");
    odbcOn(file)->execute(Sql("CREATE TABLE tbNote (ID INTEGER PRIMARY KEY, Remarks TEXT)"));
    odbcOn(file)->execute(Sql("INSERT INTO tbNote (ID, Remarks) VALUES (1, 'first')"));
    const QString batches = QStringLiteral("DRIVER=%1;Database=%2").arg(QStringLiteral(HK_ODBC_BATCH_DRIVER), file);
    const Sql sql(pattern, values);
    try {
        Connection c(std::make_unique<OdbcBackend>(batches, QString(), QString()));
        const ResultSet rs = c.open(sql);
        QVERIFY2(error.isEmpty(), "a failing statement came back as a success");
        QStringList got;
        for (const QVariantList &row : rs.rows())
            got << row.value(0).toString();
        QCOMPARE(got, rows);
    } catch (const DbError &e) {
        QVERIFY2(!error.isEmpty(), qPrintable(e.description()));
        QVERIFY2(e.description().contains(error, Qt::CaseInsensitive), qPrintable(e.description()));
        QCOMPARE(e.statement(), sql.text());
    }
#endif
}

void TestOdbc::failedConnectionSaysSo()
{
    try {
        OdbcBackend backend(QStringLiteral("DRIVER={No Such Driver};Server=nowhere"), QStringLiteral("sa"), QStringLiteral("secret"));
        QFAIL("a connection without a driver opened");
    } catch (const DbError &e) {
        QVERIFY(e.description().startsWith("The connection to the database failed"));
        QVERIFY(!e.description().contains("secret"));
    }
}
