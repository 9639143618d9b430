/*
 * Checks the embedded database gateway through TestDatabase, which each test builds for itself.
 * Tests seed and read back with plain SQL in the embedded form, with one dot in a schema name,
 * while statements sent through the Connection use the server form with two dots and {} holes
 * filled from a list of values. Failures arrive as DbError, whose description and statement the
 * tests inspect. The later tests work on data folders directly: creating, upgrading, refusing and
 * sharing them.
 */
#include "tst_embedded.h"

#include "db/DbError.h"
#include "db/EmbeddedDatabase.h"
#include "db/Transaction.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace hk::db;
using hk::test::TestDatabase;

namespace {

// The one hospital row most tests start from; the single dot is the embedded form, since seeding
// goes to the database directly rather than through the Connection.
const char *const hospitalRow = "INSERT INTO PATIENT_DATA.tbhospitalinfo(HospitalID, Company, Address1) "
                                "VALUES (1, 'Elmbriar General', 'Varnock Road')";

// Gives an empty array when the file cannot be opened, so a missing trace file compares unequal
// instead of failing inside the helper.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each value must reach the column unchanged through a {} hole: quotes, an injection text,
// look-alike quote characters, non-Latin letters, 5000 characters and the empty string.
void TestEmbedded::valuesAreStoredAsTyped_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("apostrophes") << "O'Brien's ward";
    QTest::newRow("injection attempt") << "x'; DELETE FROM PATIENT_DATA.tbhospitalinfo; --";
    QTest::newRow("unicode look-alikes") << QString::fromUtf8("a\u02BCb\u2032c\uFF07d");
    QTest::newRow("non-latin letters") << QString::fromUtf8("Ελμβριαρ Γενικό – 病院");
    QTest::newRow("long text") << QString(5000, QLatin1Char('x'));
    QTest::newRow("empty") << "";
}

void TestEmbedded::valuesAreStoredAsTyped()
{
    QFETCH(QString, value);
    TestDatabase db;
    db.seed({hospitalRow});
    // The value fills the first hole and "1" the second; the count of changed rows being 1 shows
    // the where clause matched the single seeded row.
    const qint64 changed = db.connection().execute(Sql("Update PATIENT_DATA..tbhospitalinfo set Company = {} where HospitalID = {}", {value, "1"}));
    QCOMPARE(changed, 1);
    QCOMPARE(db.scalar("SELECT Company FROM PATIENT_DATA.tbhospitalinfo").toString(), value);
    // A count still at 1 shows the DELETE inside the injection value was stored as text and never
    // ran.
    QCOMPARE(db.scalar("SELECT count(*) FROM PATIENT_DATA.tbhospitalinfo").toInt(), 1);
    ResultSet rs = db.connection().open(Sql("Select * from PATIENT_DATA..tbhospitalinfo where Company = {}", {value}));
    QCOMPARE(rs.rowCount(), 1);
    // The hole works in a comparison too, and the lower-case "company" shows column names are
    // looked up without regard to case.
    QCOMPARE(rs.text("company"), value);
}

void TestEmbedded::readersAndNullRules()
{
    TestDatabase db;
    // SR 1, CL 0, CR NULL and RO -1 cover the flag cases: 1 and -1 read true, while 0 and NULL
    // read false.
    db.seed({"INSERT INTO Housekeeping.tbUserSettings(EmployeeID, SR, CL, CR, RO, UpdatedBy) "
             "VALUES ('hk001', 1, 0, NULL, -1, NULL)"});
    // Codes compare without regard to case, as on the hospital's server.
    ResultSet rs = db.connection().open(Sql("select * from Housekeeping..tbUserSettings where EmployeeID = {} ", {"HK001"}));
    QCOMPARE(rs.rowCount(), 1);
    // With one row the cursor stands on it, so it is neither before the first row nor past the
    // last.
    QVERIFY(!rs.eof());
    QVERIFY(!rs.bof());
    QVERIFY(rs.flag("SR"));
    QVERIFY(!rs.flag("cl"));
    QVERIFY(!rs.flag("CR"));
    QVERIFY(rs.flag("Ro"));
    // A Null reads as empty text and as 0 through number(), while value() still shows it as Null.
    QCOMPARE(rs.text("UpdatedBy"), QString());
    QVERIFY(rs.value("UpdatedBy").isNull());
    QCOMPARE(rs.number("CR"), 0.0);
    // The match used 'HK001' but the reader returns the stored 'hk001' as it is.
    QCOMPARE(rs.text("employeeid"), QStringLiteral("hk001"));
    rs.moveNext();
    QVERIFY(rs.eof());
}

