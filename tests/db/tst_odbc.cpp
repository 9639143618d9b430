/*
 * Checks, through the ODBC back end, what callers see of bound values, error descriptions, the
 * several results of one text, session settings, lock waits, refusals, transactions left open and
 * a role's permissions. Most tests run on the driver double named by HK_ODBC_BATCH_DRIVER over a
 * SQLite file in a temporary folder. Each odbcOn call builds a separate Connection, so two made on
 * one file act as two workstations. sessionOptions reads back the session statements the double
 * recorded. Without that macro most tests skip, but failedConnectionSaysSo and
 * connectionAsksForEncryption still run.
 */
#include "tst_odbc.h"

#include "db/Connection.h"
#include "db/DatabaseSettings.h"
#include "db/DbError.h"
#include "db/OdbcBackend.h"
#include "db/Transaction.h"

#include <QSettings>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

using namespace hk::db;

namespace {

#ifdef HK_ODBC_BATCH_DRIVER
// A connection through the driver double, which answers as SQL Server does where it matters.
std::unique_ptr<Connection> odbcOn(const QString &file, int lockTimeoutMs = OdbcBackend::DefaultLockTimeoutMs,
                                   const QString &role = {})
{
    // The double takes its file from Database=, so for odbc.db in the temporary folder the string
    // is DRIVER= followed by the driver name, then ;Database= and that path.
    QString batches = QStringLiteral("DRIVER=%1;Database=%2").arg(QStringLiteral(HK_ODBC_BATCH_DRIVER), file);
    // An empty role adds nothing, so the connection acts as the owner that may create and fill
    // tables. The permission test passes housekeeping_app, which appends ;Role=housekeeping_app.
    if (!role.isEmpty())
        batches += QStringLiteral(";Role=") + role;
    // User and password are passed empty. lockTimeoutMs sets how long a statement waits on rows
    // another connection holds; 300 gives the 0.3 seconds that the lock test's message expects.
    return std::make_unique<Connection>(std::make_unique<OdbcBackend>(batches, QString(), QString(), lockTimeoutMs));
}

// Returns the recorded session statements in the order the table gives them. The table lives in
// the temp schema, which only the connection that made it can see, so it must be read on c itself
// and not on a new connection.
QStringList sessionOptions(Connection &c)
{
    QStringList options;
    // Each row carries one statement text in its first column.
    const ResultSet recorded = c.open(Sql("SELECT Statement FROM temp.hkSessionOptions"));
    for (const QVariantList &row : recorded.rows())
        options << row.value(0).toString();
    return options;
}
#endif

} // namespace

// A QSKIP in initTestCase skips every test function of the class, including the two that need no
// driver double.
void TestOdbc::initTestCase()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        QSKIP("the Qt ODBC driver is not installed");
}

// A value counts as intact only if it comes back equal through both an insert and a WHERE match.
// The apostrophe and injection rows pass only if the value reaches the driver as data: the insert
// counts one row, and tbNote still exists for the SELECT.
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
#ifndef HK_ODBC_BATCH_DRIVER
    QSKIP("the SQLite ODBC driver is not installed");
#else
    QFETCH(QString, value);
    QTemporaryDir dir;
    auto c = odbcOn(dir.filePath("odbc.db"));
    c->execute(Sql("CREATE TABLE tbNote (ID INTEGER PRIMARY KEY, Remarks TEXT)"));
    // execute returns the number of rows changed, here 1 for the single insert.
    QCOMPARE(c->execute(Sql("INSERT INTO tbNote (ID, Remarks) VALUES (1, {})", {value})), 1);
    const ResultSet rs = c->open(Sql("SELECT ID, Remarks FROM tbNote WHERE Remarks = {}", {value}));
    QCOMPARE(rs.rowCount(), 1);
    // The column is asked for as remarks though it was created as Remarks, so this check holds
    // only if text() finds columns without regard to case.
    QCOMPARE(rs.text("remarks"), value);
    QCOMPARE(rs.integer("ID"), 1);
#endif
}

void TestOdbc::errorCarriesDriverDescription()
{
#ifndef HK_ODBC_BATCH_DRIVER
    QSKIP("the SQLite ODBC driver is not installed");
#else
    QTemporaryDir dir;
    auto c = odbcOn(dir.filePath("odbc.db"));
    try {
        // A bound value is given so that the statement carried by the error must show it written
        // in.
        c->open(Sql("SELECT NoSuchColumn FROM NoSuchTable WHERE x = {}", {"1"}));
        QFAIL("a bad statement ran");
    } catch (const DbError &e) {
        QVERIFY2(e.description().contains("NoSuchTable", Qt::CaseInsensitive), qPrintable(e.description()));
        // The value "1" appears quoted as '1' in place of {}. The error therefore carries the text
        // with its values written in, not the pattern.
        QCOMPARE(e.statement(), QStringLiteral("SELECT NoSuchColumn FROM NoSuchTable WHERE x = '1'"));
    }
#endif
}

