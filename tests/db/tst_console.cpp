/*
 * Runs the hk-sql console, whose path comes from the HK_SQL_PROGRAM build define, as a child
 * process and checks its exit code, standard output and standard error. Each test gives it a data
 * folder inside its own temporary directory, so every run starts from a folder that does not yet
 * exist.
 */
#include "tst_console.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    int exitCode;
    QString out;
    QString err;
};

// Both streams are read only after the process ends; a run longer than sixty seconds stops the
// wait.
Run hkSql(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral(HK_SQL_PROGRAM), arguments);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

void TestConsole::printsRowsOfNewFolder()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("data");
    // The "data" folder does not exist yet, so this run must create it before the select can
    // return the seeded hospital row.
    const Run r = hkSql({"--data", folder, "Select Company, Address1, MTSServerName from PATIENT_DATA..tbhospitalinfo"});
    QCOMPARE(r.exitCode, 0);
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // A header line plus exactly one row, the single hospital row of a new folder.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), QStringLiteral("Company\tAddress1\tMTSServerName"));
    QCOMPARE(lines.at(1).split('\t').size(), 3);
    QVERIFY(QFile::exists(folder + "/Housekeeping.db"));
}

void TestConsole::runsEachLineOfFile()
{
    QTemporaryDir dir;
    QFile f(dir.filePath("statements.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The blank middle line and the trailing space after 'HK001' check that empty lines are
    // skipped and that the statement is read to its line end.
    f.write("Housekeeping..sp_Housekeeping_CheckPending\n\nselect * from Housekeeping..tbUserSettings where EmployeeID = 'HK001' \n");
    f.close();
    const Run r = hkSql({"--data", dir.filePath("data"), "-f", f.fileName()});
    QCOMPARE(r.exitCode, 0);
    // The first statement's column header opens the output, so nothing is printed before the first
    // result.
    QVERIFY(r.out.startsWith("TotalPending\n"));
    QVERIFY(r.out.contains("\nEmployeeID\t"));
    QVERIFY(r.out.contains("\nHK001\t"));
}

void TestConsole::errorExitsNonZero()
{
    QTemporaryDir dir;
    const Run r = hkSql({"--data", dir.filePath("data"), "Select NoSuchColumn from PATIENT_DATA..tbhospitalinfo"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.contains("NoSuchColumn"), qPrintable(r.err));
}
