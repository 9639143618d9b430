/*
 * Tests rules that the database and the stores enforce together: a room save from a stale state,
 * check-list numbering between two workstations, the older four-value check-list call, a
 * housekeeper's name, the rights catalogue and the refusal a missing right gives. Each test opens
 * its own TestDatabase, and secondWorkstation opens another connection on the same data folder, so
 * that a change from another workstation can fall between reading and saving. activateClosed runs
 * the closed-room update inside core::save in a fixed order: claim the room from the state shown,
 * read the stored state, activate, then log the change from that earlier state.
 */
#include "tst_rules.h"

#include "AskerDouble.h"

#include "core/CheckListStore.h"
#include "core/HousekeeperStore.h"
#include "core/Rights.h"
#include "core/RoomStates.h"
#include "core/SaveOrder.h"
#include "db/Connection.h"
#include "db/EmbeddedDatabase.h"
#include "support/TestDatabase.h"

#include <QSet>
#include <QTest>

#include <memory>

using namespace hk;

namespace {

// One room, 101, with status C, and a housekeeping record for it marked closed, remarked Painted,
// with housekeeper SANTOS.
const QStringList oneRoom{
    "INSERT INTO Build_File.tbCoRoomClass (RoomClassID, RoomClass) VALUES ('A', 'Class A')",
    "INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES ('S1', 'Station 1')",
    "INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, RoomClassID) VALUES ('TST', 'Test', 'A')",
    "INSERT INTO Build_File.tbCoRoom (RoomID, Description, StationID, AccomodationID, NoOfBeds, Status) "
    "VALUES ('101', 'Room 101', 'S1', 'TST', 1, 'C')",
    "INSERT INTO Housekeeping.tbHousekeeping (RoomID, Closed, Remarks, Housekeeper) VALUES ('101', 1, 'Painted', 'SANTOS')",
};

// A second workstation on the same data folder.
std::unique_ptr<db::Connection> secondWorkstation(test::TestDatabase &database)
{
    // The new connection opens the same database folder as the test's own, so what it writes is
    // seen by the first.
    return std::make_unique<db::Connection>(std::make_unique<db::EmbeddedDatabase>(database.folder()));
}

core::SaveResult activateClosed(db::Connection &connection, const QString &shown)
{
    test::AskerDouble asker;
    const core::RoomStates states(connection, {QStringLiteral("HK001")});
    return core::save(asker, connection, {}, [&](db::Connection &) -> core::Verdict {
        // claim is given the state the screen showed; when the room was changed meanwhile, the
        // save is refused with the "changed at another workstation" text and neither the room nor
        // the log is written, as the test below expects.
        states.claim(QStringLiteral("101"), shown);
        // The stored state is read before the activation so the log entry records what the room
        // was before it.
        const QString before = states.storedState(QStringLiteral("101"));
        states.activateClosed(QStringLiteral("101"), QStringLiteral("Painted"), QStringLiteral("SANTOS"));
        states.logChange(QStringLiteral("101"), before);
        return std::nullopt;
    });
}

} // namespace

// The closed-room update shows a closed room; meanwhile another workstation marks it defective
// (or leaves it closed). Its ACTIVATE may open the room only in the first case.
void TestRules::roomSaveFromAStaleStateRefused_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("stateAfter");
    // Nobody else touched the room, so ACTIVATE turns it from C to A.
    QTest::newRow("nobody else") << "" << true << "A";
    QTest::newRow("marked defective meanwhile") << "D" << false << "D";
    QTest::newRow("put on hold meanwhile") << "H" << false << "H";
}

void TestRules::roomSaveFromAStaleStateRefused()
{
    QFETCH(QString, meanwhile);
    QFETCH(bool, saved);
    QFETCH(QString, stateAfter);
    test::TestDatabase database;
    database.seed(oneRoom);
    // The shown state is read before the other workstation changes the room, as a screen would
    // have shown it.
    const QString shown = core::RoomStates(database.connection(), {"HK001"}).storedState("101");
    QCOMPARE(shown, QStringLiteral("C"));
    if (!meanwhile.isEmpty()) {
        auto other = secondWorkstation(database);
        other->execute(db::Sql("UPDATE Build_File..tbCoRoom SET Status = {} WHERE RoomID = '101'", {meanwhile}));
    }
    // Counting log rows first shows whether the save added one.
    const QString logsBefore = database.scalar("SELECT count(*) FROM Housekeeping.tbHouseKeepingLog").toString();
    const core::SaveResult result = activateClosed(database.connection(), shown);
    QCOMPARE(result.saved(), saved);
    if (!saved)
        QCOMPARE(result.refusal.text, QStringLiteral("Room Number 101 was changed at another workstation since it was "
                                                     "shown here. Nothing was saved."));
    QCOMPARE(database.scalar("SELECT Status FROM Build_File.tbCoRoom WHERE RoomID = '101'").toString(), stateAfter);
    // Refused, the save left no cleaning and no log entry behind.
    QCOMPARE(database.scalar("SELECT count(*) FROM Housekeeping.tbHouseKeepingLog").toString() != logsBefore, saved);
}