// Several statements in one text give several results through the driver double, as a
// procedure's statements do on SQL Server. The rows are those of the first result with
// columns; an error in any later result is raised, never dropped.
void TestOdbc::everyResultIsRead_data()
{
    // pattern has {} places filled from values in order. error, when not empty, is a piece the
    // description must contain. rows lists the first column of each row expected when no error is
    // raised.
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("rows");
    // ID 1 already holds 'first' from the setup, so this insert breaks the primary key; its
    // description is expected to contain UNIQUE.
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
    // The insert gives no columns, so the rows come from the SELECT: first, then new, ordered by
    // ID.
    QTest::newRow("a write, then rows")
        << "INSERT INTO tbNote (ID, Remarks) VALUES (2, {}); SELECT Remarks FROM tbNote ORDER BY ID"
        << QStringList{"new"} << QString() << QStringList{"first", "new"};
    // Only the first result with columns gives rows; the second SELECT's 'other' is not returned.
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
    // Each odbcOn here is a temporary that closes at the end of its statement, so setup runs on
    // short-lived connections and the checked call runs on a fresh one.
    odbcOn(file)->execute(Sql("CREATE TABLE tbNote (ID INTEGER PRIMARY KEY, Remarks TEXT)"));
    odbcOn(file)->execute(Sql("INSERT INTO tbNote (ID, Remarks) VALUES (1, 'first')"));
    // The Sql is kept so that the expected statement in the error can be its own text().
    const Sql sql(pattern, values);
    try {
        const ResultSet rs = odbcOn(file)->open(sql);
        // Reaching this line when an error was expected means a later result's failure was
        // dropped.
        QVERIFY2(error.isEmpty(), "a failing statement came back as a success");
        QStringList got;
        for (const QVariantList &row : rs.rows())
            got << row.value(0).toString();
        QCOMPARE(got, rows);
    } catch (const DbError &e) {
        QVERIFY2(!error.isEmpty(), qPrintable(e.description()));
        QVERIFY2(e.description().contains(error, Qt::CaseInsensitive), qPrintable(e.description()));
        // The error carries the whole text as sent, all of its statements, whichever result
        // failed.
        QCOMPARE(e.statement(), sql.text());
    }
#endif
}

void TestOdbc::failedConnectionSaysSo()
{
    try {
        // No driver exists under that name, so constructing the back end itself throws before any
        // statement runs.
        OdbcBackend backend(QStringLiteral("DRIVER={No Such Driver};Server=nowhere"), QStringLiteral("sa"), QStringLiteral("secret"));
        QFAIL("a connection without a driver opened");
    } catch (const DbError &e) {
        QVERIFY(e.description().startsWith("The connection to the database failed"));
        // The password handed to the constructor must not show in the description a user reads.
        QVERIFY(!e.description().contains("secret"));
    }
}

// The connection the program builds from its settings is encrypted; a data source the site
// manages says so itself (the README shows how).
void TestOdbc::connectionAsksForEncryption()
{
    // Only driver, server and database are set, and the built string must end with the encryption
    // request.
    DatabaseSettings settings;
    settings.driver = QStringLiteral("FreeTDS");
    settings.server = QStringLiteral("dbserver.hospital.local");
    settings.database = QStringLiteral("Housekeeping");
    QVERIFY2(settings.odbcConnectionString().endsWith(QStringLiteral(";Encryption=require")),
             qPrintable(settings.odbcConnectionString()));
    // Once dataSource is set, the string is just DSN= and the name, with no encryption part added
    // by the program.
    settings.dataSource = QStringLiteral("Hospital");
    QCOMPARE(settings.odbcConnectionString(), QStringLiteral("DSN=Hospital"));
}

// Every connection reads committed rows only, waits a bounded time for locked rows and reads
// dates month-first, whatever the server's, the login's or the data source's defaults are.
void TestOdbc::sessionIsSetOnConnecting_data()
{
    // setting is the LockTimeout written to the settings file, in seconds, and empty leaves the
    // key out. Example: 25 yields SET LOCK_TIMEOUT 25000, and the key left out yields 10000.
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("lockTimeout");
    QTest::newRow("default") << QString() << "SET LOCK_TIMEOUT 10000";
    QTest::newRow("set by the site") << "25" << "SET LOCK_TIMEOUT 25000";
}

