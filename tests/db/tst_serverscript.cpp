#include "tst_serverscript.h"

#include "db/EmbeddedDatabase.h"
#include "db/SqlServerText.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QRegularExpression>
#include <QTest>

using hk::db::EmbeddedDatabase;

namespace {

QString readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(f.readAll()) : QString();
}

QString serverScript()
{
    return readText(QStringLiteral(HK_SQLSERVER_OBJECTS));
}

QString embeddedProcedure(const QString &name)
{
    return readText(EmbeddedDatabase::sourceFolder() + "/procedures/Housekeeping/" + name + ".sql");
}

// A SQL text without its "--" comments; with `keepLiterals` false each string literal is
// reduced to '' as well, so that words and brackets inside texts are not taken for code.
QString withoutComments(const QString &sql, bool keepLiterals = true)
{
    QString out;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == u'-' && i + 1 < sql.size() && sql.at(i + 1) == u'-') {
            while (i + 1 < sql.size() && sql.at(i + 1) != u'\n')
                ++i;
        } else if (c == u'\'') {
            const qsizetype start = i;
            for (++i; i < sql.size(); ++i) {
                if (sql.at(i) != u'\'')
                    continue;
                if (i + 1 < sql.size() && sql.at(i + 1) == u'\'')
                    ++i;
                else
                    break;
            }
            out += keepLiterals ? sql.mid(start, i - start + 1) : QStringLiteral("''");
        } else {
            out += c;
        }
    }
    return out;
}

QString codeOnly(const QString &sql)
{
    return withoutComments(sql, false);
}

QStringList batches(const QString &script)
{
    static const QRegularExpression go(QStringLiteral(R"(^GO[ \t]*$)"), QRegularExpression::MultilineOption);
    return script.split(go);
}

// The script's procedures by name, each the whole text of its batch.
QMap<QString, QString> serverProcedures()
{
    static const QRegularExpression create(QStringLiteral(R"(CREATE OR ALTER PROCEDURE dbo\.(\w+))"));
    QMap<QString, QString> found;
    for (const QString &batch : batches(serverScript())) {
        const QRegularExpressionMatch m = create.match(codeOnly(batch));
        if (m.hasMatch())
            found.insert(m.captured(1), batch);
    }
    return found;
}

// The column names of a CREATE TABLE block, its constraints left out.
QStringList columnsOf(const QString &block)
{
    static const QRegularExpression column(QStringLiteral(R"(^\s*(\w+)\s+(\w+))"), QRegularExpression::MultilineOption);
    QStringList names;
    for (const auto &m : column.globalMatch(block)) {
        const QString name = m.captured(1);
        if (name.compare("CREATE", Qt::CaseInsensitive) != 0 && name.compare("PRIMARY", Qt::CaseInsensitive) != 0
            && name.compare("CONSTRAINT", Qt::CaseInsensitive) != 0)
            names << name.toLower();
    }
    names.sort();
    return names;
}

QString tableBlock(const QString &text, const QString &prefix, const QString &table)
{
    const qsizetype at = text.indexOf(prefix + table + " (");
    return at < 0 ? QString() : text.mid(at, text.indexOf(");", at) - at);
}

// The pieces of text of each refusal: the string literals inside hk_raise(...).
QStringList refusalTexts(const QString &embedded)
{
    static const QRegularExpression call(QStringLiteral(R"(hk_raise\((.*)\)\s*$)"), QRegularExpression::MultilineOption);
    static const QRegularExpression literal(QStringLiteral(R"('((?:[^']|'')*)')"));
    QStringList texts;
    for (const auto &m : call.globalMatch(withoutComments(embedded)))
        for (const auto &l : literal.globalMatch(m.captured(1)))
            texts << l.captured(1).replace("''", "'");
    return texts;
}

const QStringList ownTables{"tbHouseExtraBed", "tbHouseSupervisor"};
// The server's one table without an embedded copy: one row per reversed charge, the server's
// counterpart of the embedded partial unique index uxHouseCharges_OneReversal (a filtered index
// on the hospital's tbHouseCharges would impose its session options on every other writer).
const QString reversalTable = QStringLiteral("tbHouseChargeReversal");

// The text of the parenthesis that opens at `open`, both parentheses included.
QString balanced(const QString &code, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code.at(i) == u'(')
            ++depth;
        else if (code.at(i) == u')' && --depth == 0)
            return code.mid(open, i - open + 1);
    }
    return code.mid(open);
}

// Runs of white space as one blank, so that patterns read as the code is written.
QString simplified(const QString &code)
{
    return QString(code).simplified();
}

// A procedure writes when it inserts into, updates, deletes from or merges into a table (a
// table variable of its own aside).
bool writes(const QString &code)
{
    static const QRegularExpression write(QStringLiteral(R"(\b(INSERT\s+INTO\s+(?!@)|UPDATE\s+(?!@)[\w.]+\s|DELETE\s+FROM\s|MERGE\s))"),
                                          QRegularExpression::CaseInsensitiveOption);
    return write.match(code).hasMatch();
}

} // namespace

