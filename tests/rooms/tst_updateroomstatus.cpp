/*
 * Drives the room status screen through its widgets against a test program whose database records
 * every statement sent, then compares those statements, the stored rows, the captured message
 * boxes and the widget states with expected values. The helpers at the top build the exact
 * statement texts the screen should send: lookups, room list load, read of the original status,
 * log entry and status store. LoadedScreen wraps the one shared screen so each case ends by
 * closing it and flushing deferred deletions. Each case builds the TestProgram first, then a
 * MsgBoxScript to capture boxes, then the screen, and calls takeSent so later comparisons see only
 * the statements caused by the action under test.
 */
#include "tst_updateroomstatus.h"

#include "support/ScreenDrivers.h"

#include "rooms/frmUpdateRoomStatus.h"
#include "support/TestProgram.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"
#include "ui/TreeNodes.h"
#include "ui/DateField.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace hk;
using rooms::frmUpdateRoomStatus;

namespace {

// The statement a confirmed sign-off sends; it comes first in every expected save list, and a
// cancelled sign-off sends nothing at all.
const QString signOff = test::signOffStatement();
// Lookup queries are compared verbatim with what the screen sends, so any change in spelling,
// spacing or case of the screen's query text fails opensWithStationTree.
const QString stations = QStringLiteral(
    "Select StationID AS Code, Station AS ItemDesc FROM Build_File..tbCoStation ORDER BY Station");
const QString accomodations = QStringLiteral(
    "Select AccomodationID AS Code, Accomodation AS ItemDesc FROM Build_File..tbCoAccomodation ORDER BY Accomodation");
const QString services = QStringLiteral(
    "Select ServiceID AS Code, Service AS ItemDesc FROM Build_File..tbCoService ORDER BY Service");

// Room list load for the given filters. An empty string passes no filter, e.g. loadRooms("20", "")
// gives "...sp_Adm_LoadRooms '20','','','Y'"; a save reloads with both empty and the grid then
// lists every room.
QString loadRooms(const QString &station, const QString &accomodation)
{
    return QStringLiteral("Patient_Data..sp_Adm_LoadRooms '%1','%2','','Y'").arg(station, accomodation);
}

// ISNULL turns a missing status into an empty string, which is why the row with no stored status
// logs "from  to A".
QString original(const QString &room)
{
    return QStringLiteral("SELECT RoomID,ISNULL(Status,'') Status FROM BUILD_FILE..tbCoRoom where RoomID = '%1'").arg(room);
}

// The room fills %1 twice, as the first argument and inside the text: logEntry("202", "A", "D")
// gives "...'202','HK001','Updated Status for Room : 202 : from A to D','Housekeeping','1.0.0'".
// HK001 is the user given to answerSignOff.
QString logEntry(const QString &room, const QString &from, const QString &to)
{
    return QStringLiteral("HOUSEKEEPING..sp_HouseKeeping_UpdateLogfile '%1','HK001','Updated Status for Room : %1 : "
                          "from %2 to %3','Housekeeping','1.0.0'")
        .arg(room, from, to);
}

// Last write of a save: the new status code and remarks for the room master, sent after the log
// entry.
QString stored(const QString &room, const QString &code, const QString &remarks)
{
    return QStringLiteral("Housekeeping..sp_House_SaveRoomStatus '%1','%2','%3'")
        .arg(room, code, remarks);
}

// The one loaded screen, shown; discarded at the end of the case as by its close box.
class LoadedScreen
{
public:
    // instance() hands out the one shared screen; it is shown so that mouse and key events reach
    // its widgets.
    LoadedScreen() : m_screen(frmUpdateRoomStatus::instance()) { m_screen->show(); }
    ~LoadedScreen()
    {
        // The QPointer is null when the screen has already been deleted, so the destructor does
        // not close a dead object.
        if (m_screen)
            m_screen->close();
        // If the screen deletes itself on close, flushing deferred deletions removes it now, so
        // the next case's instance() builds a fresh screen instead of reusing this one's state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    frmUpdateRoomStatus *operator->() const { return m_screen; }
    frmUpdateRoomStatus *get() const { return m_screen; }

private:
    QPointer<frmUpdateRoomStatus> m_screen;
};

void clickCell(ui::Grid *grid, int row, int col)
{
    // Subtracting the viewport's top-left offset turns the cell centre from grid coordinates into
    // viewport coordinates, where the click must land.
    const QPoint at = grid->cellRect(row, col).center() - grid->viewport()->geometry().topLeft();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
}

void clickChoice(frmUpdateRoomStatus *f, int choice)
{
    // The index is one of the screen's choice constants, in the order Active, Out of Order,
    // Inactive, On Hold.
    test::clickRadio(f->optRoomStatus[choice]);
}

// Types the number into "Room #" and presses Enter.
void typeRoom(frmUpdateRoomStatus *f, const QString &number)
{
    // Clearing first keeps a number left from an earlier load from being joined to the new one.
    f->txtRoom->clear();
    QTest::keyClicks(f->txtRoom, number);
    // Only Enter loads the room; typed text alone is not loaded, as the "typed number not loaded"
    // refusal shows.
    QTest::keyClick(f->txtRoom, Qt::Key_Return);
}

// Clicks the room's row in the grid of all rooms.
void clickRoomRow(frmUpdateRoomStatus *f, const QString &room)
{
    // On a fresh screen, clicking node A leaves the station filter empty, so the grid lists every
    // room. Row 0 holds the headers and column 2 holds "Room #".
    test::clickNode(f->tvTreeView, QStringLiteral("A"));
    for (int row = 1; row < f->grdRooms->rows(); ++row) {
        if (f->grdRooms->textMatrix(row, 2) == room) {
            clickCell(f->grdRooms, row, 2);
            return;
        }
    }
    // Fails the case when no grid row carries the room number.
    QFAIL(qPrintable("no row for room " + room));
}

QString checkedChoices(const frmUpdateRoomStatus *f)
{
    // One character per choice in optRoomStatus order, e.g. "0100" means only Out of Order is
    // checked.
    QString flags;
    for (const QRadioButton *choice : f->optRoomStatus)
        flags += choice->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

void setDates(frmUpdateRoomStatus *f)
{
    // An out-of-order save sends From and To as its hold dates in month/day/year form; an On Hold
    // save sends Until as both dates.
    f->DTPicker1[frmUpdateRoomStatus::From]->setDate(QDate(2027, 3, 5));
    f->DTPicker1[frmUpdateRoomStatus::To]->setDate(QDate(2027, 3, 12));
    f->DTPicker1[frmUpdateRoomStatus::Until]->setDate(QDate(2027, 3, 20));
}

} // namespace

void TestUpdateRoomStatus::opensWithStationTree()
{
    test::TestProgram p;
    // Drops the statements sent while the test program was set up, so only the screen's opening
    // queries are compared.
    p.database().takeSent();
    LoadedScreen f;

    // Five lookups are expected: stations, accommodations and services for the Patient List
    // groups, then stations and accommodations again for the Room Availability groups.
    QCOMPARE(p.database().takeSent(), (QStringList{stations, accomodations, services, stations, accomodations}));
    QCOMPARE(f->windowTitle(), QStringLiteral("Housekeeping"));
    QTreeWidget *tree = f->tvTreeView;
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Patient List"));
    QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("Room Availability"));
    // Lists a node's children as "key=text"; find gives null for an unknown key, and the loop
    // guard then returns an empty list.
    const auto children = [&](const QString &key) {
        QStringList list;
        QTreeWidgetItem *node = ui::TreeNodes::of(tree)->find(key);
        for (int i = 0; node && i < node->childCount(); ++i)
            list << ui::TreeNodes::key(node->child(i)) + QLatin1Char('=') + node->child(i)->text(0);
        return list;
    };
    QCOMPARE(children("A"), (QStringList{"B=Station", "C=Accomodation", "D=Service"}));
    QCOMPARE(children("R"), (QStringList{"E=Station", "F=Accomodation"}));
    // Children in the order of the statement, keyed by the group's key and their code.
    QCOMPARE(children("B").first(), QStringLiteral("B90=East Wing (Old)"));
    QCOMPARE(children("B").size(), 8);
    // The availability stations mirror the patient-list stations with the prefix B swapped for E.
    QCOMPARE(children("E"), children("B").replaceInStrings(QRegularExpression("^B"), "E"));
    QCOMPARE(children("F").first(), QStringLiteral("FDLX=Deluxe Private"));
    QCOMPARE(children("D").first(), QStringLiteral("DENT=Ear, Nose and Throat"));