void TestOdbc::sessionIsSetOnConnecting()
{
#ifndef HK_ODBC_BATCH_DRIVER
    QSKIP("the SQLite ODBC driver is not installed");
#else
    QFETCH(QString, setting);
    QFETCH(QString, lockTimeout);
    QTemporaryDir dir;
    // The settings go through an INI file in the temporary folder and are read back by
    // DatabaseSettings::load, as the program reads its own.
    QSettings store(dir.filePath("housekeeping.conf"), QSettings::IniFormat);
    // Backend sqlserver with Driver naming the double sends openConnection down the ODBC path,
    // against the SQLite file named under Database.
    store.setValue("Database/Backend", "sqlserver");
    store.setValue("Database/Driver", QStringLiteral(HK_ODBC_BATCH_DRIVER));
    store.setValue("Database/Database", dir.filePath("odbc.db"));
    if (!setting.isEmpty())
        store.setValue("Database/LockTimeout", setting);
    auto c = openConnection(DatabaseSettings::load(store), QStringLiteral("pw"));
    // All three statements must be recorded, and in this order: isolation level, then lock
    // timeout, then date format.
    QCOMPARE(sessionOptions(*c), (QStringList{"SET TRANSACTION ISOLATION LEVEL READ COMMITTED", lockTimeout, "SET DATEFORMAT mdy"}));
#endif
}

// Workstation A holds rows in an open save; B's statement gives up after the lock timeout
// with words a user understands, naming what waited.
void TestOdbc::lockTimeoutNamesTheStatement_data()
{
    // statement is what B runs, and named is how the message shows it. The short one appears
    // whole, while the long one is cut and ends with ...
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("named");
    QTest::newRow("a change") << "UPDATE tbNote SET Remarks = 'mine' WHERE ID = 1"
                              << "UPDATE tbNote SET Remarks = 'mine' WHERE ID = 1";
    QTest::newRow("a long statement")
        << "INSERT INTO tbNote (ID, Remarks) VALUES (3, 'a remark that is long enough to be cut short in the message "
           "that the user reads')"
        << "INSERT INTO tbNote (ID, Remarks) VALUES (3, 'a remark that is long enough to be ...";
}

void TestOdbc::lockTimeoutNamesTheStatement()
{
#ifndef HK_ODBC_BATCH_DRIVER
    QSKIP("the SQLite ODBC driver is not installed");
#else
    QFETCH(QString, statement);
    QFETCH(QString, named);
    QTemporaryDir dir;
    const QString file = dir.filePath("odbc.db");
    // a uses the default timeout, and b waits only 300 ms, so the test gives up quickly and the
    // message reads 0.3 seconds.
    auto a = odbcOn(file);
    a->execute(Sql("CREATE TABLE tbNote (ID INTEGER PRIMARY KEY, Remarks TEXT)"));
    a->execute(Sql("INSERT INTO tbNote (ID, Remarks) VALUES (1, 'first')"));
    auto b = odbcOn(file, 300);
    // While held is open, a's uncommitted insert keeps rows that b's statement needs.
    Transaction held(*a);
    a->execute(Sql("INSERT INTO tbNote (ID, Remarks) VALUES (2, 'held')"));
    try {
        // Sql(statement) has no values, so the statement carried by the error is exactly the given
        // text.
        b->execute(Sql(statement));
        QFAIL("a statement ran on rows that another connection held");
    } catch (const DbError &e) {
        QCOMPARE(e.description(), QStringLiteral("Another workstation held the rows that this statement needed; it "
                                                 "waited 0.3 seconds for them and was stopped:\n%1\n\n"
                                                 "Please try again in a moment.")
                                      .arg(named));
        QCOMPARE(e.statement(), statement);
    }
    // After a rolls back, the same statement on b runs and counts one row. This shows that the
    // timed-out attempt changed nothing and left b usable.
    held.rollback();
    QCOMPARE(b->execute(Sql(statement)), 1);
#endif
}