void TestServerScript::ownObjectsMatchTheServerScript()
{
    const QString text = serverScript();
    QVERIFY(!text.isEmpty());
    const QString tables = readText(EmbeddedDatabase::sourceFolder() + "/schema/Housekeeping.sql");
    QVERIFY(!tables.isEmpty());

    // A table of the program's own has the columns of its embedded copy, no more, no fewer.
    static const QRegularExpression table(QStringLiteral(R"(CREATE TABLE dbo\.(\w+))"));
    QStringList created;
    for (const auto &m : table.globalMatch(text)) {
        if (m.captured(1) == reversalTable)
            continue;
        created << m.captured(1);
        const QString embedded = tableBlock(tables, "CREATE TABLE ", m.captured(1));
        QVERIFY2(!embedded.isEmpty(), qPrintable(m.captured(1)));
        QCOMPARE(columnsOf(tableBlock(text, "CREATE TABLE dbo.", m.captured(1))), columnsOf(embedded));
    }
    created.sort();
    QCOMPARE(created, ownTables);

    static const QRegularExpression column(QStringLiteral(R"(COL_LENGTH\(N'dbo\.(\w+)', N'(\w+)'\))"));
    QStringList added;
    for (const auto &m : column.globalMatch(text)) {
        added << m.captured(1) + "." + m.captured(2);
        QVERIFY2(columnsOf(tableBlock(tables, "CREATE TABLE ", m.captured(1))).contains(m.captured(2).toLower()),
                 qPrintable(m.captured(1) + "." + m.captured(2)));
    }
    QCOMPARE(added, (QStringList{"tbHouseRoomChkList.Remarks", "tbHouseCharges.ChargeType", "tbHouseCharges.RefChargeID",
                                 "tbHouseCharges.DailyBillID", "tbHouseDefectiveRoom.DateEnded"}));

    // Each procedure exists in the embedded copy with the same parameters in the same order.
    static const QRegularExpression header(QStringLiteral(R"(CREATE OR ALTER PROCEDURE dbo\.(\w+)(.*?)\nAS\n)"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression parameter(QStringLiteral(R"((@\w+)\s+\w+)"));
    const QMap<QString, QString> procedures = serverProcedures();
    QVERIFY(!procedures.isEmpty());
    for (auto it = procedures.cbegin(); it != procedures.cend(); ++it) {
        const QRegularExpressionMatch m = header.match(it.value());
        QVERIFY2(m.hasMatch(), qPrintable(it.key()));
        QStringList serverParameters;
        for (const auto &p : parameter.globalMatch(m.captured(2)))
            serverParameters << p.captured(1);
        const QString embedded = embeddedProcedure(it.key());
        QVERIFY2(!embedded.isEmpty(), qPrintable(it.key()));
        QCOMPARE(embedded.section('\n', 0, 0).trimmed(), ("-- params: " + serverParameters.join(", ")).trimmed());
    }
}

void TestServerScript::ownedObjectsAreAllInTheScript()
{
    // The procedures the program added to the hospital's, or whose checks it changed.
    QStringList owed{"spHouse_SaveRoomChkListRemarks",
                     "sp_House_UpdateCharging",
                     "sp_House_DrawChargeSlip",
                     "sp_House_GetChargedItem",
                     "sp_House_Update_Nurse_Logbook",
                     "spSave_UserSettings",
                     "sp_Housekeeping_SearchUserUpdates",
                     "sp_House_RptRoomAvailability",
                     "sp_House_RptRoomsCleaned",
                     "sp_House_RptDefectiveRooms",
                     "sp_House_RptDischargeWithDiagnosis",
                     "sp_House_RptExtraLinenIncome",
                     "Save_Housekeepers",
                     "sp_Load_HouseKeepers",
                     "sp_House_LoadDischargeNotice",
                     "sp_House_LoadDischargeNoticePatient",
                     "sp_House_GetCharges",
                     "sp_House_ClearPatientForDischarge",
                     "sp_House_SearchExtraBedCharge",
                     "sp_House_UpdateBedCharging",
                     "sp_House_GetNewAdmission",
                     "sp_House_CancelNurseRequest",
                     "sp_House_GetLinenCharges",
                     "sp_House_RequestCancellation",
                     "sp_House_SearchPatientWithChargeSlip",
                     "sp_House_RoomTimeline",
                     "sp_House_StationTurnaround",
                     "sp_House_RoomBoard", "sp_House_EndRoomForCleaning",
                     "sp_House_ClaimRoomState",
                     "spHouse_SaveRoomCheckList",
                     "sp_House_SaveHoldDates",
                     "sp_House_SaveClosedBy",
                     "sp_House_SaveRoomLeft",
                     "sp_House_SaveRoomStatus",
                     "sp_House_CheckAccessCode",
                     "sp_House_CheckSupervisor"};
    owed.sort(Qt::CaseInsensitive);
    QStringList defined = serverProcedures().keys();
    defined.sort(Qt::CaseInsensitive);
    QCOMPARE(defined, owed);

    // Any embedded procedure that touches the program's own tables or the charge model's
    // columns needs its server copy, or it would fail on the hospital's server.
    static const QRegularExpression own(QStringLiteral(R"(\b(tbHouseExtraBed|tbHouseSupervisor|ChargeType|RefChargeID)\b)"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QDir folder(EmbeddedDatabase::sourceFolder() + "/procedures/Housekeeping");
    for (const QString &file : folder.entryList({"*.sql"}, QDir::Files)) {
        const QString name = file.chopped(4);
        if (own.match(codeOnly(embeddedProcedure(name))).hasMatch())
            QVERIFY2(defined.contains(name), qPrintable(name));
    }
}

void TestServerScript::everyEmbeddedTriggerHasItsServerCopy()
{
    // Triggers that only turn the client's month-first text into the embedded database's ISO
    // dates: the server keeps that text, and its procedures read it with style 101.
    static const QStringList embeddedOnly{"trHouseDefectiveRoom_DatesInsert", "trHouseDefectiveRoom_Dates"};
    static const QRegularExpression embeddedTrigger(
        QStringLiteral(R"(\bCREATE\s+TRIGGER\s+(\w+)\s+(?:BEFORE|AFTER|INSTEAD\s+OF)\s+(?:INSERT|DELETE|UPDATE))"
                       R"((?:\s+OF\s+[\w\s,]+?)?\s+ON\s+(\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression serverTrigger(
        QStringLiteral(R"(\bCREATE\s+OR\s+ALTER\s+TRIGGER\s+dbo\.(\w+)\s+ON\s+dbo\.(\w+))"),
        QRegularExpression::CaseInsensitiveOption);

    QMap<QString, QString> embedded;
    const QDir schemas(EmbeddedDatabase::sourceFolder() + "/schema");
    for (const QString &file : schemas.entryList({"*.sql"}, QDir::Files))
        for (const auto &m : embeddedTrigger.globalMatch(codeOnly(readText(schemas.filePath(file)))))
            embedded.insert(m.captured(1), m.captured(2));
    QVERIFY(embedded.contains("trHouseRoomCleaned_LatestRemarks"));

    QMap<QString, QString> server;
    for (const auto &m : serverTrigger.globalMatch(codeOnly(serverScript())))
        server.insert(m.captured(1), m.captured(2));

    for (auto it = embedded.cbegin(); it != embedded.cend(); ++it) {
        if (embeddedOnly.contains(it.key()))
            continue;
        QVERIFY2(server.contains(it.key()), qPrintable(it.key() + " has no server copy"));
        QCOMPARE(server.value(it.key()).toLower(), it.value().toLower());
    }
    // And nothing on the server that the embedded database does not do.
    for (auto it = server.cbegin(); it != server.cend(); ++it)
        QVERIFY2(embedded.contains(it.key()), qPrintable(it.key() + " has no embedded copy"));
}

void TestServerScript::guardsAreConditionalWrites_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("write");
    // The write whose row count decides, and the refusal right after it.
    QTest::newRow("a room recorded once") << "sp_House_EndRoomForCleaning" << "tbHousekeeping"
                                          << R"(UPDATE\s+dbo\.tbHousekeeping\s+SET\s+ForCleaning\s*=\s*1\s+WHERE[^;]*\bForCleaning\s*=\s*0\s*;)";
    QTest::newRow("a housekeeper changed only while on file")
        << "Save_Housekeepers" << "tbhousekeepers" << R"(UPDATE\s+dbo\.tbhousekeepers\s+SET[^;]*WHERE\s+RecCount\s*=\s*@Number\s*;)";
    QTest::newRow("a housekeeper's number taken once")
        << "Save_Housekeepers" << "tbhousekeepers"
        << R"(INSERT\s+INTO\s+dbo\.tbhousekeepers[^;]*WHERE\s+NOT\s+EXISTS\s*\(SELECT\s+1\s+FROM\s+dbo\.tbhousekeepers\s+WITH\s+\(UPDLOCK,\s*HOLDLOCK\)\s+WHERE\s+RecCount\s*=\s*@Number\)\s*;)";
    QTest::newRow("a nurse request served once")
        << "sp_House_Update_Nurse_Logbook" << "tbNurseLogbook"
        << R"(UPDATE\s+Station\.dbo\.tbNurseLogbook\s+SET\s+RequestStatus\s*=\s*''[^;]*WHERE[^;]*\bRequestStatus\s*=\s*''\s*;)";
    QTest::newRow("a nurse request revoked once")
        << "sp_House_CancelNurseRequest" << "tbNurseLogbook"
        << R"(UPDATE\s+Station\.dbo\.tbNurseLogbook\s+SET\s+RequestStatus\s*=\s*''[^;]*WHERE[^;]*\bRequestStatus\s*=\s*''\s*;)";
    QTest::newRow("a discharge notice cleared once")
        << "sp_House_ClearPatientForDischarge" << "tbNurseDischargeNotice"
        << R"(UPDATE\s+Station\.dbo\.tbNurseDischargeNotice\s+SET\s+ClearDate[^;]*WHERE[^;]*\bClearDate\s+IS\s+NULL\s*;)";
    QTest::newRow("a charge revoked once")
        << "sp_House_UpdateCharging" << "tbHouseCharges"
        << R"(INSERT\s+INTO\s+dbo\.tbHouseCharges[^;]*\bSELECT\b[^;]*NOT\s+EXISTS\s*\(SELECT\s+1\s+FROM\s+dbo\.tbHouseChargeReversal\s+AS\s+r\s+WITH\s+\(UPDLOCK,\s*HOLDLOCK\)\s+WHERE\s+r\.ChargeID\s*=\s*x\.ChargeID\)\);)";
    QTest::newRow("a charge cancelled once")
        << "sp_House_RequestCancellation" << "tbHouseCharges"
        << R"(INSERT\s+INTO\s+dbo\.tbHouseCharges[^;]*\bSELECT\b[^;]*NOT\s+EXISTS\s*\(SELECT\s+1\s+FROM\s+dbo\.tbHouseChargeReversal\s+AS\s+r\s+WITH\s+\(UPDLOCK,\s*HOLDLOCK\)\s+WHERE\s+r\.ChargeID\s*=\s*x\.ChargeID\)\);)";
}

void TestServerScript::guardsAreConditionalWrites()
{
    QFETCH(QString, name);
    QFETCH(QString, table);
    QFETCH(QString, write);
    const QString code = codeOnly(serverProcedures().value(name));
    QVERIFY2(!code.isEmpty(), qPrintable(name));
    const QRegularExpression decides(write + R"(\s*IF\s+@@ROWCOUNT\s*=\s*[01]\b)", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = decides.match(code);
    QVERIFY2(found.hasMatch(), qPrintable(write));
    // No read of the guarded table decides before the write: a plain read holds no lock at
    // READ COMMITTED. A read that holds its rows to the end (UPDLOCK, HOLDLOCK) may refuse first.
    static const QRegularExpression readFirst(QStringLiteral(R"(\bIF\s+(NOT\s+)?EXISTS\s*\()"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString before = code.left(found.capturedStart());
    for (const auto &m : readFirst.globalMatch(before)) {
        const QString read = balanced(before, m.capturedEnd() - 1);
        if (read.contains(table, Qt::CaseInsensitive))
            QVERIFY2(read.contains(QStringLiteral("WITH (UPDLOCK, HOLDLOCK)")), qPrintable(read));
    }
}

void TestServerScript::proceduresRefuseWithTheEmbeddedTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("server");
    const QMap<QString, QString> procedures = serverProcedures();
    for (auto it = procedures.cbegin(); it != procedures.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
}

void TestServerScript::proceduresRefuseWithTheEmbeddedTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, server);
    const QString embedded = embeddedProcedure(name);
    const QString code = withoutComments(server);

    // The same refusals, with the same texts, so the screens show the same message.
    const QStringList texts = refusalTexts(embedded);
    QCOMPARE(code.count(QRegularExpression(QStringLiteral(R"(\bTHROW\s+50000\b)"))),
             codeOnly(embedded).count(QStringLiteral("hk_raise(")));
    for (const QString &piece : texts)
        QVERIFY2(code.contains("'" + QString(piece).replace("'", "''") + "'"), qPrintable(piece));

    const QString plain = codeOnly(server);
    QVERIFY2(plain.contains(QStringLiteral("SET NOCOUNT ON;")), "row counts would come before the rows");
    if (plain.contains(QStringLiteral("BEGIN TRANSACTION"))) {
        QVERIFY(plain.contains(QStringLiteral("COMMIT TRANSACTION;")));
        QVERIFY(plain.contains(QStringLiteral("ROLLBACK TRANSACTION;")));
    }
    // A check that decides whether a write may happen holds its rows until the write is done.
    static const QStringList locking{"sp_House_UpdateCharging", "sp_House_RequestCancellation", "Save_Housekeepers"};
    if (locking.contains(name))
        QVERIFY(plain.contains(QStringLiteral("WITH (UPDLOCK, HOLDLOCK)")));

    // Nothing of the embedded dialect is left in the server's text.
    static const QRegularExpression sqlite(
        QStringLiteral(R"(\|\||\b(ifnull|strftime|hk_raise|hk_day|printf|substr|instr|length|date|glob)\s*\()"
                       R"(|(?<![LR])\btrim\s*\(|\bexcluded\.|\bON CONFLICT\b|\bAS TEXT\b)"
                       R"(|\b(Housekeeping|Station|Billing|PATIENT_DATA|Build_File|Password)\.(?!dbo\.))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch leftover = sqlite.match(plain);
    QVERIFY2(!leftover.hasMatch(), qPrintable(leftover.captured(0)));
}

void TestServerScript::batchesAreWellFormed()
{
    const QStringList parts = batches(serverScript());
    QVERIFY(parts.size() > 1);
    // The options every procedure keeps from its creation come first, then the database.
    QCOMPARE(simplified(codeOnly(parts.at(0))),
             QStringLiteral("SET ANSI_NULLS ON; SET QUOTED_IDENTIFIER ON; SET ANSI_PADDING ON; SET ANSI_WARNINGS ON; "
                            "SET ARITHABORT ON; SET CONCAT_NULL_YIELDS_NULL ON; SET NUMERIC_ROUNDABORT OFF;"));
    // A session whose install was stopped by a refusal (SET NOEXEC ON) comes back to life.
    QString closing;
    for (const QString &part : parts)
        if (!codeOnly(part).trimmed().isEmpty())
            closing = codeOnly(part).trimmed();
    QCOMPARE(closing, QStringLiteral("SET NOEXEC OFF;"));
    QCOMPARE(codeOnly(parts.at(1)).trimmed(), QStringLiteral("USE Housekeeping;"));
    static const QRegularExpression create(QStringLiteral(R"(\bCREATE\s+OR\s+ALTER\s+PROCEDURE\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression word(QStringLiteral(R"(\b\w+\b)"));
    for (const QString &batch : parts) {
        const QString code = codeOnly(batch).trimmed();
        const QString shown = code.left(80);
        // A procedure is the whole of its batch.
        const qsizetype creates = code.count(create);
        QVERIFY2(creates <= 1, qPrintable(shown));
        if (creates == 1)
            QVERIFY2(code.startsWith(QStringLiteral("CREATE OR ALTER PROCEDURE dbo.")), qPrintable(shown));
        QCOMPARE(code.count(u'('), code.count(u')'));
        // Every BEGIN (but BEGIN TRANSACTION) and CASE has its END, in order.
        int depth = 0;
        QString previous;
        for (const auto &m : word.globalMatch(code)) {
            const QString w = m.captured(0).toUpper();
            if (previous == "BEGIN" && w != "TRANSACTION" && w != "TRAN")
                ++depth;
            if (w == "CASE")
                ++depth;
            if (w == "END")
                --depth;
            QVERIFY2(depth >= 0, qPrintable(shown));
            previous = w;
        }
        if (previous == "BEGIN")
            ++depth;
        QVERIFY2(depth == 0, qPrintable(shown));
    }
}

void TestServerScript::nothingIsCreatedBeforeThePreflightCheck()
{
    const QStringList parts = batches(serverScript());
    static const QRegularExpression changes(QStringLiteral(R"(\b(CREATE|ALTER|DROP|GRANT)\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression check(QStringLiteral(R"(\bCOL_LENGTH\s*\(\s*n\.TableName\s*,\s*n\.ColumnName\s*\)\s+IS\s+NULL)"),
                                          QRegularExpression::CaseInsensitiveOption);
    qsizetype preflight = -1;
    for (qsizetype i = 0; i < parts.size() && preflight < 0; ++i) {
        const QString code = codeOnly(parts.at(i));
        if (check.match(code).hasMatch())
            preflight = i;
        else
            QVERIFY2(!changes.match(code).hasMatch(), qPrintable(code.trimmed().left(80)));
    }
    QVERIFY2(preflight >= 0, "no batch checks the hospital's columns");
    const QString batch = withoutComments(parts.at(preflight));
    // One message, and no later batch runs even where sqlcmd goes on after an error.
    QVERIFY(simplified(batch).contains(QStringLiteral("IF @Missing <> N'' BEGIN RAISERROR(")));
    QVERIFY(simplified(batch).contains(QStringLiteral("SET NOEXEC ON; END;")));

    // Every hospital table a procedure names is checked, with the columns the program's
    // objects rely on most.
    const auto checked = [&](const QString &table, const QString &column) {
        return batch.contains(QStringLiteral("(N'%1', N'%2')").arg(table, column));
    };
    for (const auto &[table, column] : std::initializer_list<std::pair<QString, QString>>{
             {"Housekeeping.dbo.tbHouseCharges", "ChargeID"},
             {"Billing.dbo.tbBillDailyBill", "DailyBillID"},
             {"Housekeeping.dbo.tbHouseDefectiveRoom", "Kind"},
             {"Housekeeping.dbo.tbHouseDefectiveRoom", "IsOpen"},
             {"Housekeeping.dbo.tbHouseDefectiveRoom", "DateActivated"},
             {"Station.dbo.tbNurseLogbook", "RequestNum"},
             {"Housekeeping.dbo.tbhousekeepers", "RecCount"}})
        QVERIFY2(checked(table, column), qPrintable(table + "." + column));
    static const QRegularExpression named(
        QStringLiteral(R"(\b(?:(Billing|Station|PATIENT_DATA|Build_File|Password|Housekeeping)\.)?dbo\.(tb\w+))"));
    const QMap<QString, QString> procedures = serverProcedures();
    for (const QString &procedure : procedures) {
        for (const auto &m : named.globalMatch(codeOnly(procedure))) {
            if (ownTables.contains(m.captured(2)) || m.captured(2) == reversalTable)
                continue;
            const QString table = (m.captured(1).isEmpty() ? QStringLiteral("Housekeeping") : m.captured(1)) + ".dbo."
                                  + m.captured(2);
            QVERIFY2(batch.contains("(N'" + table + "', N'", Qt::CaseInsensitive), qPrintable(table));
        }
    }
    QVERIFY(batch.contains(QStringLiteral("OBJECT_ID(N'PATIENT_DATA.dbo.ReplaceCharsAsterisks') IS NULL")));
}

void TestServerScript::everyProcedureIsGrantedToTheProgramsRole()
{
    const QString code = simplified(codeOnly(serverScript()));
    QVERIFY(code.contains(QStringLiteral("IF DATABASE_PRINCIPAL_ID(N'') IS NULL CREATE ROLE housekeeping_app;")));
    static const QRegularExpression grant(QStringLiteral(R"(\bGRANT\s+EXECUTE\s+ON\s+dbo\.(\w+)\s+TO\s+housekeeping_app\s*;)"));
    QStringList granted;
    for (const auto &m : grant.globalMatch(code))
        granted << m.captured(1);
    granted.sort(Qt::CaseInsensitive);
    QStringList created = serverProcedures().keys();
    created.sort(Qt::CaseInsensitive);
    QCOMPARE(granted, created);
    // Granted once every procedure exists: the grants are the script's last batch but the one
    // that turns NOEXEC off again.
    const QStringList parts = batches(serverScript());
    QStringList filled;
    for (const QString &part : parts)
        if (!codeOnly(part).trimmed().isEmpty())
            filled << codeOnly(part);
    QVERIFY(filled.size() > 2);
    QCOMPARE(grant.globalMatch(filled.at(filled.size() - 2)).hasNext(), true);
}

void TestServerScript::everyEmbeddedUniqueIndexHasItsServerCopy()
{
    static const QRegularExpression embeddedIndex(
        QStringLiteral(R"(\bCREATE\s+UNIQUE\s+INDEX\s+(\w+)\s+ON\s+(\w+)\s*\(([^)]*)\)\s*(?:WHERE\s+([^;]+))?;)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression serverIndex(
        QStringLiteral(R"(\bCREATE\s+UNIQUE\s+(?:NONCLUSTERED\s+)?INDEX\s+(\w+)\s+ON\s+dbo\.(\w+)\s*\(([^)]*)\)\s*(?:WHERE\s+([^;]+))?;)"),
        QRegularExpression::CaseInsensitiveOption);
    struct Index
    {
        QString table, columns, filter;
    };
    const auto read = [](const QRegularExpressionMatch &m) {
        return Index{m.captured(2).toLower(), simplified(m.captured(3)).toLower(), simplified(m.captured(4)).toLower()};
    };
    QMap<QString, Index> embedded;
    const QDir schemas(EmbeddedDatabase::sourceFolder() + "/schema");
    for (const QString &file : schemas.entryList({"*.sql"}, QDir::Files))
        for (const auto &m : embeddedIndex.globalMatch(codeOnly(readText(schemas.filePath(file)))))
            embedded.insert(m.captured(1), read(m));
    QVERIFY(embedded.contains("uxHouseCharges_OneReversal"));
    QMap<QString, Index> server;
    for (const auto &m : serverIndex.globalMatch(withoutComments(serverScript())))
        server.insert(m.captured(1), read(m));
    // No filtered index on the server: every session that writes its table would need the
    // seven options of an index build, the hospital's own writers too.
    static const QRegularExpression filtered(QStringLiteral(R"(\bCREATE\s+(UNIQUE\s+)?(NONCLUSTERED\s+)?INDEX\b[^;]*\)\s*WHERE\b)"),
                                             QRegularExpression::CaseInsensitiveOption);
    QVERIFY(!filtered.match(codeOnly(serverScript())).hasMatch());
    // The one reversal per charge: the key of the table of reversals, which both reversing
    // procedures write after the reversal they posted, and which their guards read.
    QVERIFY(simplified(codeOnly(serverScript()))
                .contains(QStringLiteral("ChargeID int NOT NULL CONSTRAINT PK_tbHouseChargeReversal PRIMARY KEY")));
    for (const QString &name : {QStringLiteral("sp_House_UpdateCharging"), QStringLiteral("sp_House_RequestCancellation")})
        QVERIFY2(simplified(codeOnly(serverProcedures().value(name)))
                     .contains(QStringLiteral("INSERT INTO dbo.tbHouseChargeReversal (ChargeID, ReversalID) SELECT c.RefChargeID, "
                                              "c.ChargeID FROM dbo.tbHouseCharges AS c WHERE c.ChargeID = (SELECT ChargeID FROM @Line);")),
                 qPrintable(name));
    embedded.remove(QStringLiteral("uxHouseCharges_OneReversal"));
    for (auto it = embedded.cbegin(); it != embedded.cend(); ++it) {
        QVERIFY2(server.contains(it.key()), qPrintable(it.key() + " has no server copy"));
        const Index &copy = server.value(it.key());
        QCOMPARE(copy.table, it->table);
        QCOMPARE(copy.columns, it->columns);
        // A partial index is filtered alike on the server.
        QCOMPARE(copy.filter, it->filter);
    }
}

void TestServerScript::parametersAreConvertedNeverColumns()
{
    // A column converted in a condition cannot be searched by its index.
    static const QRegularExpression where(QStringLiteral(R"(\bWHERE\b)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression end(QStringLiteral(R"(;|\b(ORDER\s+BY|GROUP\s+BY|UNION|HAVING|SELECT)\b)"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression castColumn(QStringLiteral(R"(\b(TRY_)?CAST\s*\(\s*(?!@)[A-Za-z_][\w.]*\s+AS\b)"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QMap<QString, QString> procedures = serverProcedures();
    for (auto it = procedures.cbegin(); it != procedures.cend(); ++it) {
        const QString code = codeOnly(it.value());
        for (const auto &w : where.globalMatch(code)) {
            const QRegularExpressionMatch stop = end.match(code, w.capturedEnd());
            const QString condition = code.mid(w.capturedEnd(), (stop.hasMatch() ? stop.capturedStart() : code.size()) - w.capturedEnd());
            const QRegularExpressionMatch cast = castColumn.match(condition);
            QVERIFY2(!cast.hasMatch(), qPrintable(it.key() + ": " + cast.captured(0)));
        }
    }
}

void TestServerScript::writingProceduresRespectTheCallersTransaction_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    const QMap<QString, QString> procedures = serverProcedures();
    for (auto it = procedures.cbegin(); it != procedures.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key() << simplified(codeOnly(it.value()));
}

void TestServerScript::writingProceduresRespectTheCallersTransaction()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    const bool opens = code.contains(QStringLiteral("BEGIN TRANSACTION"));
    if (!writes(code)) {
        QVERIFY2(!opens, "a procedure that only reads opens a transaction");
        QVERIFY(!code.contains(QStringLiteral("ROLLBACK")));
        return;
    }
    // At entry: a transaction of its own only when the caller has none, a save point otherwise.
    // Its own runs with XACT_ABORT ON, so that an error the CATCH never sees (a column gone
    // missing) or a client's timeout rolls it back rather than leave it open on the connection.
    const QString savePoint = name.left(32);
    const QString entry = QStringLiteral("DECLARE @OwnTransaction bit = CASE WHEN @@TRANCOUNT = 0 THEN 1 ELSE 0 END; "
                                         "IF @OwnTransaction = 1 SET XACT_ABORT ON; BEGIN TRY "
                                         "IF @OwnTransaction = 1 BEGIN TRANSACTION; ELSE SAVE TRANSACTION %1; ")
                              .arg(savePoint);
    const qsizetype at = code.indexOf(entry);
    QVERIFY2(at >= 0, qPrintable(entry));
    // Every write comes after it, inside the TRY.
    QVERIFY(!writes(code.left(at)));
    const qsizetype catchAt = code.indexOf(QStringLiteral("END TRY BEGIN CATCH"));
    QVERIFY(catchAt > at);
    QVERIFY(!writes(code.mid(catchAt)));
    QVERIFY(code.mid(at, catchAt - at).endsWith(QStringLiteral("IF @OwnTransaction = 1 COMMIT TRANSACTION; ")));
    // On an error: the whole transaction only when it opened it, the save point when the
    // caller's can still commit; then the error goes on to the caller.
    QVERIFY(code.mid(catchAt).startsWith(QStringLiteral("END TRY BEGIN CATCH IF @OwnTransaction = 1 AND @@TRANCOUNT > 0 "
                                                        "ROLLBACK TRANSACTION; ELSE IF @OwnTransaction = 0 AND XACT_STATE() = 1 "
                                                        "ROLLBACK TRANSACTION %1; THROW; END CATCH;")
                                             .arg(savePoint)));
    QCOMPARE(code.count(QStringLiteral("ROLLBACK TRANSACTION;")), 1);
    QCOMPARE(code.count(QStringLiteral("COMMIT TRANSACTION")), 1);
    QCOMPARE(code.count(QStringLiteral("BEGIN TRANSACTION")), 1);
    // XACT_ABORT inside the caller's transaction would doom it at the first refusal.
    QCOMPARE(code.count(QStringLiteral("XACT_ABORT")), 1);
}

void TestServerScript::listsOfTextKeepTheirCharacters()
{
    // FOR XML PATH('') alone turns &, < and > into entities; TYPE and .value() give the text.
    const QString code = simplified(withoutComments(serverScript()));
    const qsizetype lists = code.count(QStringLiteral("FOR XML PATH("));
    QVERIFY(lists > 0);
    QCOMPARE(code.count(QStringLiteral("FOR XML PATH(''), TYPE).value('.', 'nvarchar(max)')")), lists);
}

void TestServerScript::reversalsAreDerivedFromTheirCharge_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::newRow("revocation") << "sp_House_UpdateCharging" << "R";
    QTest::newRow("cancellation") << "sp_House_RequestCancellation" << "X";
}

void TestServerScript::reversalsAreDerivedFromTheirCharge()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    const QString code = simplified(withoutComments(serverProcedures().value(name)));
    QVERIFY(!code.isEmpty());
    // The reversal posts the charge's own quantity and amount, negated, and names it.
    static const QRegularExpression reversal(
        QStringLiteral(R"(INSERT INTO dbo\.tbHouseCharges \([^)]*\) OUTPUT INSERTED\.ChargeID INTO @Line \(ChargeID\) )"
                       R"(SELECT c\.CSNumber, c\.IDNum, [^;]*?c\.ItemID, -c\.Quantity, -c\.Amount, GETDATE\(\), LTRIM\(RTRIM\(@UserID\)\), '(\w)', c\.ChargeID )"
                       R"(FROM dbo\.tbHouseCharges AS c WHERE c\.ChargeID = \(SELECT MIN\(x\.ChargeID\))"));
    const QRegularExpressionMatch m = reversal.match(code);
    QVERIFY(m.hasMatch());
    QCOMPARE(m.captured(1), type);
    // An amount it cannot read is refused before anything is written, never taken as 0.
    const QString refusal = QStringLiteral("IF TRY_CONVERT(decimal(38,10), LTRIM(RTRIM(@Amount))) IS NULL THROW 50000, "
                                           "N'The amount of a charge must be a number.', 1;");
    const qsizetype refused = code.indexOf(refusal);
    QVERIFY(refused >= 0);
    QVERIFY(refused < code.indexOf(QStringLiteral("BEGIN TRY")));
}

void TestServerScript::refusalsReadAsOnTheEmbeddedDatabase_data()
{
    QTest::addColumn<QString>("driverText");
    QTest::addColumn<QString>("shown");
    QTest::newRow("FreeTDS") << "[FreeTDS][SQL Server]This item is already revoked."
                             << "This item is already revoked.";
    QTest::newRow("Microsoft's driver")
        << "[Microsoft][ODBC Driver 17 for SQL Server][SQL Server]This patient was already cleared for discharge."
        << "This patient was already cleared for discharge.";
    QTest::newRow("driver manager") << "[unixODBC][Driver Manager]Data source name not found"
                                    << "Data source name not found";
    QTest::newRow("two messages")
        << "[FreeTDS][SQL Server]Invalid object name 'x'. [FreeTDS][SQL Server]Statement(s) could not be prepared."
        << "Invalid object name 'x'. Statement(s) could not be prepared.";
    QTest::newRow("brackets in the text") << "[FreeTDS][SQL Server]Item [EB01] of slip [C00001Z] is not charged."
                                          << "Item [EB01] of slip [C00001Z] is not charged.";
    QTest::newRow("no tags") << "no such table: tbNote" << "no such table: tbNote";
    QTest::newRow("one bracket word") << "[x] is not a code" << "[x] is not a code";
}

void TestServerScript::refusalsReadAsOnTheEmbeddedDatabase()
{
    QFETCH(QString, driverText);
    QFETCH(QString, shown);
    QCOMPARE(hk::db::SqlServerText::withoutDriverTags(driverText), shown);
}

// Negative lines posted before the charge model are revocations nobody linked: the install
// pairs each with the charge it reversed, or is refused naming them, before the table of
// reversals exists; the first batch's check and the pairing pair alike.
void TestServerScript::earlierReversalsArePairedBeforeInstalling()
{
    const QStringList parts = batches(serverScript());
    const QString partition = QStringLiteral(
        "ROW_NUMBER() OVER (PARTITION BY c.CSNumber, c.IDNum, c.ItemID, c.Quantity, CONVERT(decimal(19,2), c.Amount) "
        "ORDER BY c.ChargeID) AS Place");
    const QString pairs = QStringLiteral("p.CSNumber = n.CSNumber AND p.IDNum = n.IDNum AND p.ItemID = n.ItemID "
                                         "AND p.Quantity = -n.Quantity AND p.Amount = -n.Amount AND p.Place = n.Place");
    qsizetype check = -1;
    qsizetype pairing = -1;
    qsizetype table = -1;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString code = simplified(withoutComments(parts.at(i)));
        if (code.contains(QStringLiteral("COL_LENGTH(n.TableName, n.ColumnName) IS NULL")))
            check = i;
        if (code.startsWith(QStringLiteral("WITH reversal AS (")))
            pairing = i;
        if (code.contains(QStringLiteral("CREATE TABLE dbo.tbHouseChargeReversal")))
            table = i;
    }
    QVERIFY(check >= 0 && pairing > check && table > pairing);

    // The check: one dry run of the pairing, the rows that pair with nothing named.
    const QString dry = simplified(withoutComments(parts.at(check)));
    QCOMPARE(dry.count(partition), 2);
    QVERIFY(dry.contains(pairs));
    QVERIFY(dry.contains(QStringLiteral("ELSE IF ISNULL(@Unpaired, N'') <> N'' BEGIN RAISERROR(N'The housekeeping objects were "
                                        "not installed: these negative lines of Housekeeping..tbHouseCharges (ChargeID)")));
    QVERIFY(dry.contains(QStringLiteral("%s. Correct them, or name the charge each reverses (RefChargeID), then run the script "
                                        "again.', 16, 1, @Unpaired); SET NOEXEC ON; END;")));

    // The pairing: marks and links, then refuses what was posted meanwhile.
    const QString apply = simplified(withoutComments(parts.at(pairing)));
    QCOMPARE(apply.count(partition), 2);
    QVERIFY(apply.contains(QStringLiteral("WHERE c.Quantity < 0 AND c.RefChargeID IS NULL")));
    QVERIFY(apply.contains(QStringLiteral("WHERE c.Quantity > 0 AND NOT EXISTS (SELECT 1 FROM dbo.tbHouseCharges AS r WHERE "
                                          "r.RefChargeID = c.ChargeID)")));
    QVERIFY(apply.contains(QStringLiteral("UPDATE l SET ChargeType = 'R', RefChargeID = p.ChargeID FROM dbo.tbHouseCharges AS l "
                                          "JOIN reversal AS n ON n.ChargeID = l.ChargeID JOIN charge AS p ON ")
                           + pairs + ";"));
    QVERIFY(apply.contains(QStringLiteral("IF EXISTS (SELECT 1 FROM dbo.tbHouseCharges WHERE Quantity < 0 AND RefChargeID IS NULL) "
                                          "BEGIN RAISERROR(")));
    QVERIFY(apply.endsWith(QStringLiteral("SET NOEXEC ON; END;")));
    // The table of reversals gets every link, the earlier ones included.
    QVERIFY(simplified(withoutComments(parts.at(table + 1)))
                .contains(QStringLiteral("INSERT INTO dbo.tbHouseChargeReversal (ChargeID, ReversalID) SELECT c.RefChargeID, "
                                         "MIN(c.ChargeID) FROM dbo.tbHouseCharges AS c WHERE c.RefChargeID IS NOT NULL")));
}

// A guard's read of a slip's lines holds its range to the end; an index on the columns it
// seeks keeps that range to the slip's lines of the admission and item, on both back ends.
void TestServerScript::guardsHaveTheIndexesOfTheirRanges()
{
    static const QRegularExpression index(QStringLiteral(R"(\bCREATE\s+INDEX\s+(?:\w+\.)?ixHouseCharges_Slip\s+ON\s+(?:dbo\.)?tbHouseCharges\s*\(([^)]*)\))"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString embedded = codeOnly(readText(EmbeddedDatabase::sourceFolder() + "/schema/Housekeeping.sql"));
    const QRegularExpressionMatch here = index.match(embedded);
    QVERIFY(here.hasMatch());
    const QRegularExpressionMatch there = index.match(codeOnly(serverScript()));
    QVERIFY(there.hasMatch());
    QCOMPARE(simplified(there.captured(1)), simplified(here.captured(1)));
    QCOMPARE(simplified(there.captured(1)), QStringLiteral("CSNumber, IDNum, ItemID"));
    // The guards seek on exactly those columns.
    for (const QString &name : {QStringLiteral("sp_House_UpdateCharging"), QStringLiteral("sp_House_RequestCancellation")})
        QVERIFY2(simplified(codeOnly(serverProcedures().value(name)))
                     .contains(QStringLiteral("WHERE x.CSNumber = @Slip AND x.IDNum = @Admission AND x.ItemID = @Item")),
                 qPrintable(name));
}

// Older workstations during a rollout call the replaced procedures as they always did.
void TestServerScript::olderWorkstationsKeepTheirContract()
{
    // The housekeeper of five values: changed, or added under its number when nobody has it,
    // the update holding the number's range until the insert.
    const QString housekeepers = simplified(codeOnly(serverProcedures().value("Save_Housekeepers")));
    QVERIFY(housekeepers.contains(QStringLiteral(
        "IF @IsNew IS NULL AND @Number > 0 BEGIN UPDATE dbo.tbhousekeepers WITH (HOLDLOCK) SET LastName = @Last, "
        "MiddleName = @Middle, FirstName = @First, Status = @Active WHERE RecCount = @Number; IF @@ROWCOUNT = 0 INSERT INTO "
        "dbo.tbhousekeepers (RecCount, LastName, MiddleName, FirstName, Status) VALUES (@Number, @Last, @Middle, @First, "
        "@Active); END ELSE IF @IsNew IS NOT NULL AND LTRIM(RTRIM(@IsNew)) <> '' BEGIN UPDATE dbo.tbhousekeepers SET")));
    // The charge moves the counter on when it posts under the counter's number, only while
    // the counter still holds it.
    const QString charge = simplified(codeOnly(serverProcedures().value("sp_House_UpdateCharging")));
    QVERIFY(charge.contains(QStringLiteral(
        "IF @Qty > 0 AND @Counter IS NOT NULL BEGIN UPDATE dbo.tbHouseChargeSlip SET ChargeSlip = ChargeSlip + 1 WHERE "
        "ChargeSlip = @Counter; INSERT INTO dbo.tbHouseChargeSlip (ChargeSlip) SELECT 2 WHERE @Counter = 1 AND NOT EXISTS "
        "(SELECT 1 FROM dbo.tbHouseChargeSlip WITH (UPDLOCK, HOLDLOCK)); END;")));
    // The number a slip shows: 'C', at least five digits without a zero added in front, 'Z'.
    QVERIFY(charge.contains(QStringLiteral(
        "DECLARE @Counter int = CASE WHEN LEN(@Slip) >= 7 AND @Slip LIKE '' AND SUBSTRING(@Slip, 2, LEN(@Slip) - 2) NOT LIKE '' "
        "AND (LEN(@Slip) = 7 OR SUBSTRING(@Slip, 2, 1) <> '') THEN TRY_CONVERT(int, SUBSTRING(@Slip, 2, LEN(@Slip) - 2)) END;")));
}

// A column that a procedure names but the hospital lacks would stop a CREATE PROCEDURE halfway
// through the install: every column a procedure names, through a table's alias, in an update's
// SET and WHERE or in an insert's list, is among the first batch's checks (or the script adds
// it itself). An alias that also names a common table expression of the procedure is left out.
void TestServerScript::preflightChecksEveryColumnTheProceduresUse()
{
    QString preflight;
    for (const QString &batch : batches(serverScript()))
        if (codeOnly(batch).contains(QStringLiteral("COL_LENGTH(n.TableName, n.ColumnName) IS NULL")))
            preflight = batch;
    QVERIFY(!preflight.isEmpty());
    static const QRegularExpression pair(QStringLiteral(R"(\(N'([\w.]+)', N'(\w+)'\))"));
    QSet<QString> checked;
    for (const auto &m : pair.globalMatch(preflight))
        checked << (m.captured(1) + "." + m.captured(2)).toLower();
    // What the script adds to the hospital's tables itself.
    static const QRegularExpression addedColumn(QStringLiteral(R"(COL_LENGTH\(N'dbo\.(\w+)', N'(\w+)'\) IS NULL\s+ALTER TABLE)"));
    for (const auto &m : addedColumn.globalMatch(serverScript()))
        checked << ("Housekeeping.dbo." + m.captured(1) + "." + m.captured(2)).toLower();

    static const QStringList keywords{"WHERE", "JOIN", "ON", "SET", "LEFT", "RIGHT", "INNER", "OUTER", "CROSS", "GROUP", "ORDER",
                                      "UNION", "WITH", "OUTPUT", "VALUES", "SELECT", "AND", "OR", "AS", "FROM", "WHEN", "THEN"};
    static const QRegularExpression table(
        QStringLiteral(R"(\b(?:FROM|JOIN|UPDATE|INTO|MERGE)\s+(?:(\w+)\.)?dbo\.(\w+)(?:\s+WITH\s*\([^)]*\))?(?:\s+(?:AS\s+)?(\w+))?)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression source(QStringLiteral(R"(\b(?:FROM|JOIN)\s+(\w+)\s+(?:AS\s+)?(\w+))"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reference(QStringLiteral(R"((?<![\w@.])(\w+)\.(\w+)\b(?!\.))"));
    static const QRegularExpression update(QStringLiteral(R"(\bUPDATE\s+(?:(\w+)\.)?dbo\.(\w+)\s+SET\b([^;]*))"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression assigned(QStringLiteral(R"((?<![\w@.])([A-Za-z_]\w*)\s*=)"));
    static const QRegularExpression insert(QStringLiteral(R"(\bINSERT\s+INTO\s+(?:(\w+)\.)?dbo\.(\w+)\s*\(([^)]*)\))"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto qualified = [](const QString &database, const QString &name) {
        return (database.isEmpty() ? QStringLiteral("Housekeeping") : database) + ".dbo." + name;
    };
    const auto ours = [](const QString &name) { return ownTables.contains(name) || name == reversalTable; };

    QStringList unchecked;
    const QMap<QString, QString> procedures = serverProcedures();
    for (auto it = procedures.cbegin(); it != procedures.cend(); ++it) {
        const QString code = codeOnly(it.value());
        QMap<QString, QStringList> aliases;
        for (const auto &m : table.globalMatch(code)) {
            const QString alias = m.captured(3);
            if (!alias.isEmpty() && !keywords.contains(alias.toUpper()) && !ours(m.captured(2)))
                aliases[alias.toLower()] << qualified(m.captured(1), m.captured(2)).toLower();
        }
        QSet<QString> sharedWithExpressions;
        for (const auto &m : source.globalMatch(code))
            if (m.captured(1).compare("dbo", Qt::CaseInsensitive) != 0 && !keywords.contains(m.captured(2).toUpper()))
                sharedWithExpressions << m.captured(2).toLower();
        const auto require = [&](const QStringList &tables, const QString &column) {
            for (const QString &t : tables)
                if (checked.contains(t + "." + column.toLower()))
                    return;
            unchecked << it.key() + ": " + tables.join('|') + "." + column;
        };
        for (const auto &m : reference.globalMatch(code)) {
            const QString alias = m.captured(1).toLower();
            if (aliases.contains(alias) && !sharedWithExpressions.contains(alias))
                require(aliases.value(alias), m.captured(2));
        }
        for (const auto &m : update.globalMatch(code)) {
            if (ours(m.captured(2)))
                continue;
            for (const auto &a : assigned.globalMatch(m.captured(3)))
                if (!keywords.contains(a.captured(1).toUpper()))
                    require({qualified(m.captured(1), m.captured(2)).toLower()}, a.captured(1));
        }
        for (const auto &m : insert.globalMatch(code)) {
            if (ours(m.captured(2)))
                continue;
            for (const QString &column : m.captured(3).split(u','))
                require({qualified(m.captured(1), m.captured(2)).toLower()}, column.trimmed());
        }
    }
    unchecked.removeDuplicates();
    QVERIFY2(unchecked.isEmpty(), qPrintable(unchecked.join('\n')));
}

// The end of a period is stamped on that period alone, found by its key, not on every row of
// its room; a closing ends the room's open period on the server as the embedded copy does.
void TestServerScript::periodTriggersWorkOnOnePeriod()
{
    const QString code = simplified(codeOnly(serverScript()));
    QVERIFY(code.contains(QStringLiteral(
        "JOIN inserted AS i ON i.RoomID = d.RoomID AND EXISTS (SELECT i.Kind, i.DateUpdated INTERSECT SELECT d.Kind, d.DateUpdated)")));
    QVERIFY(!code.contains(QStringLiteral("JOIN deleted AS o ON o.RoomID = i.RoomID WHERE ISNULL(CONVERT(int, i.IsOpen)")));
    for (const QString &trigger : {QStringLiteral("trHousekeeping_ClosingEndsPeriod ON dbo.tbHousekeeping AFTER UPDATE"),
                                   QStringLiteral("trHousekeeping_ClosingEndsPeriodInsert ON dbo.tbHousekeeping AFTER INSERT")}) {
        const qsizetype at = code.indexOf("CREATE OR ALTER TRIGGER dbo." + trigger);
        QVERIFY2(at >= 0, qPrintable(trigger));
        QVERIFY(code.mid(at, 600).contains(QStringLiteral("UPDATE d SET IsOpen = 0 FROM dbo.tbHouseDefectiveRoom AS d")));
    }
}

// A date that arrives as text and cannot be read gives no date rather than error 241, which
// would end the call; GETDATE() and the script's own literals are the only plain conversions.
void TestServerScript::datesAreConvertedWithoutRaising()
{
    static const QRegularExpression plain(
        QStringLiteral(R"((?<!TRY_)\bCONVERT\s*\(\s*(?:date|datetime|smalldatetime)\s*,\s*+(?!GETDATE\(\)|'')([^,)]*))"),
        QRegularExpression::CaseInsensitiveOption);
    const QMap<QString, QString> procedures = serverProcedures();
    for (auto it = procedures.cbegin(); it != procedures.cend(); ++it) {
        const QRegularExpressionMatch m = plain.match(codeOnly(it.value()));
        QVERIFY2(!m.hasMatch(), qPrintable(it.key() + ": " + m.captured(0)));
    }
}

// A middle name that is Null leaves the rest of a name; a length computed from two positions
// never goes below 0; a procedure names its own database's tables without the database, so
// that a copy of Housekeeping made for tests reads its own rows.
void TestServerScript::namesAndLengthsNeverFail()
{
    static const QRegularExpression bareMiddle(QStringLiteral(R"(\+\s*(?!ISNULL)\w+\.MiddleName\b)"));
    static const QRegularExpression negativeLength(QStringLiteral(R"(\bCHARINDEX\s*\([^()]*\)\s*-\s*CHARINDEX\b)"),
                                                   QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ownDatabase(QStringLiteral(R"(\bHousekeeping\.dbo\.)"), QRegularExpression::CaseInsensitiveOption);
    const QMap<QString, QString> procedures = serverProcedures();
    for (auto it = procedures.cbegin(); it != procedures.cend(); ++it) {
        const QString code = codeOnly(it.value());
        QVERIFY2(!bareMiddle.match(code).hasMatch(), qPrintable(it.key() + ": " + bareMiddle.match(code).captured(0)));
        QVERIFY2(!negativeLength.match(code).hasMatch(), qPrintable(it.key()));
        if (it.key() != QLatin1String("sp_House_RoomBoard"))
            QVERIFY2(!ownDatabase.match(code).hasMatch(), qPrintable(it.key()));
    }
}

// The workstations' login writes no table and reads no access code: the role gets EXECUTE and
// SELECT (on the access codes' table, the named columns only), in any database, in the script's
// own statements and in those it builds; the procedures write by a certificate's rights, made
// after the last procedure is created, its private key then removed, never by TRUSTWORTHY or
// ownership chaining across databases.
void TestServerScript::workstationsLoginOnlyRunsSignedProcedures()
{
    const QString code = simplified(withoutComments(serverScript()));
    static const QRegularExpression grant(QStringLiteral(R"(\bGRANT\s+([\w\s,]+?)\s+ON\s+([\w.:]+)\s*(\([^)]*\))?\s+TO\s+housekeeping_app\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    int grants = 0;
    for (const auto &m : grant.globalMatch(code)) {
        ++grants;
        for (const QString &right : m.captured(1).split(QLatin1Char(','))) {
            const QString r = right.trimmed().toUpper();
            QVERIFY2(r == QLatin1String("EXECUTE") || r == QLatin1String("SELECT"), qPrintable(m.captured(0)));
        }
        if (m.captured(2).contains(QStringLiteral("tbPasswordMain"), Qt::CaseInsensitive)) {
            QVERIFY2(!m.captured(3).isEmpty(), "the access codes' table is granted whole");
            QVERIFY2(!m.captured(3).contains(QStringLiteral("Password"), Qt::CaseInsensitive), qPrintable(m.captured(0)));
        }
    }
    QVERIFY(grants > 40);
    static const QRegularExpression escalation(QStringLiteral(R"(\b(TRUSTWORTHY|DB_CHAINING|EXECUTE\s+AS|sp_addrolemember|ALTER\s+ROLE)\b)"),
                                               QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(!escalation.match(code).hasMatch(), qPrintable(escalation.match(code).captured(0)));
    // Signed after the last CREATE OR ALTER (which drops a signature), then no more signing.
    const qsizetype lastCreate = code.lastIndexOf(QStringLiteral("CREATE OR ALTER PROCEDURE"));
    const qsizetype sign = code.indexOf(QStringLiteral("ADD SIGNATURE TO dbo.' + QUOTENAME(p.Name) + N' BY CERTIFICATE housekeeping_signer"));
    const qsizetype removeKey = code.indexOf(QStringLiteral("ALTER CERTIFICATE housekeeping_signer REMOVE PRIVATE KEY;"));
    QVERIFY(lastCreate >= 0 && sign > lastCreate);
    QVERIFY(removeKey > sign);
    QCOMPARE(code.count(QStringLiteral("ADD SIGNATURE")), 1);
    // The signer is a user made from the certificate in each of the other five databases.
    for (const char *database : {"Billing", "Station", "PATIENT_DATA", "Build_File", "Password"})
        QVERIFY2(code.contains(QStringLiteral("(N'%1', N'").arg(QLatin1String(database))), database);
    QVERIFY(code.contains(QStringLiteral("CREATE USER housekeeping_signer FROM CERTIFICATE housekeeping_signer;")));
}

// Every procedure the program calls is signed where it lives: the script's own each with its
// embedded twin, the hospital's own listed by name for signing; none is missed.
void TestServerScript::everyProcedureTheProgramCallsIsSignedWithItsTwin()
{
    static const QRegularExpression call(QStringLiteral(R"(^(?:exec\s+)?(\w+)\.\.(\w+))"), QRegularExpression::CaseInsensitiveOption);
    QSet<QString> called;
    const QDir folder(QStringLiteral(HK_STATEMENTS_DIR));
    for (const QString &file : folder.entryList({"*.tsv"}, QDir::Files)) {
        const QStringList lines = readText(folder.filePath(file)).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            const QRegularExpressionMatch m = call.match(line.section(QLatin1Char('\t'), 1, 1).trimmed());
            if (!line.startsWith(QLatin1Char('#')) && m.hasMatch()
                && m.captured(1).compare(QStringLiteral("Housekeeping"), Qt::CaseInsensitive) == 0)
                called << m.captured(2).toLower();
        }
    }
    QVERIFY(called.size() > 50);
    // The names the signing batch lists.
    const QString code = withoutComments(serverScript());
    const qsizetype from = code.indexOf(QStringLiteral("DECLARE @Procedures TABLE"));
    const qsizetype to = code.indexOf(QStringLiteral("DECLARE @Key"), from);
    QVERIFY(from >= 0 && to > from);
    static const QRegularExpression listed(QStringLiteral(R"(\(N'(\w+)'\))"));
    QSet<QString> signedNames;
    for (const auto &m : listed.globalMatch(code.mid(from, to - from)))
        signedNames << m.captured(1).toLower();
    QSet<QString> twins;
    const QDir embedded(EmbeddedDatabase::sourceFolder() + "/procedures/Housekeeping");
    for (const QString &file : embedded.entryList({"*.sql"}, QDir::Files))
        twins << file.chopped(4).toLower();
    for (const QString &name : serverProcedures().keys()) {
        QVERIFY2(signedNames.contains(name.toLower()), qPrintable(name + " is not signed"));
        QVERIFY2(twins.contains(name.toLower()), qPrintable(name + " has no embedded twin"));
    }
    for (const QString &name : std::as_const(called)) {
        QVERIFY2(signedNames.contains(name), qPrintable(name + " is called but not signed"));
        QVERIFY2(twins.contains(name), qPrintable(name + " has no embedded twin"));
    }
}