    // No rooms are loaded until a tree node or a room is chosen, so the first data row is empty.
    QCOMPARE(f->grdRooms->textMatrix(1, 1), QString());
    // Every date picker starts at today's date and stays disabled until a status choice enables
    // it.
    for (const ui::DateField *picker : f->DTPicker1) {
        QCOMPARE(picker->date(), QDate::currentDate());
        QVERIFY(!picker->isEnabled());
    }
    // Save follows whether a status choice is checked, as loadingSetsChoices and refusesSave show,
    // and none is checked at opening.
    QVERIFY(!f->cmdOptions[frmUpdateRoomStatus::Save]->isEnabled());
    // Clear stays hidden; Esc in the remarks box triggers it, as exitHidesAndCloseBoxDiscards
    // shows.
    QVERIFY(f->cmdClear->isHidden());
    QCOMPARE(checkedChoices(f.get()), QStringLiteral("0000"));
}

void TestUpdateRoomStatus::treeClicksSetFilters_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("accomodation");

    // Each row clicks the keys in order and expects the final filters, e.g. B20, CWRD, then A
    // gives station "" and accommodation "WRD", because A empties only the station.
    QTest::newRow("station") << QStringList{"B20"} << "20" << "";
    QTest::newRow("accommodation keeps the station") << QStringList{"B20", "CWRD"} << "20" << "WRD";
    QTest::newRow("patient list empties the station only") << QStringList{"B20", "CWRD", "A"} << "" << "WRD";
    QTest::newRow("accommodation group empties the accommodation") << QStringList{"CWRD", "B20", "C"} << "20" << "";
    // A service node and an availability accommodation node both write the station filter, not the
    // accommodation filter.
    QTest::newRow("service sets the station filter") << QStringList{"DMED"} << "MED" << "";
    QTest::newRow("availability station") << QStringList{"E30"} << "30" << "";
    QTest::newRow("availability accommodation sets the station filter")
        << QStringList{"CWRD", "FSPV"} << "SPV" << "WRD";
}