// textOf prints Null as empty, a whole real without a fraction, and dates in year-month-day form
// with a space before the time.
void TestEmbedded::valuesAsText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("null") << QVariant() << "";
    // 318.0 becomes "318", not "318.0".
    QTest::newRow("whole number stored as real") << QVariant(318.0) << "318";
    QTest::newRow("fraction") << QVariant(37.5) << "37.5";
    QTest::newRow("integer") << QVariant(qlonglong(42)) << "42";
    QTest::newRow("server's datetime") << QVariant(QDateTime(QDate(2026, 12, 13), QTime(14, 7, 5))) << "2026-12-13 14:07:05";
    QTest::newRow("server's date") << QVariant(QDate(2005, 3, 5)) << "2005-03-05";
    // A string already in that form passes through unchanged, giving the same text as the server's
    // datetime above.
    QTest::newRow("embedded date text") << QVariant(QStringLiteral("2026-12-13 14:07:05")) << "2026-12-13 14:07:05";
}

void TestEmbedded::valuesAsText()
{
    QFETCH(QVariant, value);
    QTEST(ResultSet::textOf(value), "text");
}

// An open result with no rows is both past the end and before the start, still knows its columns,
// and refuses to read a value because there is no current row.
void TestEmbedded::emptyResult()
{
    TestDatabase db;
    ResultSet rs = db.connection().open(Sql("select * from Housekeeping..tbUserSettings where EmployeeID = {} ", {"nobody"}));
    QVERIFY(rs.isOpen());
    QCOMPARE(rs.rowCount(), 0);
    QVERIFY(rs.eof());
    QVERIFY(rs.bof());
    QVERIFY(rs.columnIndex("SR") >= 0);
    QVERIFY_THROWS_EXCEPTION(DbError, rs.text("SR"));
    rs.close();
    QVERIFY(!rs.isOpen());
}

// The error's description must name the column that was asked for.
void TestEmbedded::missingColumnNamesIt()
{
    TestDatabase db;
    db.seed({hospitalRow});
    ResultSet rs = db.connection().open(Sql("Select * from PATIENT_DATA..tbhospitalinfo"));
    try {
        rs.text("NoSuchColumn");
        QFAIL("a missing column was read");
    } catch (const DbError &e) {
        QVERIFY(e.description().contains("NoSuchColumn"));
    }
}

// OpenMode::Change lets update write one column of the current row back to the table at once; a
// result opened with OpenMode::Read refuses to.
void TestEmbedded::changeModeWritesBackOnce()
{
    TestDatabase db;
    db.seed({"INSERT INTO PATIENT_DATA.tbAdmNewLastNumber(ID, HouseKeeping, In_HKChargeslip, Out_HKChargeslip) VALUES (1, '41', 7, 9)"});
    const Sql counter("SELECT HouseKeeping as HK,Out_HKChargeslip,In_HKChargeslip FROM PATIENT_DATA..tbAdmNewLastNumber");
    ResultSet rs = db.connection().open(counter, OpenMode::Change);
    // The lower-case "hk" finds the alias HK; integer reads the text '41' as 41, so "42" is
    // written.
    rs.update("hk", QString::number(rs.integer("HK") + 1));
    QCOMPARE(rs.text("HK"), QStringLiteral("42"));
    QCOMPARE(db.scalar("SELECT HouseKeeping FROM PATIENT_DATA.tbAdmNewLastNumber").toString(), QStringLiteral("42"));
    // Out_HKChargeslip still at 9 shows only the named column is written back.
    QCOMPARE(db.scalar("SELECT Out_HKChargeslip FROM PATIENT_DATA.tbAdmNewLastNumber").toInt(), 9);

    ResultSet readOnly = db.connection().open(counter, OpenMode::Read);
    QVERIFY_THROWS_EXCEPTION(DbError, readOnly.update("HK", "1"));
}

