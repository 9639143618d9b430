/*
 * Drives the close-rooms screen against a test database through its tree, its room listing, its
 * search row and its closed-rooms grid, checking each statement the screen sends and what the
 * grids show afterwards. Each test builds its own TestProgram, seeds room states where it needs a
 * known mix, and drains the sent-statement log with takeSent just before the action it measures,
 * so only that action's statements are compared. Message boxes are captured by MsgBoxScript, and
 * modal dialogs are either answered through onNextModal or counted by ModalWatch, so no test waits
 * on a dialog. The helpers find grid rows by the room number in column 1 and click tree nodes by
 * their key.
 */
#include "tst_closerooms.h"

#include "support/ModalWatch.h"
#include "RoomListFixture.h"

#include "rooms/frmCloseRoom.h"
#include "rooms/frmCloseRooms.h"
#include "rooms/frmTagRoomClosed.h"
#include "support/GridActions.h"
#include "support/TestProgram.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"
#include "ui/TreeNodes.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTest>
#include <QTreeWidget>

using namespace hk;
using rooms::frmCloseRooms;
using rooms::frmTagRoomClosed;

namespace {

// Fills the closed-rooms grid. It is sent when the screen is built, on Refresh, and again after a
// room is tagged closed.
const QString closedRoomsStatement = QStringLiteral("Housekeeping..sp_House_RoomsClosed '1'");
// This and the accommodations statement follow closedRoomsStatement when the screen is built, in
// that order, and fill the station and accommodation branches of the tree.
const QString stationsStatement =
    QStringLiteral("Select StationID AS Code, Station AS ItemDescription FROM Build_File..tbCoStation ORDER BY Station");
const QString accomodationsStatement = QStringLiteral(
    "Select AccomodationID AS Code, Accomodation AS ItemDescription FROM Build_File..tbCoAccomodation ORDER BY Accomodation");

// Scans from row 1 because row 0 is the header, and returns the first row whose column 1 equals
// the room. It returns -1 when nothing matches, including a grid that holds only its header. Tests
// use -1 to prove that a room has left a list.
int rowOf(const ui::Grid *grid, const QString &room)
{
    for (int row = 1; row < grid->rows(); ++row)
        if (grid->textMatrix(row, 1) == room)
            return row;
    return -1;
}

// Clicks the item as a user would, through the viewport at the centre of its rectangle, so the
// screen's own click handling runs. scrollToItem comes first because an item scrolled out of view
// has an empty visual rectangle. On a missing key, QVERIFY2 returns from this helper only: the
// test is already marked failed but goes on.
void clickNode(frmCloseRooms &screen, const QString &key)
{
    QTreeWidgetItem *node = ui::TreeNodes::of(screen.tvTreeView)->find(key);
    QVERIFY2(node, qPrintable(key));
    screen.tvTreeView->scrollToItem(node);
    QTest::mouseClick(screen.tvTreeView->viewport(), Qt::LeftButton, {},
                      screen.tvTreeView->visualItemRect(node).center());
}

// Gives the column-0 texts of the node's direct children, in order. A null node gives an empty
// list, so a missing node fails the comparison instead of crashing.
QStringList childTexts(const QTreeWidgetItem *node)
{
    QStringList texts;
    for (int i = 0; node && i < node->childCount(); ++i)
        texts << node->child(i)->text(0);
    return texts;
}

} // namespace