void TestUpdateRoomStatus::treeClicksSetFilters()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, station);
    QFETCH(QString, accomodation);
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    LoadedScreen f;
    // Taken after the screen opens, so the opening lookups are not counted among the click
    // statements.
    p.database().takeSent();

    for (const QString &key : clicks)
        test::clickNode(f->tvTreeView, key);

    QCOMPARE(f->StationFilter(), station);
    QCOMPARE(f->AccomodationFilter(), accomodation);
    const QStringList sent = p.database().takeSent();
    // Each click sends exactly one room list load, and the last one carries the final filters.
    QCOMPARE(sent.size(), clicks.size());
    QCOMPARE(sent.last(), loadRooms(station, accomodation));
    QVERIFY(boxes.shown().isEmpty());
}

void TestUpdateRoomStatus::emptyBranchEmptiesRows()
{
    test::TestProgram p;
    // Adds a station with no rooms, so clicking its node loads an empty list.
    p.database().seed({"INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES ('99', 'Annex')"});
    LoadedScreen f;

    test::clickNode(f->tvTreeView, "B20");
    const int rows = f->grdRooms->rows();
    // Nineteen rows are the header row plus eighteen rooms of station 20.
    QCOMPARE(rows, 19);
    QCOMPARE(f->grdRooms->textMatrix(1, 2), QStringLiteral("201"));
    QCOMPARE(f->grdRooms->textMatrix(0, 2), QStringLiteral("Room #"));
    QCOMPARE(f->grdRooms->colWidth(8), 2500);
    p.database().takeSent();

    test::clickNode(f->tvTreeView, "B99");
    QCOMPARE(p.database().takeSent(), QStringList{loadRooms("99", "")});
    // An empty result leaves only the header row, and the headers stay in place.
    QCOMPARE(f->grdRooms->rows(), 1);
    QCOMPARE(f->grdRooms->textMatrix(0, 2), QStringLiteral("Room #"));
}

