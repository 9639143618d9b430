#include "tst_cleaningupdate.h"

#include "cleaning/frmLoad_HouseKeepers.h"
#include "cleaning/frmRoomsforCleaning.h"
#include "cleaning/frmUpdateRoom.h"
#include "mainwindow/MDIHousekeeping.h"
#include "support/FrameDriver.h"
#include "support/GridActions.h"
#include "support/ScreenDrivers.h"
#include "support/TestProgram.h"
#include "support/UserPath.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include <functional>

using namespace hk;
using cleaning::frmLoad_HouseKeepers;
using cleaning::frmUpdateRoom;

namespace {

// The demo hospital in a shown frame, its supervisor logged in.
struct Frame
{
    Frame()
    {
        frame.resize(1200, 800);
        frame.show();
    }
    test::TestProgram program;
    ui::MsgBoxScript boxes;
    mainwindow::MDIHousekeeping frame;
};

// Opens "Communication" › "Room for Cleaning", double-clicks `room` in the list and runs `act`
// on the cleaning update; the update is closed afterwards if `act` left it open.
bool onCleaningUpdate(Frame &f, const QString &room, const std::function<void(frmUpdateRoom *)> &act)
{
    test::onNextModal([room, act](QWidget *dialog) {
        auto *grid = static_cast<cleaning::frmRoomsforCleaning *>(dialog)->flgRoomsGrid;
        test::onNextModal([act](QWidget *update) {
            // The window the clerk works in is the active one.
            update->activateWindow();
            if (QTest::qWaitForWindowActive(update))
                act(static_cast<frmUpdateRoom *>(update));
            if (update->isVisible())
                QTest::mouseClick(static_cast<frmUpdateRoom *>(update)->cmdClose, Qt::LeftButton);
        });
        test::doubleClickRow(grid, int(test::gridColumn(*grid, 1).indexOf(room)) + 1);
    });
    return test::clickMenuCommand(f.frame, "Communication", "Room for Cleaning");
}

// Clicks " ... " and, in the housekeeper search, the row of `housekeeper` (its display name).
void pickHousekeeper(frmUpdateRoom *update, const QString &housekeeper)
{
    test::onNextModal([housekeeper](QWidget *dialog) {
        auto *grid = static_cast<frmLoad_HouseKeepers *>(dialog)->grdHousekeepers;
        test::clickRow(grid, int(test::gridColumn(*grid, 1).indexOf(housekeeper)) + 1);
    });
    QTest::mouseClick(update->cmdSearch, Qt::LeftButton);
}

// Chooses a shift in the SHIFT list as a user does: opens it and types the shift's name.
void chooseShift(frmUpdateRoom *update, const QString &shift)
{
    QTest::mouseClick(update->cboShift, Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), shift);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

QString latestCleaning(test::TestDatabase &db, const QString &room)
{
    return db.scalar(QStringLiteral("select Housekeeper || '|' || ifnull(Shift, '') || '|' || ifnull(Remarks, '') "
                                    "from Housekeeping.tbHouseRoomCleaned where RoomID = '%1' order by CleanID desc limit 1")
                         .arg(room))
        .toString();
}

int cleanings(test::TestDatabase &db, const QString &room)
{
    return db.scalar(QStringLiteral("select count(*) from Housekeeping.tbHouseRoomCleaned where RoomID = '%1'").arg(room))
        .toInt();
}

int logLines(test::TestDatabase &db, const QString &room)
{
    return db.scalar(QStringLiteral("select count(*) from Housekeeping.tbHouseKeepingLog where RoomID = '%1'").arg(room))
        .toInt();
}

// Whether a box shows the whole of its text: the text and the cursor after it fit where the box
// draws them, inside its frame and its margins of 2 pixels.
bool showsWhole(const QLineEdit *box)
{
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.rect = box->contentsRect();
    frame.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    const QRect area = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box).marginsRemoved(box->textMargins());
    return box->fontMetrics().horizontalAdvance(box->text()) + 1 <= area.width() - 2 * 2;
}

} // namespace

void TestCleaningUpdate::namesShowWhole_data()
{
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("panelBeside");
    QTest::newRow("as it opens") << QString() << false;
    QTest::newRow("cleaned, its remarks beside") << "Cleaned" << true;
    QTest::newRow("closed, its remarks below") << "Closed / For Cleaning" << false;
}