void TestEmbedded::changeModeReportsConflict()
{
    TestDatabase db;
    db.seed({"INSERT INTO PATIENT_DATA.tbAdmNewLastNumber(ID, HouseKeeping) VALUES (1, '41')"});
    const Sql counter("SELECT HouseKeeping as HK,Out_HKChargeslip,In_HKChargeslip FROM PATIENT_DATA..tbAdmNewLastNumber");
    // Two workstations read the same counter; the second write must not overwrite the first.
    ResultSet first = db.connection().open(counter, OpenMode::Change);
    // Both results are opened before either writes, so each holds '41'.
    ResultSet second = db.connection().open(counter, OpenMode::Change);
    first.update("HK", "42");
    // The row no longer holds what the second result read, so its update throws ChangeConflict and
    // the table keeps the first result's 42.
    QVERIFY_THROWS_EXCEPTION(ChangeConflict, second.update("HK", "42"));
    QCOMPARE(db.scalar("SELECT HouseKeeping FROM PATIENT_DATA.tbAdmNewLastNumber").toString(), QStringLiteral("42"));
}

void TestEmbedded::failingScriptChangesNothing()
{
    TestDatabase db;
    db.seed({hospitalRow});
    auto &embedded = db.embedded();
    // The second statement fails after the first has run; the unchanged Company shows runScript
    // undid the first statement too.
    QVERIFY_THROWS_EXCEPTION(DbError, embedded.runScript("UPDATE PATIENT_DATA.tbhospitalinfo SET Company = 'changed';"
                                                         "INSERT INTO PATIENT_DATA.tbhospitalinfo(HospitalID) VALUES (1)",
                                                         {}, "half"));
    QCOMPARE(db.scalar("SELECT Company FROM PATIENT_DATA.tbhospitalinfo").toString(), QStringLiteral("Elmbriar General"));
}

void TestEmbedded::transactionKeepsOnlyWhatIsCommitted()
{
    TestDatabase db;
    db.seed({hospitalRow});
    Connection &c = db.connection();
    const auto rename = [&](const QString &name) {
        c.execute(Sql("Update PATIENT_DATA..tbhospitalinfo set Company = {} where HospitalID = {}", {name, "1"}));
    };
    const auto company = [&] { return db.scalar("SELECT Company FROM PATIENT_DATA.tbhospitalinfo").toString(); };
    // Counts the rows sp_HouseKeeping_UpdateLogfile writes, showing whether the procedure's work
    // was kept.
    const auto logLines = [&] { return db.scalar("SELECT count(*) FROM Housekeeping.tbHouseKeepingLog").toInt(); };
    const Sql logLine("Housekeeping..sp_HouseKeeping_UpdateLogfile {},{},{},{},{}",
                      {"101", "HK001", "Updated Status for Room : 101 : from A to I", "Housekeeping", "1.0.0"});

    {
        // The save leaves scope at its closing brace without commit, so the rename and the log
        // line are both undone and the connection leaves its transaction.
        Transaction save(c);
        rename("Left behind");
        c.execute(logLine); // a writing procedure nests inside the save
        QVERIFY(c.inTransaction());
    }
    QCOMPARE(company(), QStringLiteral("Elmbriar General"));
    QCOMPARE(logLines(), 0);
    QVERIFY(!c.inTransaction());

    {
        Transaction save(c);
        rename("Kept");
        c.execute(logLine);
        // After commit both the rename and the log line stay.
        save.commit();
    }
    QCOMPARE(company(), QStringLiteral("Kept"));
    QCOMPARE(logLines(), 1);

    {
        // A failing procedure inside a save is undone with the save, not committed on its own.
        Transaction save(c);
        rename("Half done");
        // The sixth value, one more than the procedure's five holes, makes the call fail; the
        // pending rename is then undone by the explicit rollback.
        QVERIFY_THROWS_EXCEPTION(DbError, c.execute(Sql("Housekeeping..sp_HouseKeeping_UpdateLogfile {},{},{},{},{}",
                                                        {"101", "HK001", "x", "Housekeeping", "1.0.0", "extra"})));
        save.rollback();
        QVERIFY(!c.inTransaction());
    }
    QCOMPARE(company(), QStringLiteral("Kept"));

    // Opening a second Transaction while one is open throws DbError, and the outer one stays open;
    // it is left uncommitted when the test returns.
    Transaction outer(c);
    QVERIFY_THROWS_EXCEPTION(DbError, Transaction{c});
    QVERIFY(c.inTransaction());
}