void TestUpdateRoomStatus::loadingSetsChoices_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("onHoldBefore");
    QTest::addColumn<QString>("checked"); // Active, Out of Order, Inactive, On Hold
    QTest::addColumn<QString>("remarks");
    QTest::addColumn<bool>("saveEnabled");

    // Gives room 232 remarks, which appear in the remarks box when it loads.
    const QString heldRemarks = "UPDATE Build_File.tbCoRoom SET Remarks = 'Reserved for transfer' WHERE RoomID = '232'";
    // A room that is active, out of order or inactive checks its own choice. An on-hold or closed
    // room checks nothing unless On Hold was checked beforehand, and then On Hold stays checked;
    // Save is enabled only when some choice ends up checked.
    QTest::newRow("active") << "202" << "" << false << "1000" << "Active" << true;
    QTest::newRow("out of order") << "108" << "" << false << "0100" << "Out Of Order" << true;
    QTest::newRow("inactive") << "218" << "" << false << "0010" << "In-Active" << true;
    QTest::newRow("on hold, nothing chosen") << "232" << heldRemarks << false << "0000" << "Reserved for transfer" << false;
    QTest::newRow("on hold keeps On Hold") << "232" << heldRemarks << true << "0001" << "Reserved for transfer" << true;
    QTest::newRow("closed keeps On Hold") << "228" << "" << true << "0001" << "Closed" << true;
    QTest::newRow("closed") << "228" << "" << false << "0000" << "Closed" << false;
}

void TestUpdateRoomStatus::loadingSetsChoices()
{
    QFETCH(QString, room);
    QFETCH(QString, fixture);
    QFETCH(bool, onHoldBefore);
    QFETCH(QString, checked);
    QFETCH(QString, remarks);
    QFETCH(bool, saveEnabled);
    test::TestProgram p;
    if (!fixture.isEmpty())
        p.database().seed({fixture});
    ui::MsgBoxScript boxes;
    LoadedScreen f;
    // Checks On Hold before the room loads, to test whether the load keeps it checked.
    if (onHoldBefore)
        clickChoice(f.get(), frmUpdateRoomStatus::OnHold);

    clickRoomRow(f.get(), room);

    QCOMPARE(f->txtRoom->text(), room);
    QCOMPARE(checkedChoices(f.get()), checked);
    QCOMPARE(f->txtRemarks->text(), remarks);
    QCOMPARE(f->cmdOptions[frmUpdateRoomStatus::Save]->isEnabled(), saveEnabled);
    // Only a load from a key press locks the station and accommodation.
    QVERIFY(!f->txtStation->isReadOnly());
    // Out of Order enables only the From and To pickers, not Until.
    if (checked == "0100") {
        QVERIFY(f->DTPicker1[frmUpdateRoomStatus::From]->isEnabled());
        QVERIFY(f->DTPicker1[frmUpdateRoomStatus::To]->isEnabled());
        QVERIFY(!f->DTPicker1[frmUpdateRoomStatus::Until]->isEnabled());
    }
    QVERIFY(boxes.shown().isEmpty());
}

void TestUpdateRoomStatus::typedRoomLoadsOnEnter()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    LoadedScreen f;

    // The leading blank is dropped: " 201" loads and shows as "201".
    typeRoom(f.get(), " 201");
    QCOMPARE(f->txtRoom->text(), QStringLiteral("201"));
    QCOMPARE(f->txtStation->text(), QStringLiteral("Medical Ward Station"));
    QCOMPARE(f->txtAccomodation->text(), QStringLiteral("Ward"));
    QCOMPARE(checkedChoices(f.get()), QStringLiteral("1000"));
    // A load by key press makes station and accommodation read-only.
    QVERIFY(f->txtStation->isReadOnly());
    QVERIFY(f->txtAccomodation->isReadOnly());

    // A number the room master lacks leaves the entry as it was, without a message.
    typeRoom(f.get(), "999");
    QCOMPARE(f->txtRoom->text(), QStringLiteral("999"));
    QCOMPARE(f->txtStation->text(), QStringLiteral("Medical Ward Station"));
    QCOMPARE(checkedChoices(f.get()), QStringLiteral("1000"));
    QVERIFY(boxes.shown().isEmpty());
}

