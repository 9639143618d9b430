/*
 * Follows one admitted room through the housekeeping screens in a single test and checks the
 * database after each step. RoomRecord reads the room's joined state string. It also reads the log
 * lines and cleanings written after begin() took its marks, so rows from the seed data never
 * appear. tag() drives the room tagging screen. Nested onNextModal handlers drive the cleaning
 * list, the update screen and the housekeeper search, in the order each one opens the next
 * modally. The steps build on each other, so each expected state carries what earlier steps left,
 * such as the defective period's "D0HK001" after activation.
 */
#include "tst_roomjourney.h"

#include "cleaning/frmLoad_HouseKeepers.h"
#include "cleaning/frmRoomsforCleaning.h"
#include "cleaning/frmUpdateRoom.h"
#include "rooms/frmCloseRoom.h"
#include "rooms/frmDefectiveRoom.h"
#include "rooms/frmTagRoomClosed.h"
#include "support/GridActions.h"
#include "support/ScreenDrivers.h"
#include "support/TestProgram.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace hk;

namespace {

// What the housekeeping section knows of one room at a moment.
class RoomRecord
{
public:
    // The database is held by reference, so the TestProgram that owns it must outlive the record.
    RoomRecord(test::TestDatabase &db, QString room) : m_db(db), m_room(std::move(room)) {}

    // Status, waiting for cleaning, closed, the defective period (kind, open, activated by),
    // the room master's remarks.
    QString state() const
    {
        // Returns five fields separated by '|': room status, ForCleaning, Closed, the defective
        // period as Kind followed by IsOpen and ActivatedBy, and the room's remarks. The left join
        // shows '-' in the second and third fields when the room has no housekeeping row. For
        // example, "D|1|0|D1|Active" means status D, ForCleaning 1, Closed 0, an open period of
        // kind D with no activator, and remarks Active.
        return m_db
            .scalar(QStringLiteral(
                        "select r.Status || '|' || ifnull(h.ForCleaning, '-') || '|' || ifnull(h.Closed, '-') || '|' "
                        "|| ifnull((select Kind || IsOpen || ifnull(ActivatedBy, '') from Housekeeping.tbHouseDefectiveRoom d "
                        "where d.RoomID = r.RoomID), '') || '|' || ifnull(r.Remarks, '') "
                        "from Build_File.tbCoRoom r left join Housekeeping.tbHousekeeping h on h.RoomID = r.RoomID "
                        "where r.RoomID = '%1'")
                        .arg(m_room))
            .toString();
    }
    // The log lines written since the journey began, oldest first.
    QStringList history() const
    {
        // Only LogIDs above the mark taken in begin() count, ordered so that last() is the newest
        // line. group_concat joins them with '#', and SkipEmptyParts turns the no-lines case into
        // an empty list.
        return m_db
            .scalar(QStringLiteral("select group_concat(Remarks, '#') from (select Remarks from Housekeeping.tbHouseKeepingLog "
                                   "where RoomID = '%1' and LogID > %2 order by LogID)")
                        .arg(m_room)
                        .arg(m_firstLog))
            .toString()
            .split('#', Qt::SkipEmptyParts);
    }
    // The cleanings recorded since the journey began: housekeeper and shift.
    QStringList cleanings() const
    {
        // Uses the same marking as history(), but on CleanID. Each entry is "housekeeper/shift",
        // with nothing after the slash when no shift was stored, as in "RAMOS, ELVIRA CASTRO/".
        return m_db
            .scalar(QStringLiteral("select group_concat(Housekeeper || '/' || ifnull(Shift, ''), '#') from (select * from "
                                   "Housekeeping.tbHouseRoomCleaned where RoomID = '%1' and CleanID > %2 order by CleanID)")
                        .arg(m_room)
                        .arg(m_firstCleaning))
            .toString()
            .split('#', Qt::SkipEmptyParts);
    }
    // True only when exactly one housekeeping row for the room still has ForCleaning = 0.
    bool waitingForCleaning() const
    {
        return m_db.scalar(QStringLiteral("select count(*) from Housekeeping.tbHousekeeping where RoomID = '%1' and "
                                          "ForCleaning = 0")
                               .arg(m_room))
                   .toInt()
            == 1;
    }
    // Must run before the first step. It takes the current highest LogID and CleanID, or 0 when a
    // table is empty, as the marks that history() and cleanings() count from.
    void begin()
    {
        m_firstLog = m_db.scalar("select ifnull(max(LogID), 0) from Housekeeping.tbHouseKeepingLog").toLongLong();
        m_firstCleaning = m_db.scalar("select ifnull(max(CleanID), 0) from Housekeeping.tbHouseRoomCleaned").toLongLong();
    }

private:
    test::TestDatabase &m_db;
    QString m_room;
    qlonglong m_firstLog = 0;
    qlonglong m_firstCleaning = 0;
};

// Builds the log line as the activating screens write it, with a space before the colon after
// "Room". The tagging screen's lines have no such space, so the test spells those out inline.
QString changed(const QString &room, const QString &from, const QString &to)
{
    return QStringLiteral("Updated Status for Room : %1 : from %2 to %3").arg(room, from, to);
}

// Tags the room on the room tagging screen, closed or defective.
void tag(const QString &room, bool close, const QString &remarks)
{
    rooms::frmTagRoomClosed screen;
    screen.show();
    screen.txtRoomNo->setText(room);
    // Selects optClosed when close is set and optDefective otherwise.
    QTest::mouseClick(close ? screen.optClosed : screen.optDefective, Qt::LeftButton);
    screen.txtRemarks2->setPlainText(remarks);
    // The sign-off answer is queued before the save click because the save asks for it during the
    // click.
    test::answerSignOff("HK001", "1234");
    QTest::mouseClick(screen.cmdSave2, Qt::LeftButton);
}

} // namespace