void TestEmbedded::unknownProcedureIsAnError()
{
    TestDatabase db;
    try {
        db.connection().open(Sql("Housekeeping..sp_House_NoSuchThing {}", {"1"}));
        QFAIL("an unknown procedure ran");
    } catch (const DbError &e) {
        QVERIFY(e.description().contains("sp_House_NoSuchThing"));
        // The statement in the error is the filled text, with the value quoted as '1'.
        QCOMPARE(e.statement(), QStringLiteral("Housekeeping..sp_House_NoSuchThing '1'"));
    }
}

void TestEmbedded::databaseErrorCarriesDescription()
{
    TestDatabase db;
    try {
        db.connection().open(Sql("Select NoSuchColumn from PATIENT_DATA..tbhospitalinfo"));
        QFAIL("a bad statement ran");
    } catch (const DbError &e) {
        QVERIFY2(e.description().contains("NoSuchColumn"), qPrintable(e.description()));
        // The statement comes back exactly as it was sent.
        QCOMPARE(e.statement(), QStringLiteral("Select NoSuchColumn from PATIENT_DATA..tbhospitalinfo"));
    }
}

// Texts that hold no statement, or more than one, or that the dialect cannot read: each is
// refused with an error that names it, and the connection goes on working.
void TestEmbedded::anyTextIsRefusedNotFatal_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("described");
    const QString noSql = QStringLiteral("holds no SQL to run");
    // Whitespace, comments and bare semicolons all count as holding no SQL.
    QTest::newRow("empty") << "" << QStringList() << noSql;
    QTest::newRow("blank") << "   " << QStringList() << noSql;
    QTest::newRow("tabs and line ends") << "\t\r\n \n" << QStringList() << noSql;
    QTest::newRow("line comment") << "-- nothing here" << QStringList() << noSql;
    QTest::newRow("block comment") << "/* nothing here */" << QStringList() << noSql;
    QTest::newRow("only a semicolon") << ";" << QStringList() << noSql;
    QTest::newRow("semicolons and comments") << " ; -- x\n ;; /* y */ ;" << QStringList() << noSql;
    QTest::newRow("two statements") << "Select 1; Delete from PATIENT_DATA..tbhospitalinfo" << QStringList()
                                    << "more than one statement";
    // A value filled between the two statements does not hide the second one.
    QTest::newRow("two statements, value between")
        << "Select {}; Delete from PATIENT_DATA..tbhospitalinfo" << QStringList{"1"} << "more than one statement";
    const QString markers = QStringLiteral("parameter markers");
    // Placeholders such as ? and @name are refused everywhere, even as a procedure argument, so
    // values enter only through {} holes.
    QTest::newRow("a marker of its own") << "Select ?" << QStringList() << markers;
    QTest::newRow("a marker before a hole") << "Select ?, {}" << QStringList{"x"} << markers;
    QTest::newRow("a named marker") << "Select @name" << QStringList() << markers;
    QTest::newRow("a marker as a procedure argument") << "Housekeeping..sp_House_RoomsClosed ?" << QStringList()
                                                      << markers;
    QTest::newRow("a closing parenthesis never opened, then a plus") << "Select a) + b" << QStringList()
                                                                       << "never opened";
}

