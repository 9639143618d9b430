/*
 * Checks that each save of several room screens runs as one unit. For every writing statement of a
 * save, failingStepUndoesSave plants a failure at that statement and expects the whole database
 * snapshot unchanged, no success message, the planted failure text shown, the entry kept and no
 * open transaction. completedSaveKeepsEveryStep runs each save without a failure and checks that
 * it sent at least as many statements as the table's last writing step and changed the database.
 * runSave fills in one screen, arms the failure just before the click and returns an Outcome whose
 * checks the tests apply. The steps table drives both data functions.
 */
#include "tst_wholesave.h"

#include "support/ScreenDrivers.h"
#include "RoomStatusFixture.h"

#include "rooms/frmCleanItems.h"
#include "rooms/frmCloseRoom.h"
#include "rooms/frmDefectiveRoom.h"
#include "rooms/frmTagRoomClosed.h"
#include "rooms/frmUpdateRoomStatus.h"
#include "support/TestProgram.h"
#include "ui/MsgBox.h"
#include "ui/DateField.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

using namespace hk;

namespace {

// Picks the screen runSave drives and, where a screen offers several, which choice it saves.
enum class Save { StatusOutOfOrder, StatusActive, TagClosed, TagDefective, DefectiveActivated, ClosedActivated,
                  ClosedRemarks, Checklist };

// The text both tests look for in the shown messages after a statement was made to fail.
const char *const plantedFailure = "Planted failure of a test.";

// A screen after its save was pressed: whether it still shows the entry for another try.
struct Outcome
{
    // Message shown only on a completed save; failingStepUndoesSave expects it absent.
    QString success;
    // Tells whether the screen still shows the entry, so the user can try again.
    std::function<bool()> entryKept;
    // Disposes of the screen; a scope guard runs it when the test ends.
    std::function<void()> discard;
};

Outcome runSave(Save save, test::TestProgram &p, int failAt)
{
    // Drops the statements sent while filling in, so statement numbers count from the click. A
    // positive failAt makes that statement fail; 0 plants nothing.
    const auto arm = [&] {
        p.database().takeSent();
        if (failAt > 0)
            p.database().failStatement(failAt);
    };
    switch (save) {
    case Save::StatusOutOfOrder:
    case Save::StatusActive: {
        // The shared status screen; discard closes it and flushes deferred deletions, as the
        // status screen tests do.
        QPointer<rooms::frmUpdateRoomStatus> f = rooms::frmUpdateRoomStatus::instance();
        f->show();
        const bool outOfOrder = save == Save::StatusOutOfOrder;
        const QString room = outOfOrder ? QStringLiteral("202") : QStringLiteral("108");
        QTest::keyClicks(f->txtRoom, room);
        QTest::keyClick(f->txtRoom, Qt::Key_Return);
        test::clickRadio(f->optRoomStatus[outOfOrder ? rooms::frmUpdateRoomStatus::OutOfOrder
                                                     : rooms::frmUpdateRoomStatus::Active]);
        f->DTPicker1[rooms::frmUpdateRoomStatus::From]->setDate(QDate(2027, 3, 5));
        f->DTPicker1[rooms::frmUpdateRoomStatus::To]->setDate(QDate(2027, 3, 12));
        arm();
        test::answerSignOff("HK001", "1234");
        QTest::mouseClick(f->cmdOptions[rooms::frmUpdateRoomStatus::Save], Qt::LeftButton);
        return {QStringLiteral("Room record successfully updated."), [f, room] { return f && f->txtRoom->text() == room; },
                [f] {
                    if (f)
                        f->close();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                }};
    }
    case Save::TagClosed:
    case Save::TagDefective: {
        // The shared pointer copied into the lambdas keeps the screen alive until the Outcome is
        // dropped, so discard has nothing to do.
        auto f = std::make_shared<rooms::frmTagRoomClosed>();
        f->show();
        f->txtRoomNo->setText(QStringLiteral("214"));
        QTest::mouseClick(save == Save::TagClosed ? f->optClosed : f->optDefective, Qt::LeftButton);
        QTest::keyClicks(f->txtRemarks2, QStringLiteral("Leaking faucet"));
        arm();
        test::answerSignOff("HK001", "1234");
        QTest::mouseClick(f->cmdSave2, Qt::LeftButton);
        return {QStringLiteral("Record Saved"), [f] { return f->txtRoomNo->text() == QLatin1String("214"); }, [f] {}};
    }
    case Save::DefectiveActivated: {
        // discard deletes the screen, and the QPointer makes the checks read false rather than
        // touch a deleted screen.
        QPointer<rooms::frmDefectiveRoom> f = new rooms::frmDefectiveRoom;
        f->setRoom(QStringLiteral("206"), QStringLiteral("Medical Ward Station"), QStringLiteral("HK001"),
                   QStringLiteral("2027-03-05 08:00"), QStringLiteral("Ceiling repaired"));
        f->show();
        test::clickRadio(f->optActivate);
        arm();
        test::answerSignOff("HK001", "1234");
        QTest::mouseClick(f->cmdSave, Qt::LeftButton);
        return {QStringLiteral("Room Number 206 is now ready to use!"), [f] { return f && f->isVisible(); },
                [f] { delete f.data(); }};
    }
    case Save::ClosedActivated:
    case Save::ClosedRemarks: {
        QPointer<rooms::frmCloseRoom> f = new rooms::frmCloseRoom;
        f->setRoom(QStringLiteral("312"), QStringLiteral("Surgical Station"), QStringLiteral("DELA CRUZ, JUAN R."),
                   QStringLiteral("03 / 05 / 2027"), QStringLiteral("Cleaned"));
        f->show();
        if (save == Save::ClosedActivated)
            test::clickRadio(f->optActivate);
        arm();
        test::answerSignOff("HK001", "1234");
        QTest::mouseClick(f->cmdSave, Qt::LeftButton);
        return {QStringLiteral("Room Number 312 is updated"), [f] { return f && f->isVisible(); },
                [f] { delete f.data(); }};
    }
    case Save::Checklist: {
        QPointer<rooms::frmCleanItems> f =
            new rooms::frmCleanItems(QStringLiteral("101 "), QStringLiteral("Intensive Care"),
                                     QStringLiteral("DELA CRUZ, JUAN RIVERA"), QStringLiteral("2026-03-05 08:01:00"));
        f->show();
        arm();
        // A completed save opens the board; close it at once.
        if (failAt == 0)
            test::onNextModal([](QWidget *w) { w->close(); });
        QTest::mouseClick(f->cmdSave, Qt::LeftButton);
        return {QStringLiteral("already save"), [f] { return f && f->isVisible(); }, [f] { delete f.data(); }};
    }
    }
    return {};
}

// The statements of each save after its button is pressed (the checks before it included),
// and the first and last of them that write.
struct Steps
{
    const char *name;
    Save save;
    bool boardRooms; // the small hospital of the board in place of the demo hospital
    int firstWrite;
    int lastWrite;
};

// Positions are 1-based in the sent list from the click. For "status update, out of order": 1
// sign-off, 2 original read, 3 defective-room save, 4 state save, 5 hold dates, 6 log entry, 7
// status store, 8 reload, so the writes run from 3 to 7.
const Steps steps[] = {
    {"status update, out of order", Save::StatusOutOfOrder, false, 3, 7},
    {"status update, activated", Save::StatusActive, false, 3, 6},
    {"room tagged closed", Save::TagClosed, false, 5, 7},
    {"room tagged defective", Save::TagDefective, false, 5, 7},
    {"defective room activated", Save::DefectiveActivated, false, 3, 4},
    {"closed room activated", Save::ClosedActivated, false, 3, 5},
    {"closed room remarks", Save::ClosedRemarks, false, 3, 4},
    {"cleaning checklist", Save::Checklist, true, 1, 4},
};

// Columns shared by both data functions; the save is stored as an int and cast back to Save.
void addSaves()
{
    QTest::addColumn<int>("save");
    QTest::addColumn<bool>("boardRooms");
}

std::unique_ptr<test::TestProgram> hospital(bool boardRooms)
{
    // The checklist runs on an empty database seeded with the board rooms; every other save runs
    // on the demo hospital.
    auto p = std::make_unique<test::TestProgram>(boardRooms ? test::TestDatabase::Seed::Empty
                                                            : test::TestDatabase::Seed::Demo);
    if (boardRooms)
        test::seedBoardRooms(p->database());
    return p;
}

} // namespace