void TestRoomJourney::oneRoomThroughTheScreens()
{
    test::TestProgram p;
    test::TestDatabase &db = p.database();
    ui::MsgBoxScript boxes;
    // An active room with one admitted patient.
    const QString admission = db.scalar(
        "select p.IDNum from PATIENT_DATA.tbPatient p join Build_File.tbCoRoom r on r.RoomID = p.RoomID "
        "where p.DcrDate is null and r.Status = 'A' and (select count(*) from PATIENT_DATA.tbPatient q "
        "where q.RoomID = p.RoomID and q.DcrDate is null) = 1 order by p.RoomID limit 1").toString();
    // Stops early if the seed data has no active room holding exactly one patient without a
    // discharge date.
    QVERIFY(!admission.isEmpty());
    const QString room = db.scalar("select RoomID from PATIENT_DATA.tbPatient where IDNum = '" + admission + "'").toString();
    RoomRecord record(db, room);
    record.begin();

    // 1. Discharged: the admission module records it, and the room waits for the crew.
    db.seed({"UPDATE PATIENT_DATA.tbPatient SET DcrDate = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), "
             "Disposition = 'Improved' WHERE IDNum = '" + admission + "'",
             "INSERT INTO Housekeeping.tbHousekeeping (RoomID, IDNum, PatientStatus, DcrDate, ForCleaning, Closed) "
             "VALUES ('" + room + "', '" + admission + "', 'D', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 0, 0) "
             "ON CONFLICT (RoomID) DO UPDATE SET IDNum = excluded.IDNum, PatientStatus = 'D', DcrDate = excluded.DcrDate, "
             "NewRoomID = NULL, ForCleaning = 0, Closed = 0"});
    // The seeded discharge leaves status A and remarks Active, with ForCleaning and Closed both 0.
    // Nothing is logged yet.
    QCOMPARE(record.state(), QStringLiteral("A|0|0||Active"));
    QVERIFY(record.history().isEmpty());

    // 2. Listed for cleaning, and 3. cleaned by a housekeeper chosen in the search, on a shift.
    QStringList listed;
    // Each onNextModal is registered before the call that opens its dialog. The list handler
    // registers the update handler before its double-click, and the update handler registers the
    // search handler before clicking " ... ".
    test::onNextModal([&](QWidget *list) {
        ui::Grid *grid = static_cast<cleaning::frmRoomsforCleaning *>(list)->flgRoomsGrid;
        listed = test::gridColumn(*grid, 1);
        test::onNextModal([&](QWidget *dialog) {
            auto *update = static_cast<cleaning::frmUpdateRoom *>(dialog);
            test::clickRadio(update->optStatus[cleaning::frmUpdateRoom::Cleaned]);
            test::onNextModal([](QWidget *search) {
                ui::Grid *found = static_cast<cleaning::frmLoad_HouseKeepers *>(search)->grdHousekeepers;
                // Grid rows count the header as row 0, so a name's index in column 1 plus one
                // gives its row.
                test::clickRow(found, int(test::gridColumn(*found, 1).indexOf("NAVARRO, GLORIA UY")) + 1);
            });
            QTest::mouseClick(update->cmdSearch, Qt::LeftButton);
            update->cboShift->setCurrentText("Morning Shift");
            update->txtRemarks->setPlainText("Linen changed");
            test::answerSignOff("HK001", "1234");
            QTest::mouseClick(update->cmdSave, Qt::LeftButton);
        });
        // Double-clicks the room's row, using the same plus-one offset for the header.
        test::doubleClickRow(grid, int(listed.indexOf(room)) + 1);
    });
    int recounts = 0;
    // Runs the list modally. Its callback counts recounts, and the save in the update screen is
    // expected to trigger exactly one.
    cleaning::frmRoomsforCleaning::open(nullptr, [&] { ++recounts; });
    QVERIFY(listed.contains(room));
    QCOMPARE(recounts, 1);
    QCOMPARE(record.state(), QStringLiteral("A|1|0||Active"));
    QVERIFY(!record.waitingForCleaning());
    // The cleaning is stored under housekeeper number 10 for the name picked in the search, along
    // with the chosen shift.
    QCOMPARE(record.cleanings(), QStringList{"10/Morning Shift"});
    // The room was active before and after its cleaning: no change of state to log.
    QVERIFY(record.history().isEmpty());
    // Back in service: the room can take a patient.
    const cleaning::frmRoomsforCleaning listAfter;
    // A freshly built list reloads from the database, so the cleaned room is expected to be gone
    // from it.
    QVERIFY(!test::gridColumn(*listAfter.flgRoomsGrid, 1).contains(room));
    // Back in service means status A with no patient in the room still lacking a discharge date.
    QCOMPARE(db.scalar("select count(*) from Build_File.tbCoRoom where RoomID = '" + room + "' and Status = 'A' and not exists "
                       "(select 1 from PATIENT_DATA.tbPatient p where p.RoomID = '" + room + "' and p.DcrDate is null)")
                 .toInt(),
             1);

    // 4. Made defective on the room tagging screen.
    tag(room, false, "Broken window");
    // Tagging the room defective sets status D and opens a period of kind D, shown as "D1".
    // ForCleaning stays 1 and the remarks stay Active.
    QCOMPARE(record.state(), QStringLiteral("D|1|0|D1|Active"));
    QCOMPARE(record.history().last(), QStringLiteral("Updated Status for Room: %1 : from A to D").arg(room));

    // 5. Activated from the board's defective list.
    auto *defective = new rooms::frmDefectiveRoom;
    // The expected state afterwards, "D0HK001", shows that activation closes the period (IsOpen 0)
    // and records HK001 as ActivatedBy.
    defective->setRoom(room, "", "HK001", "", "Window replaced");
    defective->show();
    test::clickRadio(defective->optActivate);
    test::answerSignOff("HK001", "1234");
    QTest::mouseClick(defective->cmdSave, Qt::LeftButton);
    // Back in service, the room no longer carries the remarks of the state it left.
    QCOMPARE(record.state(), QStringLiteral("A|1|0|D0HK001|"));
    QCOMPARE(record.history().last(), changed(room, "D", "A"));

    // 6. Closed.
    tag(room, true, "Deep cleaning");
    // Closing sets status C and Closed 1. The defective period keeps the values its activation
    // left.
    QCOMPARE(record.state(), QStringLiteral("C|1|1|D0HK001|"));
    QCOMPARE(record.history().last(), QStringLiteral("Updated Status for Room: %1 : from A to C").arg(room));

    // 7. Cleaned again: the closed-room update activates it as cleaned by a named housekeeper.
    auto *closed = new rooms::frmCloseRoom;
    // The name given here is recorded as the housekeeper of the second cleaning, with no shift.
    closed->setRoom(room, "", "RAMOS, ELVIRA CASTRO", "", "Deep cleaning done");
    closed->show();
    test::clickRadio(closed->optActivate);
    test::answerSignOff("HK001", "1234");
    QTest::mouseClick(closed->cmdSave, Qt::LeftButton);
    // Activating the closed room returns Closed to 0 and status to A.
    QCOMPARE(record.state(), QStringLiteral("A|1|0|D0HK001|"));
    QCOMPARE(record.cleanings(), (QStringList{"10/Morning Shift", "RAMOS, ELVIRA CASTRO/"}));
    // The full history, oldest first, has four state changes. The two lines written by the tagging
    // screen differ in spacing from those built by changed().
    QCOMPARE(record.history(),
             (QStringList{QStringLiteral("Updated Status for Room: %1 : from A to D").arg(room),
                          changed(room, "D", "A"), QStringLiteral("Updated Status for Room: %1 : from A to C").arg(room),
                          changed(room, "C", "A")}));
    // The boxes from every step, in order: the cleaning update, the defective tag's save, the
    // activation, the close tag's save, and the closed-room update.
    QCOMPARE(boxes.texts(), (QStringList{"Room Number " + room + " is updated", "Record Saved",
                                         "Room Number " + room + " is now ready to use!", "Record Saved",
                                         "Room Number " + room + " is updated"}));
}