// After each refusal the hospital row is still there and a following open works, so a refused text
// neither changes data nor breaks the connection.
void TestEmbedded::anyTextIsRefusedNotFatal()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, values);
    QFETCH(QString, described);
    TestDatabase db;
    db.seed({hospitalRow});
    const Sql sql(pattern, values);
    try {
        db.connection().execute(sql);
        QFAIL("the text ran");
    } catch (const DbError &e) {
        QVERIFY2(e.description().contains(described), qPrintable(e.description()));
        // The description carries the filled statement text as well as the reason, and statement()
        // equals that text.
        QVERIFY2(e.description().contains(sql.text()), qPrintable(e.description()));
        QCOMPARE(e.statement(), sql.text());
    }
    QCOMPARE(db.scalar("SELECT count(*) FROM PATIENT_DATA.tbhospitalinfo").toInt(), 1);
    QCOMPARE(db.connection().open(Sql("Select Company from PATIENT_DATA..tbhospitalinfo")).text("Company"),
             QStringLiteral("Elmbriar General"));
}

// Once a trace file is set, each statement sent is both listed by takeSent and written to the
// file, one line each with a final line end.
void TestEmbedded::traceObserverAndFile()
{
    TestDatabase db;
    QTemporaryDir dir;
    const QString traceFile = dir.filePath("trace.log");
    db.connection().setTraceFile(traceFile);
    db.connection().open(Sql("Select * from PATIENT_DATA..tbhospitalinfo"));
    db.connection().execute(Sql("Update PATIENT_DATA..tbhospitalinfo set Company = {}", {"it's"}));
    const QStringList expected{"Select * from PATIENT_DATA..tbhospitalinfo",
                               "Update PATIENT_DATA..tbhospitalinfo set Company = 'it''s'"};
    QCOMPARE(db.takeSent(), expected);
    QCOMPARE(QString::fromUtf8(fileBytes(traceFile)), expected.join('\n') + '\n');
}

// withSecret takes the index of the value to hide: 1 marks the second value of the check, 0 the
// only value of the failing query.
void TestEmbedded::secretValueIsMaskedInTraceAndErrors()
{
    TestDatabase db(TestDatabase::Seed::Demo);
    QTemporaryDir dir;
    const QString traceFile = dir.filePath("trace.log");
    db.connection().setTraceFile(traceFile);
    // The bound value is the real one: the demo supervisor's code finds its row.
    const Sql check = Sql("Select EmployeeID from Password..tbPasswordMain where EmployeeID = {} and Password = {}",
                          {"HK001", "3C211A 372"})
                          .withSecret(1);
    // One row found shows the real value was bound even though it is hidden from the trace.
    QCOMPARE(db.connection().open(check).rowCount(), 1);
    QString failure;
    try {
        db.connection().open(Sql("Select NoSuchColumn from Password..tbPasswordMain where Password = {}", {"3C211A 372"})
                                 .withSecret(0));
    } catch (const DbError &e) {
        failure = e.description() + '\n' + e.statement();
    }
    QVERIFY(failure.contains("NoSuchColumn"));
    const QString traced = QString::fromUtf8(fileBytes(traceFile));
    // Two masks, one for each statement sent: the check and the failing query, which is traced
    // although it then fails.
    QCOMPARE(traced.count("'********'"), 2);
    // The trace, the error text and the list of sent statements must each hold no part of the
    // value.
    for (const QString &seen : {traced, failure, db.takeSent().join('\n')})
        QVERIFY2(!seen.contains("3C211A") && !seen.contains(" 372"), qPrintable(seen));
}

// Opening a path that does not exist creates the nested folder with one .db file per name in
// databaseNames, leaves no ".creating" folder beside it, and fills it with the demo data.
void TestEmbedded::newFolderIsCreatedWithDemoData()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("new/data");
    EmbeddedDatabase db(folder);
    for (const QString &name : EmbeddedDatabase::databaseNames())
        QVERIFY(QFile::exists(folder + '/' + name + ".db"));
    QVERIFY(!QDir(folder + ".creating").exists());
    // The second open finds the folder complete and opens it without creating it again.
    Connection c(std::make_unique<EmbeddedDatabase>(folder));
    QCOMPARE(c.open(Sql("Select * from PATIENT_DATA..tbhospitalinfo")).rowCount(), 1);
    // The demo data holds one hospital and at least fifty rooms.
    QVERIFY(c.open(Sql("Select * from Build_File..tbCoRoom")).rowCount() >= 50);
}

