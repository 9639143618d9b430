/*
 * Checks, without any database, how a Sql statement is built from a pattern and its values, and
 * how server statements become SQLite ones. A Sql has two faces. In text, each {} hole becomes a
 * quoted literal with its apostrophes doubled. In parameterised, each hole becomes ?, and
 * withSecret masks one value in the text only. SqliteDialect::rewrite maps server syntax to SQLite
 * or throws DbError naming the statement, and procedureCall splits a parameterised call into its
 * procedure name and its arguments. Each _data slot fills rows that QTest feeds, one run per row,
 * to the slot of the same name without the suffix.
 */
#include "tst_statement.h"

#include "db/DbError.h"
#include "db/Sql.h"
#include "db/SqliteDialect.h"

#include <QTest>

using hk::db::DbError;
using hk::db::Sql;
namespace SqliteDialect = hk::db::SqliteDialect;

void TestStatement::faces_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("parameterised");

    // An empty value still fills its hole: it renders as '' in the text and as its own ? in the
    // parameterised face.
    QTest::newRow("procedure with an empty argument")
        << "Housekeeping..sp_House_RoomForCleaning {},{}" << QStringList{"1", ""}
        << "Housekeeping..sp_House_RoomForCleaning '1',''" << "Housekeeping..sp_House_RoomForCleaning ?,?";
    QTest::newRow("procedure without arguments")
        << "Housekeeping..sp_Housekeeping_CheckPending" << QStringList{}
        << "Housekeeping..sp_Housekeeping_CheckPending" << "Housekeeping..sp_Housekeeping_CheckPending";
    // Blanks around a hole are copied as they stand, the trailing one included.
    QTest::newRow("select keeps its trailing blank")
        << "select * from Housekeeping..tbUserSettings where EmployeeID = {} " << QStringList{"HK001"}
        << "select * from Housekeeping..tbUserSettings where EmployeeID = 'HK001' "
        << "select * from Housekeeping..tbUserSettings where EmployeeID = ? ";
    QTest::newRow("apostrophe is doubled in the text only")
        << "Update Housekeeping..tbHouseRoomCleaned set Remarks = {}" << QStringList{"O'Brien's bed"}
        << "Update Housekeeping..tbHouseRoomCleaned set Remarks = 'O''Brien''s bed'"
        << "Update Housekeeping..tbHouseRoomCleaned set Remarks = ?";
    // Doubling the value's apostrophes keeps all of it inside one literal, and the parameterised
    // face holds no part of the value.
    QTest::newRow("an injection attempt stays one value")
        << "select * from Housekeeping..tbUserSettings where EmployeeID = {}" << QStringList{"x' OR '1'='1"}
        << "select * from Housekeeping..tbUserSettings where EmployeeID = 'x'' OR ''1''=''1'"
        << "select * from Housekeeping..tbUserSettings where EmployeeID = ?";
    // Only the ASCII apostrophe is doubled; these other code points pass through unchanged in both
    // faces.
    QTest::newRow("unicode look-alikes of the apostrophe are data")
        << "x..p {}" << QStringList{QString::fromUtf8("a\u02BCb\u2032c\uFF07d")}
        << QString::fromUtf8("x..p 'a\u02BCb\u2032c\uFF07d'") << "x..p ?";
    // In the text the literal follows the name directly, as in the pattern, but the parameterised
    // face puts a blank before the first ?.
    QTest::newRow("a value right after a name gets a blank in the parameterised face")
        << "Housekeeping..sp_House_DefectiveRooms{},{},{}" << QStringList{"1", "", ""}
        << "Housekeeping..sp_House_DefectiveRooms'1','',''" << "Housekeeping..sp_House_DefectiveRooms ?,?,?";
    // A hole may sit inside an expression; the literals and + signs around it are left alone in
    // both faces.
    QTest::newRow("a value inside a like pattern")
        << "select x from t where lastname like '%'+{}+'%'" << QStringList{"SMI"}
        << "select x from t where lastname like '%'+'SMI'+'%'" << "select x from t where lastname like '%'+?+'%'";
}

void TestStatement::faces()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, values);
    // Both faces are read from the one object, so a single construction must yield each of them.
    const Sql sql(pattern, values);
    QTEST(sql.text(), "text");
    QTEST(sql.parameterised(), "parameterised");
}

// The mask is eight asterisks whatever the secret's length. The secret's own apostrophes are not
// doubled, since none of it appears in the text.
void TestStatement::secretValueIsMaskedInTextOnly_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("secret");
    QTest::addColumn<QString>("text");
    QTest::newRow("enciphered code with an inner blank") << QStringList{"HK001", "3C211A 372"} << 1
                                                         << "x..p 'HK001','********'";
    QTest::newRow("short code, same mask") << QStringList{"HK001", "3C"} << 1 << "x..p 'HK001','********'";
    QTest::newRow("apostrophes are not rendered") << QStringList{"O'Neil", "a'b"} << 1 << "x..p 'O''Neil','********'";
    QTest::newRow("first value") << QStringList{"HK001", "3C211A 372"} << 0 << "x..p '********','3C211A 372'";
}