void TestCloseRooms::opensWithClosedRoomsAndTree()
{
    // The screen is only constructed, not shown, so these checks cover what the constructor alone
    // loads and sends.
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    test::seedRoomStates(p.database());
    ui::MsgBoxScript boxes;
    frmCloseRooms screen;

    // The order matters: the closed rooms load first, then the station branch, then the
    // accommodation branch.
    QCOMPARE(p.database().takeSent(), (QStringList{closedRoomsStatement, stationsStatement, accomodationsStatement}));
    const ui::Grid *closed = screen.GridRooms;
    QCOMPARE(test::gridColumn(*closed, 1), QStringList{"202"});
    QCOMPARE(closed->textMatrix(1, 3), QStringLiteral("Medical Ward"));
    QCOMPARE(closed->textMatrix(1, 6), QStringLiteral("Deep cleaning"));
    // Header texts carry a leading and a trailing space, and the comparisons keep them.
    QCOMPARE(closed->textMatrix(0, 4), QStringLiteral(" Updated by (UserName) "));
    QCOMPARE(closed->colWidth(1), 1200);
    // One row means the header only: the listing stays empty until a tree node is clicked or a
    // search runs.
    QCOMPARE(screen.GridListing->rows(), 1);
    QCOMPARE(screen.GridListing->textMatrix(0, 8), QStringLiteral(" Status "));

    const ui::TreeNodes *nodes = ui::TreeNodes::of(screen.tvTreeView);
    // The root is "A", the station group "B" and the accommodation group "C". Child keys are the
    // group letter followed by the item's code: the data rows below pair "B20" with code '20' and
    // "CPRV" with 'PRV'.
    QTreeWidgetItem *root = nodes->find("A");
    QCOMPARE(root->text(0), QStringLiteral("All Rooms"));
    QVERIFY(root->isExpanded());
    QCOMPARE(childTexts(root), (QStringList{"Station", "Accomodation"}));
    QCOMPARE(childTexts(nodes->find("B")), (QStringList{"Intensive Care", "Medical Ward"}));
    QCOMPARE(childTexts(nodes->find("C")), (QStringList{"Private", "Ward"}));
    QVERIFY(nodes->find("B20") && nodes->find("CWRD"));
    QCOMPARE(screen.lblAllRooms->text(), QStringLiteral("All Rooms"));
    QVERIFY(boxes.shown().isEmpty());
}

// Each row pairs a node key with the one statement its click sends and the rooms listed. The root
// and the station group send the same statement with an empty code, and the accommodation group
// sends its own kind with an empty code. All three list the same five active rooms.
void TestCloseRooms::treeNodeShowsItsRooms_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("rooms");

    // Only active rooms are listed: 104 is out of order and 202 closed.
    const QStringList active{"101", "102", "103", "201", "203"};
    QTest::newRow("root") << "A" << "Housekeeping..sp_House_SearchRoom '5',''" << active;
    QTest::newRow("group Station") << "B" << "Housekeeping..sp_House_SearchRoom '5',''" << active;
    QTest::newRow("station") << "B20" << "Housekeeping..sp_House_SearchRoom '5','20'" << QStringList{"201", "203"};
    QTest::newRow("group Accomodation") << "C" << "Housekeeping..sp_House_SearchRoom '1',''" << active;
    QTest::newRow("accommodation") << "CPRV" << "Housekeeping..sp_House_SearchRoom '1','PRV'"
                                   << QStringList{"101", "102", "103"};
}

void TestCloseRooms::treeNodeShowsItsRooms()
{
    QFETCH(QString, key);
    QFETCH(QString, statement);
    QFETCH(QStringList, rooms);

    test::TestProgram p(test::TestDatabase::Seed::Empty);
    test::seedRoomStates(p.database());
    frmCloseRooms screen;
    screen.show();
    // Drops the statements of opening, so only the click's statement is compared.
    p.database().takeSent();

    clickNode(screen, key);

    QCOMPARE(p.database().takeSent(), QStringList{statement});
    QCOMPARE(test::gridColumn(*screen.GridListing, 1), rooms);
    QCOMPARE(screen.GridListing->textMatrix(0, 1), QStringLiteral(" Room No. "));
    QCOMPARE(screen.GridListing->colWidth(9), 2300);
    // Only the root row checks the status column and the beds left. Those values are the same
    // whichever node lists the room.
    if (key == QLatin1String("A")) {
        // What each room holds now, which decides whether it may be closed.
        QCOMPARE(test::gridColumn(*screen.GridListing, 8), (QStringList{"Vacant", "Occupied", "For Cleaning", "Occupied", "Occupied"}));
        // The four-bed ward with one patient has three beds left.
        QCOMPARE(screen.GridListing->textMatrix(rowOf(screen.GridListing, "201"), 7), QStringLiteral("3"));
    }
}