// The first connection creates a current folder and then strips it back to the earlier shape; each
// later open must restore what was removed.
void TestEmbedded::folderOfAnEarlierVersionIsBroughtUpToDate()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("data");
    {
        // The folder as an earlier version made it: no end of a defective period, a plain
        // index where a charge's reversals are now unique, no index of a slip's lines, and the
        // ward board's rooms and admitted patients read through the tables.
        Connection c(std::make_unique<EmbeddedDatabase>(folder));
        c.execute(Sql("DROP TRIGGER Housekeeping.trHouseDefectiveRoom_Ended"));
        c.execute(Sql("ALTER TABLE Housekeeping.tbHouseDefectiveRoom DROP COLUMN DateEnded"));
        c.execute(Sql("DROP INDEX Housekeeping.uxHouseCharges_OneReversal"));
        c.execute(Sql("CREATE INDEX Housekeeping.ixHouseCharges_Ref ON tbHouseCharges (RefChargeID)"));
        c.execute(Sql("DROP INDEX Housekeeping.ixHouseCharges_Slip"));
        c.execute(Sql("DROP INDEX Build_File.ixCoRoom_Station"));
        c.execute(Sql("CREATE INDEX Build_File.ixCoRoom_Station ON tbCoRoom (StationID, RoomID)"));
        c.execute(Sql("DROP INDEX PATIENT_DATA.ixPatient_Admitted"));
        c.execute(Sql("CREATE INDEX PATIENT_DATA.ixPatient_DcrDate ON tbPatient (DcrDate)"));
        c.execute(Sql("DROP INDEX Housekeeping.ixHousekeeping_Board"));
        c.execute(Sql("DROP INDEX Housekeeping.ixHouseDefectiveRoom_Board"));
    }
    const QString open = "Select RoomID from Housekeeping..tbHouseDefectiveRoom where IsOpen = 1";
    const QString secondReversal =
        "Insert into Housekeeping..tbHouseCharges (CSNumber, IDNum, HospNum, ItemID, Quantity, Amount, TransDate, UserID, "
        "ChargeType, RefChargeID) select CSNumber, IDNum, HospNum, ItemID, Quantity, Amount, TransDate, UserID, ChargeType, "
        "RefChargeID from Housekeeping..tbHouseCharges where RefChargeID is not null";
    // Two starts: the first upgrades the folder, the second opens the already upgraded folder and
    // must pass the same checks.
    for (int start = 0; start < 2; ++start) {
        Connection c(std::make_unique<EmbeddedDatabase>(folder));
        // Copies every row that has a RefChargeID as another reversal of the same charge; the
        // restored unique index must refuse it.
        QVERIFY_THROWS_EXCEPTION(DbError, c.execute(Sql(secondReversal)));
        // The guards' index of a slip's lines.
        c.open(Sql("SELECT ChargeID FROM Housekeeping.tbHouseCharges INDEXED BY ixHouseCharges_Slip WHERE CSNumber = 'C00001Z'"));
        // The ward board's indexes, which hold all it reads of a room and of an admitted patient.
        QCOMPARE(c.open(Sql("SELECT count(*) AS n FROM Build_File.pragma_index_info('ixCoRoom_Station')")).integer("n"), 3);
        // INDEXED BY makes SQLite fail when the named index does not exist, so this open
        // succeeding proves the index was recreated.
        c.open(Sql("SELECT AdmDate FROM PATIENT_DATA.tbPatient INDEXED BY ixPatient_Admitted WHERE DcrDate IS NULL"));
        // The ward board procedure must run on the upgraded schema.
        c.open(Sql("Housekeeping..sp_House_RoomBoard"));
        const QString room = c.open(Sql(open)).text("RoomID");
        QVERIFY(!room.isEmpty());
        // Closing a defective period must fill DateEnded again, so both the dropped column and the
        // dropped trigger have to come back.
        c.execute(Sql("Update Housekeeping..tbHouseDefectiveRoom set IsOpen = 0 where RoomID = {}", {room}));
        QVERIFY(!c.open(Sql("Select DateEnded from Housekeeping..tbHouseDefectiveRoom where RoomID = {}", {room}))
                     .text("DateEnded")
                     .isEmpty());
    }
}

