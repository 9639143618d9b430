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
