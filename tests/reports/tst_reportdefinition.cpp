/*
 * Checks the report file reader and the value formatter directly, without a frame or viewer.
 * readReportFile must throw a DbError whose description names the file with the platform's
 * separators. For a faulty file, that description also gives where the fault is and why. The
 * data-driven formatValue test pins how dates, times, money and numbers print, including values
 * that print unchanged because they do not parse.
 */
#include "tst_reportdefinition.h"

#include "reports/ReportFile.h"
#include "reports/ValueFormat.h"

#include "db/DbError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace hk::reports;

// Lets ValueFormat be a QTest data column, which needs the type known to the meta-type system.
Q_DECLARE_METATYPE(hk::reports::ValueFormat)

void TestReportDefinition::missingFileIsNamed()
{
    // The directory exists but the file is never created in it, so the path is sure to be missing.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nowhere.rpt"));
    try {
        readReportFile(path);
        QFAIL("a missing file was read");
    } catch (const hk::db::DbError &e) {
        // The expected text converts the path with toNativeSeparators, the same form the message
        // uses.
        QCOMPARE(e.description(), QStringLiteral("The report file %1 was not found.").arg(QDir::toNativeSeparators(path)));
    }
}

void TestReportDefinition::faultyFileIsNamedWithItsFault_data()
{
    QTest::addColumn<QByteArray>("definition");
    QTest::addColumn<QString>("fault");

    // One well-formed columns entry, reused by rows that need valid columns so that only the fault
    // under test remains.
    const QByteArray column = R"("columns": [{"field": "A"}])";
    // Truncated JSON. Only the phrase that precedes the parser's character offset is checked, not
    // the offset itself.
    QTest::newRow("not JSON") << QByteArray(R"({"query": )") << "at character";
    QTest::newRow("no object") << QByteArray("[]") << "it holds no report definition";
    // Entry names are checked against the known ones, so a misspelt entry is reported rather than
    // ignored.
    QTest::newRow("misspelt entry") << R"({"query": "SELECT 1 AS A", )" + column + R"(, "colums": []})"
                                    << "unknown entry \"colums\"";
    QTest::newRow("no query") << "{" + column + "}" << "the report has no query";
    QTest::newRow("no columns") << QByteArray(R"({"query": "SELECT 1 AS A"})") << "the report has no columns";
    QTest::newRow("columns not a list") << QByteArray(R"({"query": "SELECT 1 AS A", "columns": {}})")
                                        << "columns: a list is expected";
    QTest::newRow("unknown format")
        << QByteArray(R"({"query": "SELECT 1 AS A", "columns": [{"field": "A", "format": "dat"}]})")
        << "columns[0].format: \"dat\" is not a format";
    QTest::newRow("unknown alignment")
        << QByteArray(R"({"query": "SELECT 1 AS A", "columns": [{"field": "A", "align": "middle"}]})")
        << "columns[0].align: \"middle\" is not one of the choices";
    // The column gives no format, and the reader refuses a total on it.
    QTest::newRow("total of a text column")
        << QByteArray(R"({"query": "SELECT 1 AS A", "columns": [{"field": "A", "total": true}]})")
        << "columns[0].total: only a column of numbers has a total";
    // Braced names are checked for each place they appear. {?Name} must be a declared parameter,
    // {Name} a field, and {Page} or {Count} allowed in that band. The fault names the place by its
    // path, such as header[0].text or pageFooter.left.
    QTest::newRow("parameter not declared") << R"({"query": "SELECT {?Slip} AS A", )" + column + "}"
                                            << "query: {?Slip} is not a parameter field of the report";
    QTest::newRow("field in the query") << R"({"query": "SELECT {A} AS A", )" + column + "}"
                                        << "query: {A} cannot be used here";
    QTest::newRow("page number in the header")
        << R"({"query": "SELECT 1 AS A", "header": [{"text": "Page {Page}"}], )" + column + "}"
        << "header[0].text: {Page} cannot be used here";
    QTest::newRow("count outside a footer")
        << R"({"query": "SELECT 1 AS A", "groups": [{"field": "A", "header": "{Count}"}], )" + column + "}"
        << "groups[0].header: {Count} cannot be used here";
    QTest::newRow("field in a page band")
        << R"({"query": "SELECT 1 AS A", "pageFooter": {"left": "{A}"}, )" + column + "}"
        << "pageFooter.left: {A} cannot be used here";
    // Brace pairing is checked before the names inside, both for an opening brace left open and
    // for a closing one with no opener.
    QTest::newRow("unclosed brace") << R"({"query": "SELECT 1 AS A", "footer": "{Count", )" + column + "}"
                                    << "footer: \"{Count\" has a brace that is not closed";
    QTest::newRow("stray closing brace") << R"({"query": "SELECT 1 AS A", "footer": "Count}", )" + column + "}"
                                         << "footer: \"Count}\" has a closing brace without an opening one";
    // Parameter names clash regardless of case, so Slip and slip collide, and the second one is
    // reported.
    QTest::newRow("two parameters of one name")
        << R"({"parameters": [{"name": "Slip"}, {"name": "slip"}], "query": "SELECT {?Slip} AS A", )" + column + "}"
        << "parameters[1].name: every parameter field needs a name of its own";
}