void TestUpdateRoomStatus::save_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("checks"); // a check query, a line break, the value it gives
    QTest::addColumn<QString>("logged");     // the new log entries: room, user, remarks, module, version

    // Each expected list is the exact order of a save: sign-off, read of the original status,
    // defective-room save, state save, hold dates (Out of Order and On Hold only), log entry (only
    // when the status changes), status store and a reload of every room. Inactive sends neither
    // room-state procedure.
    const QString saveDefective = "Housekeeping..sp_House_SaveDefectiveRoom '%1','%2','%3','HK001'";
    const QString saveState = "Housekeeping..sp_House_SaveDefectiveRoomStatus '%1','%2','HK001'";
    // ifnull yields the text 'null', so a missing status still compares as a string.
    const QString status = "select ifnull(Status, 'null') from Build_File.tbCoRoom where RoomID = '%1'\n%2";
    // Reads the defective-room record as kind code and open flag, then the start and end, e.g.
    // "D1" followed by the two dates after an out-of-order save.
    const QString period = "select Kind || IsOpen || ' ' || HoldDateStart || ' ' || HoldDateEnd "
                           "from Housekeeping.tbHouseDefectiveRoom where RoomID = '%1'\n%2";
    // The expected log row as its fields joined by blanks, matching the group_concat query in
    // save.
    const QString logged = "%1 HK001 Updated Status for Room : %1 : from %2 to %3 Housekeeping 1.0.0";

    QTest::newRow("out of order")
        << "202" << "" << int(frmUpdateRoomStatus::OutOfOrder)
        << QStringList{signOff, original("202"), saveDefective.arg("1", "202", "Out Of Order"), saveState.arg("202", "2"),
                       "Housekeeping..sp_House_SaveHoldDates '202','03/05/2027','03/12/2027'",
                       logEntry("202", "A", "D"), stored("202", "D", "Out Of Order"), loadRooms("", "")}
        << QStringList{status.arg("202", "D"), period.arg("202", "D1 2027-03-05 2027-03-12")}
        << logged.arg("202", "A", "D");
    // On Hold stores Until as both the start and the end of the period.
    QTest::newRow("on hold stores one date twice")
        << "203" << "" << int(frmUpdateRoomStatus::OnHold)
        << QStringList{signOff, original("203"), saveDefective.arg("5", "203", "On-Hold"), saveState.arg("203", "2"),
                       "Housekeeping..sp_House_SaveHoldDates '203','03/20/2027','03/20/2027'",
                       logEntry("203", "A", "H"), stored("203", "H", "On-Hold"), loadRooms("", "")}
        << QStringList{status.arg("203", "H"), period.arg("203", "H1 2027-03-20 2027-03-20")}
        << logged.arg("203", "A", "H");
    // Room 108 is out of order in the demo hospital; Active closes its open period, so the flag
    // becomes 0 and ActivatedBy holds the signed-off user.
    QTest::newRow("active ends the out-of-order period")
        << "108" << "" << int(frmUpdateRoomStatus::Active)
        << QStringList{signOff, original("108"), saveDefective.arg("4", "108", "Active"), saveState.arg("108", "1"),
                       logEntry("108", "D", "A"), stored("108", "A", "Active"), loadRooms("", "")}
        << QStringList{status.arg("108", "A"),
                       "select Kind || IsOpen || ' ' || ActivatedBy from Housekeeping.tbHouseDefectiveRoom "
                       "where RoomID = '108'\nD0 HK001"}
        << logged.arg("108", "D", "A");
    QTest::newRow("inactive writes no defective-room record")
        << "204" << "" << int(frmUpdateRoomStatus::Inactive)
        << QStringList{signOff, original("204"), logEntry("204", "A", "I"), stored("204", "I", "In-Active"),
                       loadRooms("", "")}
        << QStringList{status.arg("204", "I"),
                       "select count(*) from Housekeeping.tbHouseDefectiveRoom where RoomID = '204'\n0"}
        << logged.arg("204", "A", "I");
    // Room 202 is already A, so no log statement is sent and no log row is added, hence the empty
    // expected text.
    QTest::newRow("same status writes no log entry")
        << "202" << "" << int(frmUpdateRoomStatus::Active)
        << QStringList{signOff, original("202"), saveDefective.arg("4", "202", "Active"), saveState.arg("202", "1"),
                       stored("202", "A", "Active"), loadRooms("", "")}
        << QStringList{status.arg("202", "A")} << "";
    // With the status nulled, the original read gives an empty code, so the log entry runs from ""
    // to A.
    QTest::newRow("no stored status logs the empty code")
        << "205" << "UPDATE Build_File.tbCoRoom SET Status = NULL WHERE RoomID = '205'" << int(frmUpdateRoomStatus::Active)
        << QStringList{signOff, original("205"), saveDefective.arg("4", "205", "Active"), saveState.arg("205", "1"),
                       logEntry("205", "", "A"), stored("205", "A", "Active"), loadRooms("", "")}
        << QStringList{status.arg("205", "A")} << logged.arg("205", "", "A");
}