void TestCloseRooms::emptyListsShowNoRows()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    test::seedRoomStates(p.database());
    // Adds station 30 with no rooms, which gives the tree an empty node "B30".
    p.database().seed({"INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES ('30', 'Annex')"});
    frmCloseRooms screen;
    screen.show();
    clickNode(screen, "B20");
    QCOMPARE(test::gridColumn(*screen.GridListing, 1), (QStringList{"201", "203"}));

    // A station without active rooms shows none, not the rooms of the station before.
    clickNode(screen, "B30");
    QCOMPARE(screen.GridListing->rows(), 1);
    QCOMPARE(screen.GridListing->textMatrix(0, 1), QStringLiteral(" Room No. "));

    // Once no room is closed, Refresh shows an empty closed-rooms list.
    p.database().seed({"UPDATE Housekeeping.tbHousekeeping SET Closed = 0"});
    p.database().takeSent();
    QTest::mouseClick(screen.cmdRefresh, Qt::LeftButton);
    QCOMPARE(p.database().takeSent(), QStringList{closedRoomsStatement});
    QCOMPARE(screen.GridRooms->rows(), 1);
    QCOMPARE(screen.GridRooms->textMatrix(0, 1), QStringLiteral(" Room No. "));
}

void TestCloseRooms::failingBranchIsReported()
{
    // Seeds room states on an empty database, then drops the station table, so every statement
    // that reads stations fails.
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    test::seedRoomStates(p.database());
    p.database().seed({"DROP TABLE Build_File.tbCoStation"});
    ui::MsgBoxScript boxes;
    frmCloseRooms screen;

    // The closed rooms name their station too, so their list fails as well; the screen still
    // opens, and the accommodation branch still loads after the station branch failed.
    const QString failure = QStringLiteral("no such table: Build_File.tbCoStation");
    // Each failure appears once, showing the database's error text. Both boxes carry the title
    // "Housekeeping" and no icon.
    QCOMPARE(boxes.texts(), (QStringList{failure, failure}));
    for (const ui::MsgBoxScript::Box &box : boxes.shown()) {
        QCOMPARE(box.title, QStringLiteral("Housekeeping"));
        QCOMPARE(box.icon, ui::MsgIcon::None);
    }
    const ui::TreeNodes *nodes = ui::TreeNodes::of(screen.tvTreeView);
    // The station group node is still created, only left without children.
    QVERIFY(nodes->find("B"));
    QCOMPARE(nodes->find("B")->childCount(), 0);
    QCOMPARE(childTexts(nodes->find("C")), (QStringList{"Private", "Ward"}));
}

void TestCloseRooms::occupiedRoomIsNotOpened()
{
    // A double-click on an occupied row records the room in RoomID but stops at an information
    // box. No tagging dialog opens and no statement is sent.
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    test::seedRoomStates(p.database());
    ui::MsgBoxScript boxes;
    frmCloseRooms screen;
    screen.show();
    clickNode(screen, "A");
    p.database().takeSent();

    // Counts the modal dialogs opened while it lives. Here the count must stay zero.
    test::ModalWatch tagScreen;
    // 201 is a ward with beds left, but a patient lies in it.
    test::doubleClickRow(screen.GridListing, rowOf(screen.GridListing, "201"));

    QCOMPARE(screen.RoomID, QStringLiteral("201"));
    QCOMPARE(boxes.texts(), QStringList{"You cannot close a room which is occupied."});
    QCOMPARE(boxes.shown().first().title, QStringLiteral("Messgae"));
    QCOMPARE(boxes.shown().first().icon, ui::MsgIcon::Information);
    QCOMPARE(tagScreen.opened(), 0);
    QVERIFY(p.database().takeSent().isEmpty());
}

// Each row chooses a search kind by its combo-box text and types a value. The statement pairs that
// kind with its own first argument and passes the typed text unchanged. "rey" in lower case still
// finds room 203.
void TestCloseRooms::searchRowFindsRooms_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("rooms");

    QTest::newRow("room number") << "Room #" << "10" << "Housekeeping..sp_House_SearchRoom '6','10'"
                                 << QStringList{"101", "102", "103"};
    QTest::newRow("last name") << "Lastname" << "rey" << "Housekeeping..sp_House_SearchRoom '2','rey'"
                               << QStringList{"203"};
    QTest::newRow("hospital number") << "Hospital #" << "H2" << "Housekeeping..sp_House_SearchRoom '3','H2'"
                                     << QStringList{"201"};
    QTest::newRow("admission number") << "Admission #" << "A1" << "Housekeeping..sp_House_SearchRoom '4','A1'"
                                      << QStringList{"102"};
    // A confidential patient is not found by name.
    QTest::newRow("confidential name") << "Lastname" << "SAN" << "Housekeeping..sp_House_SearchRoom '2','SAN'"
                                       << QStringList{};
}

