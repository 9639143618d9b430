/*
 * Checks the room board's reading of every room against seeded and demo data. A small seed gives
 * one room for each way a room reaches its state, and each data row checks that room's state, the
 * moment it took that state, and its station. The demo-database tests check that each room appears
 * once, with each station's rooms grouped together, and that every state occurs. They also check
 * that the board agrees with the frame board's cleaning, defective, on-hold and cleaned lists, and
 * that the whole board comes from a single stored-procedure call. Times are compared as text in
 * one format, so a missing time reads as an empty string.
 */
#include "tst_roomboard.h"

#include "core/RoomBoard.h"
#include "support/TestDatabase.h"

#include <QSet>
#include <QTest>

using namespace hk::db;
using hk::core::RoomBoard;
using hk::test::TestDatabase;

namespace {

// One room for each way a room comes to its state, in two stations.
void seedRooms(TestDatabase &db)
{
    // The dates lie in early March. Room 201's cleaning at 10:00 follows its 08:00 discharge,
    // 214's cleaning on 03-01 comes before its activation on 03-06, and 211's log sets D and then
    // A while its code stays 'D'.
    db.seed({
        "INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES ('10', 'Surgical'), ('20', 'Medical')",
        "INSERT INTO Build_File.tbCoRoomClass (RoomClassID, RoomClass) VALUES ('A', 'Class A')",
        "INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, RoomClassID) VALUES ('WRD', 'Ward', 'A')",
        "INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, NoOfBeds, Status) VALUES "
        "('201', '20', 'WRD', 1, 'A'), ('202', '20', 'WRD', 1, 'A'), ('203', '20', 'WRD', 1, 'A'), "
        "('204', '20', 'WRD', 1, 'A'), ('205', '20', 'WRD', 1, 'A'), ('206', '20', 'WRD', 4, 'A'), "
        "('207', '20', 'WRD', 1, 'D'), ('208', '20', 'WRD', 1, 'H'), ('209', '20', 'WRD', 1, 'C'), "
        "('210', '20', 'WRD', 1, 'I'), ('211', '20', 'WRD', 1, 'D'), ('212', '20', 'WRD', 1, 'A'), "
        "('213', '20', 'WRD', 1, NULL), ('214', '20', 'WRD', 1, 'A'), ('101', '10', 'WRD', 1, 'A')",
        "INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) VALUES "
        "('D1', 'H1', '2026-03-01 09:00:00', '2026-03-05 08:00:00', '201'), "
        "('A1', 'H2', '2026-03-01 09:00:00', NULL, '203'), "
        "('T1', 'H3', '2026-02-20 09:00:00', NULL, '204'), "
        "('W1', 'H4', '2026-02-25 09:00:00', NULL, '206'), "
        "('W2', 'H5', '2026-02-26 09:00:00', '2026-03-05 07:00:00', '206')",
        "INSERT INTO Housekeeping.tbHouseRoomCleaned (RoomID, DateCleaned) VALUES "
        "('201', '2026-03-05 10:00:00'), ('214', '2026-03-01 10:00:00')",
        "INSERT INTO Housekeeping.tbHousekeeping (RoomID, IDNum, PatientStatus, DcrDate, NewRoomID, ForCleaning, Closed, DateClosed) "
        "VALUES ('201', 'D1', 'D', '2026-03-05 08:00:00', NULL, 1, 0, NULL), "
        "('202', 'X1', 'D', '2026-03-05 14:30:00', NULL, 0, 0, NULL), "
        "('205', 'T1', 'T', '2026-03-04 11:00:00', '204', 0, 0, NULL), "
        "('206', 'W2', 'D', '2026-03-05 07:00:00', NULL, 0, 0, NULL), "
        "('209', NULL, NULL, NULL, NULL, 1, 1, '2026-03-04 07:30:00')",
        "INSERT INTO Housekeeping.tbHouseDefectiveRoom (RoomID, Kind, IsOpen, DateUpdated, DateActivated) VALUES "
        "('207', 'D', 1, '2026-03-01 08:00:00', NULL), ('208', 'H', 1, '2026-03-02 09:15:00', NULL), "
        "('214', 'D', 0, '2026-02-20 08:00:00', '2026-03-06 10:30:00')",
        "INSERT INTO Housekeeping.tbHouseKeepingLog (LogDate, RoomID, Remarks) VALUES "
        "('2026-01-15 09:15:00', '210', 'Updated Status for Room : 210 : from A to I'), "
        "('2026-02-01 09:15:00', '210', 'Transferred from Room 210 to Room 204'), "
        "('2026-02-02 10:00:00', '211', 'Updated Status for Room : 211 : from A to D'), "
        "('2026-02-03 10:00:00', '211', 'Updated Status for Room : 211 : from D to A')",
    });
}

// Keys the board's rooms by room id, so a repeated id keeps only its last entry; this is why
// everyRoomOnceByStation looks for duplicates on the plain list instead.
QHash<QString, RoomBoard::Room> byRoom(const QList<RoomBoard::Room> &rooms)
{
    QHash<QString, RoomBoard::Room> map;
    for (const auto &room : rooms)
        map.insert(room.room, room);
    return map;
}

QString moment(const QDateTime &at)
{
    // An invalid time becomes an empty string, which matches the data rows that expect no since.
    // The fixed-width format also makes string order follow time order, and the >= check on
    // cleaned rooms relies on that.
    return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

} // namespace

void TestRoomBoard::stateAndSince_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("since");
    QTest::newRow("ready since its cleaning after the last discharge") << "201" << "ready" << "2026-03-05 10:00:00";
    QTest::newRow("waiting since the discharge") << "202" << "waiting" << "2026-03-05 14:30:00";
    QTest::newRow("occupied since the admission") << "203" << "occupied" << "2026-03-01 09:00:00";
    // T1 was admitted on 02-20 into another room. The housekeeping row for 205, with NewRoomID
    // 204, dates the move at 03-04 11:00, and that time is expected rather than the admission.
    QTest::newRow("occupied since the transfer in") << "204" << "occupied" << "2026-03-04 11:00:00";
    QTest::newRow("waiting since the transfer out") << "205" << "waiting" << "2026-03-04 11:00:00";
    // Room 206 has four beds and W1 is still in it, yet W2's discharge at 07:00, not yet cleaned,
    // makes the room waiting.
    QTest::newRow("a ward's bed to clean waits, beside patients") << "206" << "waiting" << "2026-03-05 07:00:00";
    QTest::newRow("defective since its period was recorded") << "207" << "defective" << "2026-03-01 08:00:00";
    QTest::newRow("on hold since its period was recorded") << "208" << "onhold" << "2026-03-02 09:15:00";
    QTest::newRow("closed since the closing") << "209" << "closed" << "2026-03-04 07:30:00";
    QTest::newRow("inactive since the log entry that set it") << "210" << "inactive" << "2026-01-15 09:15:00";
    // Room 211 has code D but no defective row. Of its two log entries, the one that moved it to D
    // on 02-02 is expected, not the later one from D to A.
    QTest::newRow("defective without its record, from the log") << "211" << "defective" << "2026-02-02 10:00:00";
    QTest::newRow("ready with no record at all") << "212" << "ready" << "";
    QTest::newRow("no code reads as active") << "213" << "ready" << "";
    // A cleaning on 03-01 and an activation on 03-06 10:30 both exist; the later activation gives
    // the time.
    QTest::newRow("ready since the activation after the cleaning") << "214" << "ready" << "2026-03-06 10:30:00";
}