void TestStatement::secretValueIsMaskedInTextOnly()
{
    QFETCH(QStringList, values);
    QFETCH(int, secret);
    // withSecret takes the index of one value in the values list: 0 for the first, 1 for the
    // second.
    const Sql sql = Sql("x..p {},{}", values).withSecret(secret);
    QTEST(sql.text(), "text");
    // Only the text is masked; the parameterised face and the bound values keep the secret, so the
    // statement still runs with it.
    QCOMPARE(sql.parameterised(), QStringLiteral("x..p ?,?"));
    QCOMPARE(sql.values(), values);
    QVERIFY(sql.isSecret(secret));
    QVERIFY(!sql.isSecret(1 - secret));
    // An index past the last value throws DbError; here that is 1 with only one value.
    QVERIFY_THROWS_EXCEPTION(DbError, Sql("x..p {}", {"1"}).withSecret(1));
}

// The number of values must equal the number of {} holes: too few values, or any value for a
// pattern without holes, makes the constructor throw DbError.
void TestStatement::holeCountMismatchIsRefused()
{
    QVERIFY_THROWS_EXCEPTION(DbError, Sql("x..p {},{}", {"1"}));
    QVERIFY_THROWS_EXCEPTION(DbError, Sql("select 1", {"1"}));
}

void TestStatement::rewrite_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("sqlite");

    QTest::newRow("two dots") << "Select * from PATIENT_DATA..tbhospitalinfo" << "Select * from PATIENT_DATA.tbhospitalinfo";
    QTest::newRow("owner dbo") << "select a from Billing.dbo.tbX" << "select a from Billing.tbX";
    QTest::newRow("aliases untouched") << "select t.a from X..tb AS t" << "select t.a from X.tb AS t";
    // The hint goes but the blank before it stays, hence the two blanks before WHERE.
    QTest::newRow("nolock") << "SELECT a FROM PATIENT_DATA..tbPatient AS p WITH (NOLOCK) WHERE 1=1"
                            << "SELECT a FROM PATIENT_DATA.tbPatient AS p  WHERE 1=1";
    QTest::newRow("update lock") << "Select Max(RecCount) from housekeeping..tbHousekeepers WITH (UPDLOCK, HOLDLOCK)"
                                 << "Select Max(RecCount) from housekeeping.tbHousekeepers ";
    // WITH followed by a name and AS opens a common table expression, so it is kept.
    QTest::newRow("common table, not a hint") << "WITH x AS (SELECT 1) SELECT * FROM x"
                                              << "WITH x AS (SELECT 1) SELECT * FROM x";
    QTest::newRow("isnull") << "SELECT RoomID,ISNULL(Status,'') Status FROM BUILD_FILE..tbCoRoom where RoomID = ?"
                            << "SELECT RoomID,IFNULL(Status,'') Status FROM BUILD_FILE.tbCoRoom where RoomID = ?";
    // The count moves out of the select list to a LIMIT at the end of the statement.
    QTest::newRow("top") << "Select top 1 ItemID From HouseKeeping..tbHouse_BuildCheckList order by itemID desc"
                         << "Select ItemID From HouseKeeping.tbHouse_BuildCheckList order by itemID desc LIMIT 1";
    QTest::newRow("concatenation with literals")
        << "Select LastName + ', ' + FirstName + ' ' + Middlename [UserName] from Password..tbPasswordMain"
        << "Select LastName || ', ' || FirstName || ' ' || Middlename [UserName] from Password.tbPasswordMain";
    QTest::newRow("concatenation without blanks") << "Select EmployeeID, LastName+', '+FirstName+''+MiddleName AS Name"
                                                  << "Select EmployeeID, LastName||', '||FirstName||''||MiddleName AS Name";
    QTest::newRow("like pattern around a value") << "where x like '%'+?+'%'" << "where x like '%'||?||'%'";
    QTest::newRow("text functions") << "rTrim(ISNULL(d.LastName,'')) + ', ' + rTrim(ISNULL(d.FirstName,'')) As Dr"
                                    << "rTrim(IFNULL(d.LastName,'')) || ', ' || rTrim(IFNULL(d.FirstName,'')) As Dr";
    QTest::newRow("case expressions of text")
        << "Case When p.DcrDate is Null THEN '' ELSE '*' END + Case When q.C = 1 THEN '!' ELSE '' END + x,"
        << "Case When p.DcrDate is Null THEN '' ELSE '*' END || Case When q.C = 1 THEN '!' ELSE '' END || x,";
    // Plus between numeric operands stays addition.
    QTest::newRow("numbers still add") << "select Qty + 1, Price * (Qty + Extra) from t"
                                       << "select Qty + 1, Price * (Qty + Extra) from t";
    // The CONVERT becomes a call to hk_convert100 on the converted expression, keeping that
    // expression's spacing.
    QTest::newRow("convert style 100") << "CONVERT(varchar(50),tbPatient.AdmDate ,100) AS [Adm.Date]"
                                       << "hk_convert100(tbPatient.AdmDate ) AS [Adm.Date]";
    // A function qualified with its database and dbo loses the whole qualifier, not just dbo.
    QTest::newRow("qualified function")
        << "When '1' THEN PATIENT_DATA.dbo.ReplaceCharsAsterisks(tbMaster.LastName)"
        << "When '1' THEN ReplaceCharsAsterisks(tbMaster.LastName)";
    // Nothing inside a quoted literal is rewritten, neither the dots nor the plus.
    QTest::newRow("apostrophes inside literals untouched") << "select 'it''s..here + there' from X..t"
                                                           << "select 'it''s..here + there' from X.t";
}