void TestWholeSave::failingStepUndoesSave_data()
{
    addSaves();
    QTest::addColumn<int>("failAt");
    // One row per writing statement, e.g. five rows for the out-of-order status update, failing at
    // statements 3 through 7.
    for (const Steps &s : steps)
        for (int n = s.firstWrite; n <= s.lastWrite; ++n)
            QTest::addRow("%s, statement %d", s.name, n) << int(s.save) << s.boardRooms << n;
}

void TestWholeSave::failingStepUndoesSave()
{
    QFETCH(int, save);
    QFETCH(bool, boardRooms);
    QFETCH(int, failAt);
    auto p = hospital(boardRooms);
    // A snapshot of the whole database, so a failure at any step must also undo the writes made
    // before it.
    const QString before = p->database().snapshot();
    ui::MsgBoxScript boxes;

    const Outcome outcome = runSave(Save(save), *p, failAt);
    // The guard disposes of the screen even when a later check ends the test early.
    const auto discard = qScopeGuard(outcome.discard);

    QCOMPARE(p->database().snapshot(), before);
    const QStringList shown = boxes.texts();
    QVERIFY2(!shown.contains(outcome.success), qPrintable(shown.join(" / ")));
    QVERIFY2(std::any_of(shown.cbegin(), shown.cend(),
                         [](const QString &t) { return t.contains(QLatin1String(plantedFailure)); }),
             qPrintable(shown.join(" / ")));
    QVERIFY(outcome.entryKept());
    // A failed save must not leave its transaction open.
    QVERIFY(!p->database().connection().inTransaction());
}

void TestWholeSave::completedSaveKeepsEveryStep_data()
{
    addSaves();
    QTest::addColumn<int>("statements");
    // lastWrite is the least number of statements a completed save must send.
    for (const Steps &s : steps)
        QTest::addRow("%s", s.name) << int(s.save) << s.boardRooms << s.lastWrite;
}

void TestWholeSave::completedSaveKeepsEveryStep()
{
    QFETCH(int, save);
    QFETCH(bool, boardRooms);
    QFETCH(int, statements);
    auto p = hospital(boardRooms);
    const QString before = p->database().snapshot();
    ui::MsgBoxScript boxes;

    const Outcome outcome = runSave(Save(save), *p, 0);
    const auto discard = qScopeGuard(outcome.discard);

    // The table of failing steps above reaches the save's last writing statement.
    const QStringList sent = p->database().takeSent();
    // At least, not exactly, because statements such as the status screen's reload may follow the
    // last write.
    QVERIFY2(sent.size() >= statements, qPrintable(sent.join('\n')));
    QVERIFY2(p->database().snapshot() != before, "nothing was saved");
    QVERIFY2(boxes.texts().contains(outcome.success), qPrintable(boxes.texts().join(" / ")));
    QVERIFY(!p->database().connection().inTransaction());
}