void TestReportDefinition::faultyFileIsNamedWithItsFault()
{
    QFETCH(QByteArray, definition);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Faulty.rpt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(definition);
    file.close();
    try {
        readReportFile(path);
        QFAIL("a faulty file was read");
    } catch (const hk::db::DbError &e) {
        // Only the start and a fragment of the message are compared, so surrounding wording, such
        // as the parser's offset, can vary.
        const QString start = QStringLiteral("The report file %1 is not a valid report: ").arg(QDir::toNativeSeparators(path));
        QVERIFY2(e.description().startsWith(start), qPrintable(e.description()));
        QVERIFY2(e.description().contains(fault), qPrintable(e.description()));
    }
}

void TestReportDefinition::valuesPrintInTheirFormat_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<ValueFormat>("format");
    QTest::addColumn<QString>("printed");

    // Text from the database is parsed as a date-time and printed month first on a 12-hour clock.
    // The Date format drops the time.
    QTest::newRow("embedded moment as date") << QVariant("2024-03-07 14:05:00") << ValueFormat::Date << "03/07/2024";
    QTest::newRow("embedded moment as date-time") << QVariant("2024-03-07 14:05:00") << ValueFormat::DateTime << "03/07/2024 2:05 PM";
    QTest::newRow("embedded date") << QVariant("2024-12-25") << ValueFormat::Date << "12/25/2024";
    QTest::newRow("server date-time") << QVariant(QDateTime(QDate(2024, 3, 7), QTime(9, 30))) << ValueFormat::DateTime
                                      << "03/07/2024 9:30 AM";
    // Midnight prints as 12 AM and noon as 12 PM.
    QTest::newRow("time") << QVariant("2024-03-07 00:15:00") << ValueFormat::Time << "12:15 AM";
    QTest::newRow("noon") << QVariant("2024-03-07 12:00:00") << ValueFormat::Time << "12:00 PM";
    // Seconds may be missing, or carry milliseconds, or the date and time may be joined by T. The
    // shown minute is the same in each case.
    QTest::newRow("embedded moment without seconds") << QVariant("2024-03-07 23:59") << ValueFormat::DateTime
                                                     << "03/07/2024 11:59 PM";
    QTest::newRow("embedded moment with milliseconds") << QVariant("2024-03-07 08:05:09.250") << ValueFormat::DateTime
                                                       << "03/07/2024 8:05 AM";
    QTest::newRow("ISO moment") << QVariant("2024-03-07T08:05:09") << ValueFormat::DateTime << "03/07/2024 8:05 AM";
    QTest::newRow("server date") << QVariant(QDate(2024, 1, 2)) << ValueFormat::DateTime << "01/02/2024 12:00 AM";
    // Text that names no real day or hour, or no date at all, prints exactly as given rather than
    // empty.
    QTest::newRow("no such day prints as it is") << QVariant("2024-02-30 10:00:00") << ValueFormat::Date
                                                 << "2024-02-30 10:00:00";
    QTest::newRow("no such hour prints as it is") << QVariant("2024-02-03 25:00") << ValueFormat::Time << "2024-02-03 25:00";
    QTest::newRow("not a date prints as it is") << QVariant("pending") << ValueFormat::Date << "pending";
    // A null value prints as empty text whatever the format.
    QTest::newRow("null") << QVariant() << ValueFormat::Money << "";
    QTest::newRow("money") << QVariant(1234.5) << ValueFormat::Money << "1,234.50";
    QTest::newRow("money from text") << QVariant("99") << ValueFormat::Money << "99.00";
    QTest::newRow("negative money") << QVariant(-1250) << ValueFormat::Money << "-1,250.00";
    // As doubles, 1.005 and 2.675 are stored just below the half cent, yet print as 1.01 and 2.68.
    // The server text -1.0050 gives -1.01, so halves round away from zero.
    QTest::newRow("stored half cent away from zero") << QVariant(1.005) << ValueFormat::Money << "1.01";
    QTest::newRow("stored 2.675 away from zero") << QVariant(2.675) << ValueFormat::Money << "2.68";
    QTest::newRow("server text half cent away from zero") << QVariant("-1.0050") << ValueFormat::Money << "-1.01";
    // A value beyond the row's range of money still prints in full, with grouping and two
    // decimals.
    QTest::newRow("beyond the range of money") << QVariant(1e20) << ValueFormat::Money
                                               << "100,000,000,000,000,000,000.00";
    // Integer groups thousands and shows no decimals. Number keeps the decimals the value has, and
    // 0.1 + 0.2, stored as 0.30000000000000004, must print as 0.3.
    QTest::newRow("integer") << QVariant(1234567.0) << ValueFormat::Integer << "1,234,567";
    QTest::newRow("number keeps its decimals") << QVariant(1.5) << ValueFormat::Number << "1.5";
    QTest::newRow("sum without binary noise") << QVariant(0.1 + 0.2) << ValueFormat::Number << "0.3";
    // A money value that is not a number prints as given.
    QTest::newRow("not a number prints as it is") << QVariant("n/a") << ValueFormat::Money << "n/a";
    QTest::newRow("number as text") << QVariant(qlonglong(42)) << ValueFormat::Text << "42";
}

void TestReportDefinition::valuesPrintInTheirFormat()
{
    QFETCH(QVariant, value);
    QFETCH(ValueFormat, format);
    QFETCH(QString, printed);
    // Each row feeds one value and one format to formatValue and compares the exact text.
    QCOMPARE(formatValue(value, format), printed);
}