void TestCloseRooms::searchRowFindsRooms()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, statement);
    QFETCH(QStringList, rooms);

    // The patients and the confidentiality flag are seeded on top of the room states, so the
    // search has names and numbers to match.
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    test::seedRoomStates(p.database());
    p.database().seed({
        "INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName) VALUES "
        "('H1', 'SANTOS', 'ANA'), ('H2', 'CRUZ', 'JOSE'), ('H3', 'REYES', 'MARIA'), ('H4', 'LIM', 'TONY')",
        "INSERT INTO PATIENT_DATA.tbPatient2 (IDNum, Confidential) VALUES ('A1', 1)",
    });
    frmCloseRooms screen;
    screen.show();
    // Find stays disabled until something is typed, and the next check shows it enabled after
    // typing.
    QVERIFY(!screen.cmdFind->isEnabled());
    screen.cboSearch->setCurrentText(kind);
    QTest::keyClicks(screen.txtSearch, typed);
    QVERIFY(screen.cmdFind->isEnabled());
    p.database().takeSent();

    QTest::mouseClick(screen.cmdFind, Qt::LeftButton);

    QCOMPARE(p.database().takeSent(), QStringList{statement});
    QCOMPARE(test::gridColumn(*screen.GridListing, 1), rooms);
}

void TestCloseRooms::taggingClosesTheRoom()
{
    // Uses the default seed: the full demo hospital, where station 10 holds room 103 ready and
    // room 108 out of order.
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmCloseRooms screen;
    screen.show();
    clickNode(screen, "B10");
    // 103 is vacant and ready; 108 is out of order and not listed.
    QVERIFY(rowOf(screen.GridListing, "103") > 0);
    QCOMPARE(rowOf(screen.GridListing, "108"), -1);
    p.database().takeSent();

    QString roomShown;
    bool saveEnabledAtOpen = true;
    // The handler runs when the next modal dialog opens. Any dialog other than the tagging screen
    // is closed at once, so the test never waits on it.
    test::onNextModal([&](QWidget *dialog) {
        auto *tagging = qobject_cast<frmTagRoomClosed *>(dialog);
        if (!tagging) {
            dialog->close();
            return;
        }
        roomShown = tagging->txtRoomNo->text();
        saveEnabledAtOpen = tagging->cmdSave2->isEnabled();
        QTest::mouseClick(tagging->optClosed, Qt::LeftButton);
        QTest::keyClicks(tagging->txtRemarks2, "For general cleaning");
        // Queues the user and password for the sign-off prompt that Save raises. The password
        // appears as asterisks in the sent log.
        test::answerSignOff("HK001", "1234");
        QTest::mouseClick(tagging->cmdSave2, Qt::LeftButton);
        // Closing the dialog lets the double-click's modal call return, so the checks below run
        // afterwards.
        QTest::mouseClick(tagging->cmdClose2, Qt::LeftButton);
    });
    test::doubleClickRow(screen.GridListing, rowOf(screen.GridListing, "103"));

    QCOMPARE(roomShown, QStringLiteral("103"));
    // Save starts disabled when the tagging screen opens. It is usable only after the Closed
    // option is picked and remarks are typed.
    QVERIFY(!saveEnabledAtOpen);
    QCOMPARE(screen.RoomID, QStringLiteral("103"));
    QCOMPARE(boxes.texts(), QStringList{"Record Saved"});
    // The trace runs in this order: room check, open-admission check, sign-off, stored-status
    // read, save of the closed record, room update, status log from A to C. Then come two reloads:
    // the closed-rooms list and the listing of station 10.
    QCOMPARE(p.database().takeSent(),
             (QStringList{"select RoomID from Build_File..tbCoRoom where RoomID = '103'",
                          "select IDNum from PATIENT_DATA..tbPatient where RoomID = '103' and DcrDate is null",
                          "Housekeeping..sp_Check_User_Department_Access 'HK001','********'",
                          "SELECT RoomID,ISNULL(Status,'') Status FROM BUILD_FILE..tbCoRoom where RoomID = '103'",
                          "Housekeeping..sp_House_SaveRoomClosed '1','103','For general cleaning','HK001'",
                          "Housekeeping..sp_House_UpdateRoom '103','0','HK001'",
                          "HOUSEKEEPING..sp_HouseKeeping_UpdateLogfile '103','HK001','Updated Status for Room: 103 : from A to C',"
                          "'Housekeeping','1.0.0'",
                          closedRoomsStatement, "Housekeeping..sp_House_SearchRoom '5','10'"}));
    QCOMPARE(p.database().scalar("SELECT Status FROM Build_File.tbCoRoom WHERE RoomID = '103'").toString(), QStringLiteral("C"));
    // Joins the three fields with '|' so that one comparison checks the closed flag, the user and
    // the remarks together.
    QCOMPARE(p.database()
                 .scalar("SELECT Closed || '|' || ClosedBy || '|' || Remarks FROM Housekeeping.tbHousekeeping WHERE RoomID = '103'")
                 .toString(),
             QStringLiteral("1|HK001|For general cleaning"));
    // The closed room moves from the active rooms to the rooms closed, whose list now has the
    // widths it gets after tagging.
    QVERIFY(rowOf(screen.GridRooms, "103") > 0);
    // After tagging, column 1 is 1300 wide, while the grid is 1200 wide when the screen first
    // opens.
    QCOMPARE(screen.GridRooms->colWidth(1), 1300);
    QCOMPARE(rowOf(screen.GridListing, "103"), -1);
}

