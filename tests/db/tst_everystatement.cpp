#include "tst_everystatement.h"

#include "db/DbError.h"
#include "db/OdbcBackend.h"
#include "db/SqliteDialect.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace hk::db;
using hk::test::TestDatabase;

// Each screen keeps its statements in tests/db/statements/<screen>.tsv: a name, the
// statement with its holes, the values ("|" between them) and the columns its screen reads
// ("," between them), tab-separated; "#" starts a comment line.
void TestEveryStatement::runs_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("columns");

    const QDir folder(QStringLiteral(HK_STATEMENTS_DIR));
    const QStringList files = folder.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString &file : files) {
        QFile f(folder.filePath(file));
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        int line = 0;
        for (const QString &text : QString::fromUtf8(f.readAll()).split('\n')) {
            ++line;
            if (text.trimmed().isEmpty() || text.startsWith('#'))
                continue;
            const QStringList parts = text.split('\t');
            QVERIFY2(parts.size() == 4, qPrintable(QStringLiteral("%1:%2 needs four tab-separated fields").arg(file).arg(line)));
            const QString holes = parts.at(1);
            const QStringList values = holes.count("{}") == 0 ? QStringList() : parts.at(2).split('|');
            QTest::addRow("%s: %s", qPrintable(file), qPrintable(parts.at(0)))
                << holes << values << parts.at(3).split(',', Qt::SkipEmptyParts);
        }
    }
}

void TestEveryStatement::runs()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, values);
    QFETCH(QStringList, columns);
    static TestDatabase db(TestDatabase::Seed::Demo);
    try {
        const ResultSet rs = db.connection().open(Sql(pattern, values));
        for (const QString &column : columns)
            QVERIFY2(rs.columnIndex(column) >= 0, qPrintable(column + " missing from " + rs.columns().join(',')));
    } catch (const DbError &e) {
        QFAIL(qPrintable(e.description() + "\n" + e.statement()));
    }
}

// On the server every value of a query is cast to varchar, so it never converts the column it
// is compared with (a scan, and waits on other workstations' locks); the arguments of a
// procedure call cannot be expressions and stay bare.
void TestEveryStatement::serverFaceCastsTheValuesOfQueries()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, values);
    const Sql sql(pattern, values);
    const QString server = OdbcBackend::serverText(sql);
    if (SqliteDialect::procedureCall(sql.parameterised())) {
        QCOMPARE(server, sql.parameterised());
        return;
    }
    const QLatin1StringView cast("CAST(? AS varchar(8000))");
    QCOMPARE(server.count(cast), values.size());
    QCOMPARE(server.count(QLatin1Char('?')), values.size());
}