void TestUpdateRoomStatus::save()
{
    QFETCH(QString, room);
    QFETCH(QString, fixture);
    QFETCH(int, choice);
    QFETCH(QStringList, statements);
    QFETCH(QStringList, checks);
    QFETCH(QString, logged);
    test::TestProgram p;
    if (!fixture.isEmpty())
        p.database().seed({fixture});
    ui::MsgBoxScript boxes;
    LoadedScreen f;
    typeRoom(f.get(), room);
    clickChoice(f.get(), choice);
    setDates(f.get());
    // Remembers the highest LogID before the save so that only the rows the save adds are
    // compared; ifnull gives 0 when the log is empty.
    const int lastLog = p.database().scalar("select ifnull(max(LogID), 0) from Housekeeping.tbHouseKeepingLog").toInt();
    p.database().takeSent();

    // Answers are queued before the click because the sign-off dialog opens during the click.
    test::answerSignOff("HK001", "1234");
    QTest::mouseClick(f->cmdOptions[frmUpdateRoomStatus::Save], Qt::LeftButton);

    QCOMPARE(p.database().takeSent(), statements);
    // group_concat joins the new rows with '|' in LogID order; ifnull gives '' when the save added
    // none.
    QCOMPARE(p.database()
                 .scalar(QStringLiteral("select ifnull(group_concat(RoomID || ' ' || UserID || ' ' || Remarks || ' ' "
                                        "|| ModuleName || ' ' || Version, '|'), '') from (select * from "
                                        "Housekeeping.tbHouseKeepingLog where LogID > %1 order by LogID)")
                             .arg(lastLog))
                 .toString(),
             logged);
    for (const QString &check : checks) {
        // Each check is a query and its expected value, split at the line break.
        const QStringList parts = check.split('\n');
        QCOMPARE(p.database().scalar(parts.at(0)).toString(), parts.at(1));
    }
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown().first().text, QStringLiteral("Room record successfully updated."));
    QCOMPARE(boxes.shown().first().title, QStringLiteral("MESSAGE"));
    QCOMPARE(boxes.shown().first().icon, ui::MsgIcon::Information);
    // The entry is cleared and the grid shows every room again; Save stays enabled.
    QVERIFY(f->txtRoom->text().isEmpty());
    QVERIFY(f->txtRemarks->text().isEmpty());
    QCOMPARE(checkedChoices(f.get()), QStringLiteral("0000"));
    QVERIFY(f->cmdOptions[frmUpdateRoomStatus::Save]->isEnabled());
    // After the reload with empty filters the grid holds the header row plus every room, 97 rows
    // in all.
    QCOMPARE(f->grdRooms->rows(), 97);
}

void TestUpdateRoomStatus::cancelledSignOffWritesNothing()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    LoadedScreen f;
    typeRoom(f.get(), "202");
    clickChoice(f.get(), frmUpdateRoomStatus::OutOfOrder);
    p.database().takeSent();

    // Empty answers cancel the sign-off, so not even the sign-off statement is sent and the entry
    // stays as it was.
    test::answerSignOff({}, {});
    QTest::mouseClick(f->cmdOptions[frmUpdateRoomStatus::Save], Qt::LeftButton);

    QVERIFY(p.database().takeSent().isEmpty());
    QCOMPARE(p.database().scalar("select Status from Build_File.tbCoRoom where RoomID = '202'").toString(), "A");
    QCOMPARE(p.database().scalar("select count(*) from Housekeeping.tbHouseDefectiveRoom where RoomID = '202'").toInt(), 0);
    QVERIFY(boxes.shown().isEmpty());
    QCOMPARE(f->txtRoom->text(), QStringLiteral("202"));
    QCOMPARE(checkedChoices(f.get()), QStringLiteral("0100"));
}