void TestCloseRooms::closedRoomOpensItsUpdate()
{
    // In the demo seed, room 312 starts among the closed rooms and room 228 is also closed.
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmCloseRooms screen;
    screen.show();
    QVERIFY(rowOf(screen.GridRooms, "312") > 0);

    QStringList shown;
    // Records the five fields the update shows, then picks "Activate", signs off and saves.
    // click() is used for the option and a mouse click for Save.
    test::onNextModal([&](QWidget *dialog) {
        auto *update = qobject_cast<rooms::frmCloseRoom *>(dialog);
        if (!update) {
            dialog->close();
            return;
        }
        shown = QStringList{update->txtRoomID->text(), update->txtStation->text(), update->txtHousekeeper->text(),
                            update->txtDateTagged->text(), update->txtRemarks->toPlainText()};
        update->optActivate->click();
        test::answerSignOff("HK001", "1234");
        QTest::mouseClick(update->cmdSave, Qt::LeftButton);
    });
    test::doubleClickRow(screen.GridRooms, rowOf(screen.GridRooms, "312"));

    // The update shows the housekeeper named for the room, not the user who changed it last.
    QCOMPARE(shown.mid(0, 3), (QStringList{"312", "Surgical Station", "SANTIAGO, LOURDES MANALO"}));
    // The date is compared with the stored value, not with a literal, so the check does not depend
    // on when the demo data was seeded.
    QCOMPARE(shown.at(3), p.database().scalar("SELECT DateClosed FROM Housekeeping.tbHousekeeping WHERE RoomID = '312'").toString());
    QCOMPARE(shown.at(4), QStringLiteral("For terminal disinfection"));
    QCOMPARE(p.database().scalar("SELECT Status FROM Build_File.tbCoRoom WHERE RoomID = '312'").toString(), QStringLiteral("A"));
    // The activated room has left the rooms closed.
    QCOMPARE(rowOf(screen.GridRooms, "312"), -1);
    // Only the activated room leaves the list, and the other closed rooms stay.
    QVERIFY(rowOf(screen.GridRooms, "228") > 0);
}

void TestCloseRooms::splitterKeepsBothPanes()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    frmCloseRooms screen;
    // Twips are turned into pixels for this screen, so the test gives the same layout at any
    // screen resolution.
    screen.resize(ui::Twips::toPixelsX(9000, &screen), ui::Twips::toPixelsY(7000, &screen));
    screen.show();
    const int least = ui::Twips::toPixelsX(1500, &screen);
    QSplitter *splitter = screen.imgSplitter;
    // The two pane sizes are summed so that each setSizes call only moves the divider and keeps
    // the total.
    const int total = splitter->sizes().at(0) + splitter->sizes().at(1);

    splitter->setSizes({0, total});
    // Asking for a zero-width pane gives the 1500-twip minimum instead, on either side.
    QCOMPARE(splitter->sizes().at(0), least);
    splitter->setSizes({total, 0});
    QCOMPARE(splitter->sizes().at(1), least);
    // The window's minimum width, at least 3000 twips, leaves room for both panes at their
    // minimum.
    QVERIFY(screen.minimumWidth() >= ui::Twips::toPixelsX(3000, &screen));
}
