#include "tst_everystatement.h"

#include "db/DbError.h"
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