// A procedure that refuses inside the caller's transaction and rolls it back is followed by
// the server's error 266; the user reads only the procedure's text.
void TestOdbc::refusalShowsTheProcedureText_data()
{
    // call runs inside the program's Transaction. shown is the whole description expected: the
    // RAISERROR text alone, with none of the server's other errors added.
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("shown");
    QTest::newRow("refusal after rolling back")
        << "UPDATE tbNote SET Remarks = 'x'; ROLLBACK TRANSACTION; RAISERROR('This request is already charged.', 16, 1)"
        << "This request is already charged.";
    QTest::newRow("refusal first") << "ROLLBACK TRANSACTION; RAISERROR('This item is already revoked.', 16, 1)"
                                   << "This item is already revoked.";
    QTest::newRow("refusal alone") << "RAISERROR('This notice is already cleared.', 16, 1)"
                                   << "This notice is already cleared.";
    // Nothing is rolled back inside this call, so the refusal comes with the caller's transaction
    // still open.
    QTest::newRow("refusal without rolling back")
        << "SELECT Remarks FROM tbNote; RAISERROR('The room is already cleaned.', 16, 1)"
        << "The room is already cleaned.";
}

void TestOdbc::refusalShowsTheProcedureText()
{
#ifndef HK_ODBC_BATCH_DRIVER
    QSKIP("the SQLite ODBC driver is not installed");
#else
    QFETCH(QString, call);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    auto c = odbcOn(dir.filePath("odbc.db"));
    c->execute(Sql("CREATE TABLE tbNote (ID INTEGER PRIMARY KEY, Remarks TEXT)"));
    c->execute(Sql("INSERT INTO tbNote (ID, Remarks) VALUES (1, 'first')"));
    // open throws in every row, so commit is never reached.
    try {
        Transaction save(*c);
        c->open(Sql(call));
        save.commit();
        QFAIL("a refused call came back as a success");
    } catch (const DbError &e) {
        QCOMPARE(e.description(), shown);
    }
    // Row 1 must still read first afterwards, so in the first row the UPDATE inside the refused
    // call did not stay.
    QCOMPARE(c->open(Sql("SELECT Remarks FROM tbNote")).text("Remarks"), QStringLiteral("first"));
#endif
}

// A procedure ended by an error after its own BEGIN TRANSACTION (a column gone missing, a
// timeout) leaves that transaction open. The user sees the failure; the next save of the
// workstation's one connection is still committed, and nothing of the failed call stays.
void TestOdbc::transactionLeftOpenIsRolledBack_data()
{
    // failing begins its own transaction and ends in an error. ownTransaction chooses whether the
    // next save is wrapped in the program's Transaction or sent alone.
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("ownTransaction");
    // Every failing text inserts ID 9 inside its own transaction, so ID 9 must be gone afterwards.
    const QString halfDone = QStringLiteral("BEGIN TRANSACTION; INSERT INTO tbNote (ID, Remarks) VALUES (9, 'half done'); ");
    QTest::newRow("a column gone missing, then a plain save")
        << halfDone + "SELECT NoSuchColumn FROM tbNote" << "NoSuchColumn" << false;
    QTest::newRow("a column gone missing, then a save of the program's own")
        << halfDone + "SELECT NoSuchColumn FROM tbNote" << "NoSuchColumn" << true;
    QTest::newRow("a refusal, then a save of the program's own")
        << halfDone + "RAISERROR('This item is already revoked.', 16, 1)" << "This item is already revoked." << true;
    // ID 1 exists, so this insert fails on the key after ID 9 was written in the transaction the
    // call opened.
    QTest::newRow("a failing write, then a plain save")
        << halfDone + "INSERT INTO tbNote (ID, Remarks) VALUES (1, 'again')" << "UNIQUE" << false;
}

void TestOdbc::transactionLeftOpenIsRolledBack()
{
#ifndef HK_ODBC_BATCH_DRIVER
    QSKIP("the SQLite ODBC driver is not installed");
#else
    QFETCH(QString, failing);
    QFETCH(QString, error);
    QFETCH(bool, ownTransaction);
    QTemporaryDir dir;
    const QString file = dir.filePath("odbc.db");
    {
        auto c = odbcOn(file);
        c->execute(Sql("CREATE TABLE tbNote (ID INTEGER PRIMARY KEY, Remarks TEXT)"));
        c->execute(Sql("INSERT INTO tbNote (ID, Remarks) VALUES (1, 'first')"));
        try {
            c->execute(Sql(failing));
            QFAIL("a failing call came back as a success");
        } catch (const DbError &e) {
            QVERIFY2(e.description().contains(error, Qt::CaseInsensitive), qPrintable(e.description()));
        }
        // The save after the failure must commit both inside a Transaction and sent alone. If the
        // call's transaction were still open, the plain insert would join it, and the other
        // connection would not see it.
        if (ownTransaction) {
            Transaction save(*c);
            c->execute(Sql("INSERT INTO tbNote (ID, Remarks) VALUES (2, {})", {"saved"}));
            save.commit();
        } else {
            QCOMPARE(c->execute(Sql("INSERT INTO tbNote (ID, Remarks) VALUES (2, {})", {"saved"})), 1);
        }
    }
    // Read on a connection of its own, after the first one is gone.
    auto other = odbcOn(file);
    QStringList kept;
    const ResultSet notes = other->open(Sql("SELECT Remarks FROM tbNote ORDER BY ID"));
    for (const QVariantList &row : notes.rows())
        kept << row.value(0).toString();
    // Only first and saved remain: ID 9 from the failed call is gone, and ID 2 was committed.
    QCOMPARE(kept, (QStringList{"first", "saved"}));
#endif
}