void TestStatement::rewrite()
{
    QFETCH(QString, server);
    QTEST(SqliteDialect::rewrite(server), "sqlite");
}

// Statements the rewrite cannot map: a CONVERT style other than 100, a top below the outermost
// select, and a literal that is never closed.
void TestStatement::unrewritableIsRefused_data()
{
    QTest::addColumn<QString>("server");
    QTest::newRow("convert with another style") << "select CONVERT(varchar(10), d, 101) from X..t";
    QTest::newRow("top inside a subquery") << "select * from X..t where a in (select top 3 a from X..u)";
    QTest::newRow("unclosed literal") << "select 'abc from X..t";
}

void TestStatement::unrewritableIsRefused()
{
    QFETCH(QString, server);
    // The error's description must quote the statement, so the failing text can be found from the
    // message alone.
    try {
        SqliteDialect::rewrite(server);
        QFAIL("the statement was rewritten");
    } catch (const DbError &e) {
        QVERIFY2(e.description().contains(server), qPrintable(e.description()));
    }
}

// Each row gives a parameterised statement and the call expected from it. Arguments are rendered
// as ?n for the n-th bound value and as the bare literal otherwise; an empty name means no call.
void TestStatement::procedureCall_data()
{
    QTest::addColumn<QString>("parameterised");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("arguments");

    QTest::newRow("bound values") << "Housekeeping..sp_House_RoomForCleaning ?,?" << "sp_House_RoomForCleaning" << "?0,?1";
    QTest::newRow("bare name") << "Housekeeping..sp_Housekeeping_CheckPending" << "sp_Housekeeping_CheckPending" << "";
    // A leading Exec is accepted. ? indexes count bound values only, so the ? after the literal 1
    // is ?0.
    QTest::newRow("exec and a number") << "Exec Housekeeping..sp_Load_HouseKeepers 1, ?" << "sp_Load_HouseKeepers" << "1,?0";
    // A quoted literal argument comes back without its quotes.
    QTest::newRow("literal code first") << "Housekeeping..sp_House_ItemCharge 'A',?" << "sp_House_ItemCharge" << "A,?0";
    // The name ends where the first quote starts, and '' gives an empty literal, hence 1,,.
    QTest::newRow("literal right after the name") << "Housekeeping..sp_House_DefectiveRooms'1','',''"
                                                 << "sp_House_DefectiveRooms" << "1,,";
    QTest::newRow("select is no call") << "Select * from PATIENT_DATA..tbhospitalinfo" << "" << "";
    QTest::newRow("update is no call") << "Update Housekeeping..tbX set a = ?" << "" << "";
}

void TestStatement::procedureCall()
{
    QFETCH(QString, parameterised);
    QFETCH(QString, name);
    // The result is tested as a boolean and dereferenced with ->; for a statement that is no
    // procedure call it tests false.
    const auto call = SqliteDialect::procedureCall(parameterised);
    if (name.isEmpty()) {
        QVERIFY(!call);
        return;
    }
    QVERIFY(call);
    QCOMPARE(call->name, name);
    QStringList args;
    // parameter holds the bound value's index when the argument is a ?; it is negative for a
    // literal, whose text literal then holds.
    for (const auto &a : call->arguments)
        args << (a.parameter >= 0 ? QStringLiteral("?%1").arg(a.parameter) : a.literal.toString());
    QTEST(args.join(QLatin1Char(',')), "arguments");
}