void TestRoomBoard::stateAndSince()
{
    QFETCH(QString, room);
    QFETCH(QString, state);
    QFETCH(QString, since);
    TestDatabase db;
    seedRooms(db);
    const auto rooms = byRoom(RoomBoard(db.connection()).rooms());
    QVERIFY(rooms.contains(room));
    QCOMPARE(rooms.value(room).state, state);
    QCOMPARE(moment(rooms.value(room).since), since);
    // Rooms whose id starts with '1' belong to station 10 and the others to station 20.
    QCOMPARE(rooms.value(room).station, room.startsWith('1') ? QStringLiteral("Surgical") : QStringLiteral("Medical"));
}

void TestRoomBoard::everyRoomOnceByStation()
{
    TestDatabase db(TestDatabase::Seed::Demo);
    const QList<RoomBoard::Room> rooms = RoomBoard(db.connection()).rooms();
    // Matching the row count of tbCoRoom, together with the duplicate check in the loop, means the
    // list holds each room exactly once.
    QCOMPARE(rooms.size(), db.scalar("SELECT count(*) FROM Build_File.tbCoRoom").toInt());
    QSet<QString> seen;
    static const QSet<QString> states{"ready", "waiting", "occupied", "defective", "onhold", "closed", "inactive"};
    QSet<QString> shown;
    QStringList order;
    for (const auto &room : rooms) {
        QVERIFY2(!seen.contains(room.room), qPrintable(room.room));
        seen.insert(room.room);
        QVERIFY2(states.contains(room.state), qPrintable(room.state));
        shown.insert(room.state);
        // A room in the demo hospital has a record of how it came to its state.
        QVERIFY2(room.since.isValid(), qPrintable(room.room));
        // A since may not lie in the future, beyond one minute of slack.
        QVERIFY2(room.since <= QDateTime::currentDateTime().addSecs(60), qPrintable(room.room));
        // A station is appended only when it differs from the previous room's. A station that
        // comes back after another, for example Medical, Surgical, Medical, leaves a duplicate in
        // order, so the set comparison below fails (2 against 3).
        if (order.isEmpty() || order.last() != room.station)
            order << room.station;
    }
    // Each station comes once, all its rooms together; the demo hospital shows every state.
    QCOMPARE(QSet<QString>(order.cbegin(), order.cend()).size(), order.size());
    // All seven states must occur somewhere in the demo data.
    QCOMPARE(shown, states);
}