void TestUpdateRoomStatus::refusesSave_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<QString>("message");

    const QString noRoom = "Please choose a room first: click it in the list, or type its number in Room # and press Enter.";
    // setup 0 loads no room. Setup 1 loads 202, then types 203 without Enter. Setup 2 clears with
    // Esc, then loads on-hold room 232, which leaves no choice checked.
    QTest::newRow("no room loaded") << 0 << noRoom;
    QTest::newRow("typed number not loaded") << 1 << noRoom;
    QTest::newRow("no status chosen") << 2 << "Please choose the new status of room 232.";
}

void TestUpdateRoomStatus::refusesSave()
{
    QFETCH(int, setup);
    QFETCH(QString, message);
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    LoadedScreen f;
    // Checking Active first enables Save in every setup, so the refusal comes from the save's own
    // checks.
    clickChoice(f.get(), frmUpdateRoomStatus::Active);
    if (setup == 1) {
        typeRoom(f.get(), "202");
        // The box now shows 203 while 202 is still loaded; the save treats this as no room loaded.
        f->txtRoom->clear();
        QTest::keyClicks(f->txtRoom, "203");
    } else if (setup == 2) {
        QTest::keyClick(f->txtRemarks, Qt::Key_Escape);
        typeRoom(f.get(), "232");
    }
    QVERIFY(f->cmdOptions[frmUpdateRoomStatus::Save]->isEnabled());
    p.database().takeSent();

    QTest::mouseClick(f->cmdOptions[frmUpdateRoomStatus::Save], Qt::LeftButton);

    // Refused before the sign-off: nothing is sent.
    QVERIFY(p.database().takeSent().isEmpty());
    QCOMPARE(boxes.texts(), QStringList{message});
    QCOMPARE(boxes.shown().first().icon, ui::MsgIcon::Exclamation);
    // group_concat of the three statuses in RoomID order must still read A, A, H.
    QCOMPARE(p.database().scalar("select group_concat(Status, '') from Build_File.tbCoRoom "
                                 "where RoomID in ('202', '203', '232') order by RoomID").toString(),
             "AAH");
}

void TestUpdateRoomStatus::remarksStoredAsTyped_data()
{
    QTest::addColumn<QString>("remarks");
    // Covers apostrophes, text longer than 600 characters, letters outside Latin-1 and surrounding
    // blanks.
    QTest::newRow("apostrophes") << "Patient's relative: don't clean yet";
    QTest::newRow("long text") << QString(600, 'x') + " end";
    QTest::newRow("non-Latin letters") << QString::fromUtf8("Ремонт ванной — 浴室修理, café");
    QTest::newRow("blanks around") << "  leaking faucet  ";
}

void TestUpdateRoomStatus::remarksStoredAsTyped()
{
    QFETCH(QString, remarks);
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    LoadedScreen f;
    typeRoom(f.get(), "202");
    clickChoice(f.get(), frmUpdateRoomStatus::OutOfOrder);
    f->txtRemarks->clear();
    test::typeText(f->txtRemarks, remarks);
    QCOMPARE(f->txtRemarks->text(), remarks);
    p.database().takeSent();

    test::answerSignOff("HK001", "1234");
    QTest::mouseClick(f->cmdOptions[frmUpdateRoomStatus::Save], Qt::LeftButton);

    const QStringList sent = p.database().takeSent();
    // Statement 2 (0-based, after the sign-off and the original read) is the defective-room save.
    // Its remarks are trimmed and each apostrophe is doubled inside the quoted text.
    QCOMPARE(sent.value(2), "Housekeeping..sp_House_SaveDefectiveRoom '1','202','"
                                + QString(remarks.trimmed()).replace("'", "''") + "','HK001'");
    // The room master keeps the remarks exactly as typed, blanks included, while the
    // defective-room record keeps them trimmed.
    QCOMPARE(p.database().scalar("select Remarks from Build_File.tbCoRoom where RoomID = '202'").toString(), remarks);
    QCOMPARE(p.database().scalar("select Remarks from Housekeeping.tbHouseDefectiveRoom where RoomID = '202'").toString(),
             remarks.trimmed());
    QCOMPARE(boxes.texts(), QStringList{"Room record successfully updated."});
}