// The patient's name, station and date show whole for every room in the list, whichever panel
// the chosen outcome shows; with no panel beside them, the fields reach across the window.
void TestCleaningUpdate::namesShowWhole()
{
    QFETCH(QString, outcome);
    QFETCH(bool, panelBeside);
    Frame f;
    test::UserPath user(f.frame);
    QStringList rooms;
    test::whenModal([&](QWidget *list) {
        rooms = test::gridColumn(*list->findChild<ui::Grid *>(QStringLiteral("flgRoomsGrid")), 1);
        test::key(Qt::Key_Escape);
    });
    user.command("Room for Cleaning");
    QVERIFY(rooms.size() > 1);

    QStringList cut;
    for (qsizetype row = 0; row < rooms.size(); ++row) {
        test::whenModal([&](QWidget *list) {
            test::whenModal([&](QWidget *update) {
                if (!outcome.isEmpty())
                    test::clickRadio(test::button(outcome, update));
                // The layout follows the panel on its next round.
                QApplication::processEvents();
                int reach = 0;
                for (const QLineEdit *box : update->findChildren<QLineEdit *>()) {
                    if (box->isVisible() && box->isReadOnly() && !showsWhole(box))
                        cut << rooms.at(row) + QStringLiteral(": ") + box->text();
                    if (box->isVisible())
                        reach = qMax(reach, box->mapTo(update, QPoint(box->width(), 0)).x());
                }
                // Beyond the margins of the window and of the patient's box, nothing stays empty.
                if (!panelBeside && update->width() - reach > 40)
                    cut << rooms.at(row) + QStringLiteral(": %1 pixels empty beside the fields").arg(update->width() - reach);
                test::key(Qt::Key_Escape);
            });
            test::doubleClickRow(list->findChild<ui::Grid *>(QStringLiteral("flgRoomsGrid")), int(row) + 1);
        });
        user.command("Room for Cleaning");
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

void TestCleaningUpdate::shiftIsTheClerksChoice()
{
    Frame f;
    const int before = cleanings(f.program.database(), "213");
    QString shownShift = "?";
    bool stayedOpen = false;
    QString keptAfterRefusal;
    QVERIFY(onCleaningUpdate(f, "213", [&](frmUpdateRoom *update) {
        test::clickRadio(update->optStatus[frmUpdateRoom::Cleaned]);
        pickHousekeeper(update, "BAUTISTA, ROGELIO SALAZAR");
        QTest::keyClicks(update->txtRemarks, "Linen changed");
        shownShift = update->cboShift->currentText();
        // Saved without a shift: the clerk is asked for one, and nothing is written; what the
        // clerk entered stays on the screen.
        QTest::mouseClick(update->cmdSave, Qt::LeftButton);
        stayedOpen = update->isVisible();
        keptAfterRefusal = update->txtHousekeeperID->text() + '|' + update->txtHousekeeperName->text() + '|'
                           + update->txtRemarks->toPlainText();
        chooseShift(update, "Night");
        test::answerSignOff("HK001", "1234");
        QTest::mouseClick(update->cmdSave, Qt::LeftButton);
    }));

    QVERIFY(shownShift.isEmpty());
    QVERIFY(stayedOpen);
    QCOMPARE(keptAfterRefusal, QStringLiteral("3|BAUTISTA, ROGELIO SALAZAR|Linen changed"));
    QCOMPARE(f.boxes.texts(), (QStringList{"Please choose the SHIFT.", "Room Number 213 is updated"}));
    QCOMPARE(cleanings(f.program.database(), "213"), before + 1);
    QCOMPARE(latestCleaning(f.program.database(), "213"), QStringLiteral("3|Night Shift|Linen changed"));
}

void TestCleaningUpdate::housekeeperSavedIsTheOneShown()
{
    Frame f;
    QString nameAfterTyping = "?";
    QString nameFound, numberFound;
    QStringList searchSent;
    QVERIFY(onCleaningUpdate(f, "214", [&](frmUpdateRoom *update) {
        test::clickRadio(update->optStatus[frmUpdateRoom::Cleaned]);
        chooseShift(update, "Morning");
        pickHousekeeper(update, "BAUTISTA, ROGELIO SALAZAR");
        // A number typed over the one found names nobody: the name goes, and Save refuses it.
        QTest::keyClick(update->txtHousekeeperID, Qt::Key_End);
        QTest::keyClick(update->txtHousekeeperID, Qt::Key_Backspace);
        QTest::keyClicks(update->txtHousekeeperID, "99");
        nameAfterTyping = update->txtHousekeeperName->text();
        QTest::mouseClick(update->cmdSave, Qt::LeftButton);
        // Enter on a number searches for that number, in the search shown a second time.
        QTest::keyClick(update->txtHousekeeperID, Qt::Key_Backspace);
        f.program.database().takeSent();
        test::onNextModal([](QWidget *dialog) {
            auto *grid = static_cast<frmLoad_HouseKeepers *>(dialog)->grdHousekeepers;
            test::clickRow(grid, int(test::gridColumn(*grid, 2).indexOf("9")) + 1);
        });
        QTest::keyClick(update->txtHousekeeperID, Qt::Key_Return);
        searchSent = f.program.database().takeSent();
        nameFound = update->txtHousekeeperName->text();
        numberFound = update->txtHousekeeperID->text();
        test::answerSignOff("HK001", "1234");
        QTest::mouseClick(update->cmdSave, Qt::LeftButton);
    }));

    QVERIFY(nameAfterTyping.isEmpty());
    QCOMPARE(searchSent, QStringList{"Exec Housekeeping..sp_Load_HouseKeepers 1, '9'"});
    QCOMPARE(nameFound, QStringLiteral("TORRES, BENJAMIN LIM"));
    QCOMPARE(numberFound, QStringLiteral("9"));
    QCOMPARE(f.boxes.texts(), (QStringList{"Please choose the housekeeper from the search.", "Room Number 214 is updated"}));
    QCOMPARE(latestCleaning(f.program.database(), "214"), QStringLiteral("9|Morning Shift|"));
}

void TestCleaningUpdate::unchangedStateLogsNothing()
{
    Frame f;
    const int before = logLines(f.program.database(), "229");
    QVERIFY(onCleaningUpdate(f, "229", [&](frmUpdateRoom *update) {
        test::clickRadio(update->optStatus[frmUpdateRoom::Cleaned]);
        chooseShift(update, "Afternoon");
        test::answerSignOff("HK001", "1234");
        QTest::mouseClick(update->cmdSave, Qt::LeftButton);
    }));
    QCOMPARE(f.boxes.texts(), QStringList{"Room Number 229 is updated"});
    // The room was active before its cleaning and is active after it: no change to log.
    QCOMPARE(f.program.database().scalar("select Status from Build_File.tbCoRoom where RoomID = '229'").toString(),
             QStringLiteral("A"));
    QCOMPARE(logLines(f.program.database(), "229"), before);
}