void TestRules::newChecklistItemsNeverOverwrite()
{
    test::TestDatabase database;
    auto other = secondWorkstation(database);
    const core::CheckListStore mine(database.connection());
    const core::CheckListStore theirs(*other);
    // Both supervisors open a new item and are shown the same number.
    const QString code = mine.nextCode();
    // Both stores hand out the same next code while neither has saved.
    QCOMPARE(theirs.nextCode(), code);
    QVERIFY(!theirs.save({code, "Check blinds", "BedRoom", true, true}));
    // The second save of a new item with that code does not overwrite the first: both descriptions
    // remain in ItemID order, with BedRoom stored as section 1 and CR as section 2.
    QVERIFY(!mine.save({code, "Check curtains", "CR", true, true}));
    QCOMPARE(database.scalar("SELECT group_concat(Description || ':' || Section, '|') FROM "
                             "(SELECT * FROM Housekeeping.tbHouse_BuildCheckList ORDER BY ItemID)")
                 .toString(),
             QStringLiteral("Check blinds:1|Check curtains:2"));
    // An edit still changes the item it names.
    QVERIFY(!mine.save({code, "Check the blinds", "BedRoom", false, false}));
    // The item the code names got the new description, and with the last two flags false its
    // status became I.
    QCOMPARE(database.scalar("SELECT Description || Status FROM Housekeeping.tbHouse_BuildCheckList WHERE ItemID = " + code)
                 .toString(),
             QStringLiteral("Check the blindsI"));
    // A description of blanks only is refused.
    const core::Verdict refused = mine.save({code, "  ", "BedRoom", true, true});
    QVERIFY(refused);
    QCOMPARE(refused->text, QStringLiteral("Inclomplete Data Entry."));
}

void TestRules::olderWorkstationsChecklistCallStillSaves()
{
    test::TestDatabase database;
    // The four-value call adds a new code and changes an existing one, as it always did.
    database.connection().execute(
        db::Sql("HouseKeeping..spHouse_SaveRoomCheckList {}, {},{}, {}", {"7", "Check lamps", "1", "A"}));
    // Sent again with code 7, the call changes that item's description, section and status instead
    // of adding another.
    database.connection().execute(
        db::Sql("HouseKeeping..spHouse_SaveRoomCheckList {}, {},{}, {}", {"7", "Check all lamps", "2", "I"}));
    QCOMPARE(database.scalar("SELECT ItemID || Description || Section || Status FROM Housekeeping.tbHouse_BuildCheckList")
                 .toString(),
             QStringLiteral("7Check all lamps2I"));
}

void TestRules::housekeeperNeedsAName_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("first");
    QTest::addColumn<bool>("saved");
    QTest::newRow("no name at all") << "" << "" << false;
    // Blanks count as no name at all.
    QTest::newRow("blanks only") << "  " << " " << false;
    QTest::newRow("last name only") << "SANTOS" << "" << true;
    QTest::newRow("first name only") << "" << "LIZA" << true;
}

void TestRules::housekeeperNeedsAName()
{
    QFETCH(QString, last);
    QFETCH(QString, first);
    QFETCH(bool, saved);
    test::TestDatabase database;
    test::AskerDouble asker;
    const core::HousekeeperStore store(database.connection());
    QString number;
    // Only the last and first names vary; a record with neither must be refused before any
    // sign-off is asked.
    const core::SaveResult result = store.save(asker, {"1", last, "", first, true, true}, number);
    QCOMPARE(result.saved(), saved);
    // Refused before the sign-off: the clerk is not asked to sign for nothing.
    QCOMPARE(asker.signOffs, saved ? 1 : 0);
    // A refused save leaves the housekeepers table empty.
    QCOMPARE(database.scalar("SELECT count(*) FROM Housekeeping.tbhousekeepers").toInt(), saved ? 1 : 0);
    if (!saved)
        QCOMPARE(result.refusal.text, QStringLiteral("Enter the housekeeper's last name or first name."));
}

void TestRules::rightsCatalogue()
{
    // Every column of the rights row is in the catalogue once, and no command is governed twice.
    test::TestDatabase database;
    const QStringList columns = database.scalar("SELECT group_concat(name, ',') FROM pragma_table_info('tbUserSettings', "
                                                "'Housekeeping') WHERE name NOT IN ('EmployeeID', 'UpdatedBy', 'DateUpdated')")
                                    .toString()
                                    .split(',', Qt::SkipEmptyParts);
    QSet<QString> seen;
    QSet<QString> commands;
    for (const core::Right &right : core::rightsCatalogue()) {
        // Columns are compared in lower case, so the catalogue's spelling may differ in case from
        // the table's.
        QVERIFY2(!seen.contains(right.column.toLower()), qPrintable(right.column));
        seen.insert(right.column.toLower());
        for (const QString &command : right.commands) {
            QVERIFY2(!commands.contains(command), qPrintable(command));
            commands.insert(command);
        }
    }
    // Each column of the table must appear in the catalogue.
    for (const QString &column : columns)
        QVERIFY2(seen.contains(column.toLower()), qPrintable(column + " is not in the catalogue"));
}

void TestRules::requireNamesTheRight()
{
    test::TestDatabase database;
    database.seed({"INSERT INTO Housekeeping.tbUserSettings (EmployeeID, CL, CheckList) VALUES ('HK006', 1, 0)"});
    // HK006 holds CL but not CheckList.
    const core::UserRights rights(database.connection(), "HK006");
    // require gives an empty verdict for a right the user holds.
    QVERIFY(!rights.require("CL"));
    const core::Verdict refused = rights.require("CheckList");
    QVERIFY(refused);
    // The refusal names the right by its label, "Check List", not by its column name.
    QCOMPARE(refused->text, QStringLiteral("This needs the \"Check List\" right, which you do not have."));
    // A user without a rights row keeps every command.
    QVERIFY(core::UserRights(database.connection(), "HK999").holds("CheckList"));
}