void TestUpdateRoomStatus::failingStepEndsSave()
{
    test::TestProgram p;
    // The trigger aborts every insert into the log table, so the save fails at its log entry.
    p.database().seed({"CREATE TRIGGER Housekeeping.trLogFull BEFORE INSERT ON tbHouseKeepingLog "
                       "BEGIN SELECT RAISE(ABORT, 'The log is full'); END"});
    ui::MsgBoxScript boxes;
    LoadedScreen f;
    typeRoom(f.get(), "202");
    // 202 is A, so choosing Inactive changes the status and the log entry is sent.
    clickChoice(f.get(), frmUpdateRoomStatus::Inactive);
    p.database().takeSent();

    test::answerSignOff("HK001", "1234");
    QTest::mouseClick(f->cmdOptions[frmUpdateRoomStatus::Save], Qt::LeftButton);

    // Reported with the place and the step, and the save stops there: the room master keeps
    // its status and no success is shown.
    QCOMPARE(p.database().takeSent(), (QStringList{signOff, original("202"), logEntry("202", "A", "I")}));
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.shown().first().title, QStringLiteral("Application Error"));
    QVERIFY2(boxes.shown().first().text.startsWith("The log is full"), qPrintable(boxes.shown().first().text));
    QVERIFY(boxes.shown().first().text.endsWith(
        "\r\nin prjHousekeeping.frmUpdateRoomStatus.cmdOptions_Click at line 50"));
    // The status store comes after the log entry, so the room master keeps status A and remarks
    // "Active".
    QCOMPARE(p.database().scalar("select Status || ' ' || Remarks from Build_File.tbCoRoom where RoomID = '202'").toString(),
             "A Active");
    QCOMPARE(f->txtRoom->text(), QStringLiteral("202"));
}

void TestUpdateRoomStatus::exitHidesAndCloseBoxDiscards()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    QPointer<frmUpdateRoomStatus> first = frmUpdateRoomStatus::instance();

    // exec() blocks in its own event loop, so the clicks are queued with a zero timer to run
    // inside it.
    QTimer::singleShot(0, first, [&] {
        test::clickNode(first->tvTreeView, "B20");
        typeRoom(first, "202");
        QTest::mouseClick(first->cmdOptions[frmUpdateRoomStatus::Exit], Qt::LeftButton);
    });
    first->exec();

    // Hidden, not closed: the next opening finds tree, filters, grid and entry as they were.
    QVERIFY(first);
    QVERIFY(first->isHidden());
    // instance() returns the same hidden screen rather than a new one.
    QCOMPARE(frmUpdateRoomStatus::instance(), first.data());
    QCOMPARE(first->StationFilter(), QStringLiteral("20"));
    QCOMPARE(first->grdRooms->rows(), 19);
    QCOMPARE(first->txtRoom->text(), QStringLiteral("202"));

    // Esc reaches the hidden Clear while the screen runs a second time.
    QTimer::singleShot(0, first, [&] {
        // Esc answers the hidden Clear: the entry empties and the screen stays.
        QTest::keyClick(first->txtRemarks, Qt::Key_Escape);
        QVERIFY(first->txtRoom->text().isEmpty());
        QVERIFY(first->isVisible());
        first->close();
    });
    first->exec();
    // Closing posts the screen's deletion; flushing deferred deletions completes it, and the
    // QPointer then reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Closed by its close box it is discarded; the next opening loads it afresh.
    QVERIFY(first.isNull());
    // A fresh screen starts with no filter and an empty grid.
    LoadedScreen again;
    QVERIFY(again->StationFilter().isEmpty());
    QCOMPARE(again->grdRooms->textMatrix(1, 1), QString());
    QVERIFY(boxes.shown().isEmpty());
}