void TestRoomBoard::agreesWithTheFrameBoardsLists()
{
    TestDatabase db(TestDatabase::Seed::Demo);
    RoomBoard board(db.connection());
    const auto rooms = byRoom(board.rooms());

    // The rooms for cleaning: "Closed" rooms are closed, the others wait; both since the date
    // the list gives (sixth column).
    ResultSet waiting = board.list(RoomBoard::List::RoomsForCleaning);
    QVERIFY(!waiting.isEmpty());
    int listedWaiting = 0;
    for (; !waiting.eof(); waiting.moveNext()) {
        const QString room = waiting.text(0);
        const bool closed = waiting.text(4) == QLatin1String("Closed");
        listedWaiting += closed ? 0 : 1;
        // For a room absent from the board, rooms.value yields a default Room with an empty state,
        // so that room fails here.
        QCOMPARE(rooms.value(room).state, closed ? QStringLiteral("closed") : QStringLiteral("waiting"));
        QCOMPARE(moment(rooms.value(room).since), waiting.text(5));
    }
    int boardWaiting = 0;
    for (const auto &room : rooms)
        boardWaiting += room.state == QLatin1String("waiting") ? 1 : 0;
    // Closed rows are left out of listedWaiting, so the board must have exactly as many waiting
    // rooms as the list has rows that are not closed.
    QCOMPARE(boardWaiting, listedWaiting);

    // Defective and on-hold rooms since their period was recorded (fifth column).
    for (const auto &[list, state] : {std::pair{RoomBoard::List::DefectiveRooms, QStringLiteral("defective")},
                                      std::pair{RoomBoard::List::OnHoldRooms, QStringLiteral("onhold")}}) {
        ResultSet rs = board.list(list);
        QVERIFY(!rs.isEmpty());
        int listed = 0;
        for (; !rs.eof(); rs.moveNext(), ++listed) {
            QCOMPARE(rooms.value(rs.text(0)).state, state);
            QCOMPARE(moment(rooms.value(rs.text(0)).since), rs.text(4));
        }
        int shown = 0;
        for (const auto &room : rooms)
            shown += room.state == state ? 1 : 0;
        // Each listed room is in the state, and the equal count means no room in that state is
        // missing from the list.
        QCOMPARE(shown, listed);
    }

    // A room cleaned today and not taken since is ready, since that cleaning at the latest.
    ResultSet cleaned = board.list(RoomBoard::List::RoomsCleaned);
    QVERIFY(!cleaned.isEmpty());
    for (; !cleaned.eof(); cleaned.moveNext()) {
        const auto room = rooms.value(cleaned.text(0));
        // Cleaned rooms that have been taken or changed state since then are skipped; only ready
        // ones are checked.
        if (room.state == QLatin1String("ready"))
            QVERIFY2(moment(room.since) >= cleaned.text(4), qPrintable(room.room));
    }
}

void TestRoomBoard::sendsOneStatement()
{
    TestDatabase db(TestDatabase::Seed::Demo);
    // The first takeSent discards what was sent while the demo database was prepared, so the
    // comparison below sees only what rooms() sends.
    db.takeSent();
    RoomBoard(db.connection()).rooms();
    QCOMPARE(db.takeSent(), QStringList{QStringLiteral("Housekeeping..sp_House_RoomBoard")});
}