// A folder that already holds a file of another kind is refused with DbError and left exactly as
// it was: one file with the same bytes.
void TestEmbedded::foreignFolderIsNeverOverwritten()
{
    QTemporaryDir dir;
    QFile notes(dir.filePath("notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("mine");
    notes.close();
    QVERIFY_THROWS_EXCEPTION(DbError, EmbeddedDatabase(dir.path()));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"notes.txt"});
    QCOMPARE(fileBytes(dir.filePath("notes.txt")), QByteArray("mine"));
}

void TestEmbedded::incompleteFolderNamesMissingDatabase()
{
    TestDatabase db;
    const QString folder = db.folder();
    // With one database file gone the folder is incomplete, and opening it must name the missing
    // file.
    QVERIFY(QFile::remove(folder + "/Station.db"));
    try {
        EmbeddedDatabase second(folder);
        QFAIL("an incomplete folder opened");
    } catch (const DbError &e) {
        QVERIFY2(e.description().contains("Station.db"), qPrintable(e.description()));
    }
    // The missing database is reported, not created again.
    QVERIFY(!QFile::exists(folder + "/Station.db"));
}

void TestEmbedded::damagedDatabaseIsReportedAndKept()
{
    TestDatabase db;
    const QString folder = db.folder();
    const QString damaged = folder + "/Billing.db";
    // The -wal and -shm files go too, so SQLite has no leftover journal to use and reads only the
    // garbage.
    QFile::remove(damaged);
    QFile::remove(damaged + "-wal");
    QFile::remove(damaged + "-shm");
    QFile f(damaged);
    QVERIFY(f.open(QIODevice::WriteOnly));
    const QByteArray garbage(8192, 'G');
    f.write(garbage);
    f.close();
    try {
        EmbeddedDatabase second(folder);
        QFAIL("a damaged database opened");
    } catch (const DbError &e) {
        QVERIFY2(e.description().contains("Billing"), qPrintable(e.description()));
    }
    // The damaged file is left byte for byte as it was, not replaced.
    QCOMPARE(fileBytes(damaged), garbage);
}

void TestEmbedded::twoCopiesShareOneFolder()
{
    TestDatabase db;
    db.seed({hospitalRow});
    // A second EmbeddedDatabase on the same folder writes, and the first connection reads that
    // change.
    Connection other(std::make_unique<EmbeddedDatabase>(db.folder()));
    other.execute(Sql("Update PATIENT_DATA..tbhospitalinfo set Company = {}", {"Seen by both"}));
    QCOMPARE(db.connection().open(Sql("Select * from PATIENT_DATA..tbhospitalinfo")).text("Company"),
             QStringLiteral("Seen by both"));
}

// A closing ends the room's open out-of-order period whichever procedure closed it, so that
// the period has its end in the defective-rooms report; it is ended, not activated.
void TestEmbedded::closingEndsTheDefectivePeriod()
{
    TestDatabase db(TestDatabase::Seed::Demo);
    // Joins IsOpen, whether DateEnded is set as 0 or 1, and ActivatedBy or '-': the demo room 108
    // starts open with no end and no activator, "1 0 -".
    const QString period = "SELECT IsOpen || ' ' || (DateEnded IS NOT NULL) || ' ' || ifnull(ActivatedBy, '-') "
                           "FROM Housekeeping.tbHouseDefectiveRoom WHERE RoomID = '108'";
    QCOMPARE(db.scalar(period).toString(), QStringLiteral("1 0 -"));
    db.connection().execute(Sql("Housekeeping..sp_House_SaveRoomClosed {},{},{},{}", {"1", "108", "closed for works", "HK001"}));
    // Now closed and ended, with ActivatedBy still empty: "0 1 -".
    QCOMPARE(db.scalar(period).toString(), QStringLiteral("0 1 -"));
}
