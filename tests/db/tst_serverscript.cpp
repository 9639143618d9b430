#include "tst_serverscript.h"

#include "db/EmbeddedDatabase.h"
#include "db/SqlServerText.h"

#include <QDir>
#include <QFile>
#include <QMap>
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
                     "sp_House_RoomBoard", "sp_House_EndRoomForCleaning"};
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
    QTest::addColumn<QString>("write");
    // The write whose row count decides, and the refusal right after it.
    QTest::newRow("a room recorded once") << "sp_House_EndRoomForCleaning"
                                          << R"(UPDATE\s+dbo\.tbHousekeeping\s+SET\s+ForCleaning\s*=\s*1\s+WHERE[^;]*\bForCleaning\s*=\s*0\s*;)";
    QTest::newRow("a housekeeper changed only while on file")
        << "Save_Housekeepers" << R"(UPDATE\s+dbo\.tbhousekeepers\s+SET[^;]*WHERE\s+RecCount\s*=\s*@Number\s*;)";
    QTest::newRow("a housekeeper's number taken once")
        << "Save_Housekeepers"
        << R"(INSERT\s+INTO\s+dbo\.tbhousekeepers[^;]*WHERE\s+NOT\s+EXISTS\s*\(SELECT\s+1\s+FROM\s+dbo\.tbhousekeepers\s+WITH\s+\(UPDLOCK,\s*HOLDLOCK\)\s+WHERE\s+RecCount\s*=\s*@Number\)\s*;)";
}

void TestServerScript::guardsAreConditionalWrites()
{
    QFETCH(QString, name);
    QFETCH(QString, write);
    const QString code = codeOnly(serverProcedures().value(name));
    QVERIFY2(!code.isEmpty(), qPrintable(name));
    const QRegularExpression decides(write + R"(\s*IF\s+@@ROWCOUNT\s*=\s*[01]\b)", QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(decides.match(code).hasMatch(), qPrintable(write));
    // No read decides before the write: a plain read holds no lock at READ COMMITTED.
    static const QRegularExpression readFirst(QStringLiteral(R"(\bIF\s+(NOT\s+)?EXISTS\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    QVERIFY(!readFirst.match(code).hasMatch());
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
        QVERIFY(plain.contains(QStringLiteral("SET XACT_ABORT ON;")));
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
    QCOMPARE(codeOnly(parts.first()).trimmed(), QStringLiteral("USE Housekeeping;"));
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