// The workstations' login, as the server script leaves it: it runs the procedures, which write
// by their signature, and reads what the screens list; a write of its own and a read of the
// access codes fail with the server's words, and nothing is written.
void TestOdbc::workstationsRoleWritesOnlyThroughProcedures_data()
{
    // text is run by the role. refusal is a piece of the expected error, empty when the text is
    // allowed. bill is the table afterwards as ID:IDNum:Amount lines joined by spaces, and it must
    // be unchanged after every refusal.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("bill");
    QTest::newRow("a bill line of its own")
        << "INSERT INTO tbBillDailyBill (IDNum, Amount) VALUES ('0500001', 500)"
        << "The INSERT permission was denied on the object 'tbBillDailyBill'" << "1:0500001:37.5";
    QTest::newRow("a bill line changed")
        << "UPDATE tbBillDailyBill SET Amount = 0" << "The UPDATE permission was denied" << "1:0500001:37.5";
    QTest::newRow("a bill line removed")
        << "DELETE FROM tbBillDailyBill" << "The DELETE permission was denied" << "1:0500001:37.5";
    QTest::newRow("the access codes")
        << "SELECT EmployeeID, Password FROM tbPasswordMain"
        << "The SELECT permission was denied on the column 'Password'" << "1:0500001:37.5";
    QTest::newRow("the access codes, as a condition")
        << "SELECT EmployeeID FROM tbPasswordMain WHERE Password = 'X'"
        << "The SELECT permission was denied on the column 'Password'" << "1:0500001:37.5";
    QTest::newRow("the employees' names") << "SELECT EmployeeID, LastName FROM tbPasswordMain" << ""
                                           << "1:0500001:37.5";
    QTest::newRow("a charge through its procedure")
        << "EXEC sp_House_UpdateCharging; INSERT INTO tbBillDailyBill (IDNum, Amount) VALUES ('0500002', 40)" << ""
        << "1:0500001:37.5 2:0500002:40.0";
}

void TestOdbc::workstationsRoleWritesOnlyThroughProcedures()
{
#ifndef HK_ODBC_BATCH_DRIVER
    QSKIP("the SQLite ODBC driver is not installed");
#else
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    QFETCH(QString, bill);
    QTemporaryDir dir;
    const QString file = dir.filePath("odbc.db");
    {
        // The owner connection, with no role, creates and fills both tables and is closed before
        // the role connects.
        auto owner = odbcOn(file);
        owner->execute(Sql("CREATE TABLE tbBillDailyBill (DailyBillID INTEGER PRIMARY KEY, IDNum TEXT, Amount REAL)"));
        owner->execute(Sql("INSERT INTO tbBillDailyBill (IDNum, Amount) VALUES ('0500001', 37.5)"));
        owner->execute(Sql("CREATE TABLE tbPasswordMain (EmployeeID TEXT, LastName TEXT, Password TEXT)"));
        owner->execute(Sql("INSERT INTO tbPasswordMain VALUES ('HK001', 'VILLANUEVA', '3C211A 372')"));
    }
    // The role connection runs both the tested text and the final read, so the read of the bill
    // table must itself be allowed for the role.
    auto workstation = odbcOn(file, OdbcBackend::DefaultLockTimeoutMs, QStringLiteral("housekeeping_app"));
    try {
        workstation->open(Sql(text));
        QVERIFY2(refusal.isEmpty(), "the role did what it may not");
    } catch (const DbError &e) {
        QVERIFY2(!refusal.isEmpty(), qPrintable(e.description()));
        QVERIFY2(e.description().contains(refusal), qPrintable(e.description()));
    }
    QStringList lines;
    // The || operator joins the columns into one text per row, for example 1:0500001:37.5 for the
    // seeded line.
    const ResultSet rs = workstation->open(Sql("SELECT DailyBillID || ':' || IDNum || ':' || Amount FROM tbBillDailyBill "
                                               "ORDER BY DailyBillID"));
    for (const QVariantList &row : rs.rows())
        lines << row.value(0).toString();
    QCOMPARE(lines.join(' '), bill);
#endif
}
