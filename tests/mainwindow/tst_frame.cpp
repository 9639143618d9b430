/*
 * Tests of the MDIHousekeeping frame: the clock caption, the menu and toolbar states taken from
 * the user's rights row, the Post Charges checks, the exit question, the rooms and nurse-request
 * polls with the pulsing button, polls that run off the window's thread, the busy indication and
 * the About box. Each test first builds a test::TestProgram over a seeded database, then usually a
 * ui::MsgBoxScript, and only then the frame. That order lets the frame's statements and message
 * boxes be recorded and answered. Tests call takeSent() to discard the statements recorded so far,
 * so a later comparison sees only the statements of the step under test.
 */
#include "tst_frame.h"

#include "mainwindow/MDIHousekeeping.h"
#include "mainwindow/Polling.h"
#include "mainwindow/PulseButton.h"
#include "patients/frmList.h"
#include "support/SlowPolls.h"
#include "support/TestProgram.h"
#include "support/UserPath.h"
#include "db/Connection.h"
#include "startup/Program.h"
#include "ui/BusyIndicator.h"
#include "ui/Colour.h"
#include "ui/MsgBox.h"

#include <QAction>
#include <QApplication>
#include <QProgressBar>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

using namespace hk;
using mainwindow::MDIHousekeeping;

namespace {

// An admitted patient in room 101 of a one-room hospital.
const QStringList admitted{
    "INSERT INTO Build_File.tbCoRoomClass VALUES ('A', 'Class A', 'A')",
    "INSERT INTO Build_File.tbCoStation(StationID, Station) VALUES ('10', 'Third Floor')",
    "INSERT INTO Build_File.tbCoAccomodation(AccomodationID, Accomodation, RoomClassID) VALUES ('PRV', 'Private', 'A')",
    "INSERT INTO Build_File.tbCoRoom(RoomID, StationID, AccomodationID, Status) VALUES ('101', '10', 'PRV', 'A')",
    "INSERT INTO PATIENT_DATA.tbMaster(HospNum, LastName, FirstName) VALUES ('H1', 'Reyes', 'Ana')",
    "INSERT INTO PATIENT_DATA.tbPatient(IDNum, HospNum, AdmDate, RoomID) VALUES ('A1', 'H1', '2026-12-01 08:00:00', '101')",
};

// Builds a one-statement fixture giving employee HK001, the user whose settings the frame queries,
// a tbUserSettings row with only the named columns. For example, rightsRow("CL", "1") gives
// "INSERT INTO Housekeeping.tbUserSettings(EmployeeID, CL) VALUES ('HK001', 1)". Returning a list
// lets it be joined to other fixtures with +.
QStringList rightsRow(const QString &columns, const QString &values)
{
    return {QStringLiteral("INSERT INTO Housekeeping.tbUserSettings(EmployeeID, %1) VALUES ('HK001', %2)").arg(columns, values)};
}

} // namespace

// The caption zero-pads the day, spells out the month, puts two spaces before the time and drops
// the seconds: 14:07:59 shows as 14:07.
void TestFrame::clockText()
{
    QCOMPARE(MDIHousekeeping::clockText(QDateTime(QDate(2005, 3, 5), QTime(14, 7, 59))),
             QStringLiteral("(05 March 2005)  14:07"));
}

// The last row writes only SR, as -1, which leaves searching enabled. The columns it does not
// write stay null, and the expected values show that null hides or disables the other commands
// just as 0 does.
void TestFrame::rights_data()
{
    QTest::addColumn<QStringList>("fixture");
    QTest::addColumn<bool>("searchRoom");
    QTest::addColumn<bool>("closeRoom");
    QTest::addColumn<bool>("roomLogShown");
    QTest::addColumn<bool>("checkListShown");
    QTest::addColumn<bool>("roomForCleaningShown");

    QTest::newRow("no row keeps the window as it opened") << QStringList{} << true << true << true << true << true;
    QTest::newRow("flags set") << rightsRow("SR, CR, RoomLog, CheckList, Cleaning", "1, 1, 1, 1, 1")
                               << true << true << true << true << true;
    QTest::newRow("flags cleared") << rightsRow("SR, CR, RoomLog, CheckList, Cleaning", "0, 0, 0, 0, 0")
                                   << false << false << false << false << false;
    QTest::newRow("nulls count as not set") << rightsRow("SR", "-1") << true << false << false << false << false;
}

// Reads the rights once through UserSettings() rather than Load(), so the final comparison proves
// the rights reading sends exactly one statement, the select for HK001.
void TestFrame::rights()
{
    QFETCH(QStringList, fixture);
    // Seed::Empty starts without the demo rows, so only this row's fixture exists.
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    p.database().seed(fixture);
    MDIHousekeeping frame;
    frame.UserSettings();
    QTEST(frame.mnuSearchRoom->isEnabled(), "searchRoom");
    QTEST(frame.btnRoomSearch->isEnabled(), "searchRoom");
    QTEST(frame.mnuCloseRoom->isEnabled(), "closeRoom");
    QTEST(frame.mnuRoomLog->isVisible(), "roomLogShown");
    QTEST(frame.mnuRoomCheckList->isVisible(), "checkListShown");
    QTEST(frame.mnuRoomForCleaning->isVisible(), "roomForCleaningShown");
    // The statement is compared character for character, including its trailing space.
    QCOMPARE(p.database().takeSent(), QStringList{"select * from Housekeeping..tbUserSettings where EmployeeID = 'HK001' "});
}

// With the CL right, Load() enables the Post Charges menu command but leaves its toolbar button
// disabled. Triggering another toolbar command is enough to enable the button, and no message box
// may appear while it happens.
void TestFrame::postChargesFollowsRightsAfterFirstClick()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    p.database().seed(rightsRow("CL", "1"));
    ui::MsgBoxScript boxes;
    MDIHousekeeping frame;
    frame.Load();
    QVERIFY(!frame.btnChargeLinen->isEnabled());
    QVERIFY(frame.mnuChargeLinen->isEnabled());
    // "Closed Bill" only runs its report; "Patient Search" would open the list, which disables
    // "Post Charges" again as it becomes active.
    p.values().programFolder = QFINDTESTDATA("../../reports");
    p.values().mdiArea = frame.mdiArea();
    frame.btnClosedBill->trigger();
    QVERIFY(frame.btnChargeLinen->isEnabled());
    QVERIFY(boxes.shown().isEmpty());
}

// Seeds a discharge notice for A1 with no billed date, picks A1 in the patient list and posts
// charges. The refusal must come as one box titled "Message", and no modal window may be left open
// afterwards.
void TestFrame::postChargesRefusedForUnbilledNotice()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    p.database().seed(admitted + rightsRow("CL", "1"));
    p.database().seed({"INSERT INTO Station.tbNurseDischargeNotice(IDNum, NoticeDate) VALUES ('A1', '2026-12-02')"});
    ui::MsgBoxScript boxes;
    MDIHousekeeping frame;
    p.values().mdiArea = frame.mdiArea();
    frame.show();
    frame.btnPatientSearch->trigger();
    patients::frmList *list = frame.patientList();
    QVERIFY(list);
    test::clickGridRow(list->grdPatient, 1, 2);
    QCOMPARE(frame.pickedAdmission(), QStringLiteral("A1"));
    // Discards the statements of opening and picking in the list, so the comparison below sees
    // only what Post Charges sends.
    p.database().takeSent();
    frame.btnChargeLinen->trigger();
    QCOMPARE(boxes.texts(), QStringList{"Patient was already billed or cleared by your department"});
    QCOMPARE(boxes.shown().first().title, QStringLiteral("Message"));
    // Post Charges reads the rights again before it looks for an unbilled notice, and it sends the
    // two statements in this order.
    QCOMPARE(p.database().takeSent(),
             (QStringList{"select * from Housekeeping..tbUserSettings where EmployeeID = 'HK001' ",
                          "SELECT * FROM STATION..tbNurseDischargeNotice WHERE IdNum = 'A1' AND (billeddate is null)"}));
    QVERIFY(!QApplication::activeModalWidget());
}

// With no patient picked, the button's opener, here replaced by a flag setter through setOpener,
// must not run; only the message asking for a pick appears.
void TestFrame::postChargesWithoutPickSaysSo()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    p.database().seed(admitted + rightsRow("CL", "1"));
    ui::MsgBoxScript boxes;
    MDIHousekeeping frame;
    frame.UserSettings();
    bool opened = false;
    frame.setOpener(frame.btnChargeLinen, [&] { opened = true; });
    frame.btnChargeLinen->trigger();
    QVERIFY(!opened);
    QCOMPARE(boxes.texts(), QStringList{"Pick a patient in the patient list first."});
}

void TestFrame::exitQuestion()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    ui::MsgBoxScript boxes;
    MDIHousekeeping frame;
    frame.show();
    // The answer is queued before close(), because the question is shown during the close and
    // answered from the script.
    boxes.answer(ui::MsgResult::No);
    // Answering No makes close() return false and keeps the frame shown. Both the window's close
    // and the Exit button ask the same question, so two boxes are recorded by the end.
    QVERIFY(!frame.close());
    QVERIFY(frame.isVisible());
    const auto &box = boxes.shown().first();
    QCOMPARE(box.text, QStringLiteral("Are you sure to close the program ? "));
    QCOMPARE(box.title, QStringLiteral("MESSAGE"));
    QCOMPARE(box.buttons, ui::MsgButtons::YesNo);
    QCOMPARE(box.icon, ui::MsgIcon::Information);

    boxes.answer(ui::MsgResult::No);
    frame.btnExit->trigger();
    QVERIFY(frame.isVisible());
    QCOMPARE(boxes.shown().size(), 2);
}

void TestFrame::roomsPoll_data()
{
    QTest::addColumn<QStringList>("fixture");
    QTest::addColumn<bool>("panelShown");
    QTest::addColumn<bool>("roomForCleaningShown");
    QTest::addColumn<bool>("activateShown");

    // A room waits when its patient has a discharge time and the housekeeping row for room 101 is
    // not yet marked for cleaning. The waiting fixture updates tbPatient, so it must follow the
    // admitted rows.
    const QStringList waiting = admitted + QStringList{
        "UPDATE PATIENT_DATA.tbPatient SET DcrDate = '2026-12-05 10:00:00'",
        "INSERT INTO Housekeeping.tbHousekeeping(RoomID, IDNum, PatientStatus, DcrDate, ForCleaning) "
        "VALUES ('101', 'A1', 'D', '2026-12-05 10:00:00', 0)"};
    const QStringList noCleaningRight = rightsRow("Cleaning", "0");
    // The panel appears only when a room waits, and the menu command appears only when the user
    // also has the Cleaning right. The activation command stays hidden in every row.
    QTest::newRow("nothing waiting keeps the rights' state") << noCleaningRight << false << false << false;
    QTest::newRow("a room waiting shows the panel") << waiting + noCleaningRight << true << false << false;
    QTest::newRow("and the command to a user with the right") << waiting + rightsRow("Cleaning", "1") << true << true
                                                             << false;
}

void TestFrame::roomsPoll()
{
    QFETCH(QStringList, fixture);
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    p.database().seed(fixture);
    MDIHousekeeping frame;
    frame.UserSettings();
    // Clears the rights statement, so the rooms poll's own statements start the recorded list.
    p.database().takeSent();
    frame.Get_Communication();
    QTEST(frame.pendingRequestPlace->isVisible(), "panelShown");
    QTEST(frame.mnuRoomForCleaning->isVisible(), "roomForCleaningShown");
    QTEST(frame.mnuActivateDefectiveRooms->isVisible(), "activateShown");
    QVERIFY(!frame.mnuActivateDefectiveRooms->isEnabled());
    const QStringList sent = p.database().takeSent();
    // The rooms poll first asks for the count of rooms to activate, then runs the
    // room-for-cleaning procedure. Its activation command stays disabled in every case.
    QCOMPARE(sent.mid(0, 2), (QStringList{"Housekeeping..sp_House_LoadActivateRoomCount",
                                           "Housekeeping..sp_House_RoomForCleaning '1',''"}));
    // The next rights reading leaves the command as the right says.
    frame.UserSettings();
    QTEST(frame.mnuRoomForCleaning->isVisible(), "roomForCleaningShown");
}

// The nurse-request place and the pulsing follow the open requests. The place shows and pulsing
// starts once a logbook row exists, and both stop again once that row's RequestStatus is 'D'.
void TestFrame::pendingRequestsPoll()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    p.database().seed(admitted);
    MDIHousekeeping frame;
    frame.polling().PendingRequests();
    QVERIFY(!frame.nurseRequestsPlace->isVisible());
    QVERIFY(!frame.polling().pulsing());

    p.database().seed({"INSERT INTO Station.tbNurseLogbook(IDNum, RequestDate, ItemID) VALUES ('A1', '2026-12-05', 'L001')"});
    frame.polling().PendingRequests();
    QVERIFY(frame.nurseRequestsPlace->isVisible());
    QVERIFY(frame.polling().pulsing());

    p.database().seed({"UPDATE Station.tbNurseLogbook SET RequestStatus = 'D'"});
    frame.polling().PendingRequests();
    QVERIFY(!frame.nurseRequestsPlace->isVisible());
    QVERIFY(!frame.polling().pulsing());
}

// Thirteen pulses against the expected list, each value turned into a colour by fromBgr. The sixth
// and seventh values are the same, and the thirteenth repeats the first. The counter then reads 1,
// so the cycle wraps after twelve steps.
void TestFrame::pulseRunsThroughTwelveColours()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    MDIHousekeeping frame;
    const quint32 expected[] = {0xC0FFFF, 0x80FFFF, 0xFFFF, 0xC0C0, 0x8080, 0x4040,
                                0x4040,   0x8080,   0xC0C0, 0xFFFF, 0x80FFFF, 0xC0FFFF, 0xC0FFFF};
    for (quint32 colour : expected) {
        frame.polling().Pulse();
        QCOMPARE(frame.btnNursePendingRequests->colour(), ui::Colour::fromBgr(colour));
    }
    QCOMPARE(frame.polling().pulseCounter(), 1);
}

namespace {

// Counts the events of some kinds that reach an object.
class EventCount : public QObject
{
public:
    // The filter is installed on the watched object for as long as this object lives. The public
    // count is read directly by the test.
    EventCount(QObject *watched, QList<QEvent::Type> types) : m_types(std::move(types)) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (m_types.contains(event->type()))
            ++count;
        // Returning false lets every event go on to the watched object, so counting changes
        // nothing it receives.
        return false;
    }

private:
    QList<QEvent::Type> m_types;
};

} // namespace

void TestFrame::pulseRepaintsTheButtonAlone()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    MDIHousekeeping frame;
    // A wide, shown frame with the request place forced visible puts the button on screen. The 50
    // ms wait lets the first paints finish before any counting starts.
    frame.resize(1600, 900);
    frame.show();
    frame.nurseRequestsPlace->setVisible(true);
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QTest::qWait(50);
    QVERIFY(frame.btnNursePendingRequests->isVisible());
    auto *bar = frame.btnNursePendingRequests->parentWidget();
    // The filters are installed only now, so they count only what the twelve pulses cause: no
    // restyle of the button, no repaint of its parent bar, and at most one button repaint per
    // colour change.
    EventCount restyled(frame.btnNursePendingRequests, {QEvent::PaletteChange, QEvent::StyleChange, QEvent::LayoutRequest});
    EventCount buttonPainted(frame.btnNursePendingRequests, {QEvent::Paint});
    EventCount barPainted(bar, {QEvent::Paint});
    for (int step = 0; step < 12; ++step) {
        frame.polling().Pulse();
        // Posted events are delivered and the loop is given a millisecond after each pulse, so any
        // update it asked for is painted and counted before the next pulse.
        QCoreApplication::sendPostedEvents();
        QTest::qWait(1);
    }
    QCOMPARE(restyled.count, 0);
    QCOMPARE(barPainted.count, 0);
    // Twelve steps, eleven colour changes (the sixth colour repeats): a step that keeps the
    // colour paints nothing.
    QVERIFY2(buttonPainted.count > 0 && buttonPainted.count <= 11, qPrintable(QString::number(buttonPainted.count)));
}

void TestFrame::nurseButtonWithNothingPending()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    ui::MsgBoxScript boxes;
    MDIHousekeeping frame;
    frame.show();
    // The place is forced visible so the button can be clicked. With an empty logbook, the click
    // brings up "No data found." in a box titled "Message".
    frame.nurseRequestsPlace->setVisible(true);
    frame.btnNursePendingRequests->click();
    QCOMPARE(boxes.texts(), QStringList{"No data found."});
    QCOMPARE(boxes.shown().first().title, QStringLiteral("Message"));
}

namespace {

// One open request for A1; it needs the admitted rows seeded before it.
const QStringList nurseRequest{
    "INSERT INTO Station.tbNurseLogbook(IDNum, RequestDate, ItemID) VALUES ('A1', '2026-12-05', 'L001')"};
// Discharges A1 and leaves room 101 not yet marked for cleaning. The UPDATE touches only rows
// already seeded, so the admitted rows must come first.
const QStringList roomWaiting{
    "UPDATE PATIENT_DATA.tbPatient SET DcrDate = '2026-12-05 10:00:00'",
    "INSERT INTO Housekeeping.tbHousekeeping(RoomID, IDNum, PatientStatus, DcrDate, ForCleaning) "
    "VALUES ('101', 'A1', 'D', '2026-12-05 10:00:00', 0)"};

// How late a timer on the window's thread fires, at worst, while it runs.
class LatenessProbe
{
public:
    // The timer fires every 10 ms on the thread that builds the probe. It can only fire while that
    // thread's event loop runs, as it does inside the QTRY waits. Each timeout records how far the
    // gap since the last one exceeded the interval. For example, timeouts at 10 ms and then 250 ms
    // give 250 - 10 - 10 = 230 ms late. The first gap is measured from construction, since m_last
    // starts at 0.
    LatenessProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(interval);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            m_worst = qMax(m_worst, now - m_last - interval);
            m_last = now;
        });
        m_clock.start();
        m_timer.start();
    }
    qint64 worst() const { return m_worst; }

private:
    static constexpr int interval = 10;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_worst = 0;
};

} // namespace

void TestFrame::slowPollsNeverHoldUpTheWindow()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    p.database().seed(admitted);
    test::SlowPolls slow(p, 2000);
    ui::MsgBoxScript boxes;
    // The frame is held in a unique_ptr so it can be destroyed partway through the test, which is
    // how the closing of the polls' connection is checked below.
    auto frame = std::make_unique<MDIHousekeeping>();
    frame->Load();
    frame->show();
    LatenessProbe probe;

    // Each poll statement takes two seconds; the window goes on answering, and still shows
    // what the polls find once they have read it.
    p.database().seed(nurseRequest);
    QTRY_VERIFY_WITH_TIMEOUT(frame->nurseRequestsPlace->isVisible(), 20000);
    QVERIFY(frame->polling().pulsing());
    const QColor colour = frame->btnNursePendingRequests->colour();
    // A colour change proves the pulse timer still runs on the window's thread while a slow poll
    // is under way.
    QTRY_VERIFY(frame->btnNursePendingRequests->colour() != colour);
    QVERIFY(!frame->pendingRequestPlace->isVisible());
    p.database().seed(roomWaiting);
    QTRY_VERIFY_WITH_TIMEOUT(frame->pendingRequestPlace->isVisible(), 20000);
    QVERIFY(frame->mnuRoomForCleaning->isVisible());
    // A poll on the window's thread would hold it up the whole two seconds; the bound leaves
    // room for a loaded machine's scheduling.
    QVERIFY2(probe.worst() < 500, qPrintable(QStringLiteral("the window waited %1 ms").arg(probe.worst())));

    // A poll still running when the next tick comes is not started again beside it.
    QCOMPARE(slow.record().mostAtOnce.load(), 1);
    QVERIFY(boxes.shown().isEmpty());

    // Closing the frame closes the polls' connection on the thread that opened it, and that
    // thread ends with it.
    QThread *polls = slow.record().openedOn;
    // The polls' connection must have been opened on a thread other than the test's own.
    QVERIFY(polls && polls != QThread::currentThread());
    // A QPointer becomes null when the QThread object it watches is deleted, so the isNull check
    // after reset proves the frame's destruction also deleted the polls' thread.
    QPointer<QThread> alive(polls);
    frame.reset();
    QCOMPARE(slow.record().closedOn.load(), polls);
    QVERIFY(alive.isNull());
}

void TestFrame::pollsReadOnlyWhenTheDatabaseChanged()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    p.database().seed(admitted);
    // A delay of 0 makes the statements take no extra time and only records the counts of change
    // checks and statements.
    test::SlowPolls watched(p, 0);
    MDIHousekeeping frame;
    QSignalSpy pendingShown(&frame.polling(), &mainwindow::Polling::pendingShown);
    frame.Load();
    // The first pendingShown signal shows the polls have read the database at least once.
    QVERIFY(pendingShown.wait(20000));
    // The rooms poll that the rights reading asked for ran before the next tick began.
    const auto ticksFrom = [&watched](int ticks) {
        const int until = watched.record().changeChecks + ticks;
        return QTest::qWaitFor([&watched, until] { return watched.record().changeChecks >= until; }, 30000);
    };
    QVERIFY(ticksFrom(1));

    // Nothing written: the polls' statements are not sent again. Two whole ticks have run once
    // the third one has begun.
    const int first = watched.record().statements;
    QVERIFY(first > 0);
    QVERIFY(ticksFrom(3));
    QCOMPARE(watched.record().statements.load(), first);
    QVERIFY(!frame.nurseRequestsPlace->isVisible());

    // A write on the window's own connection is seen as well as another's.
    p.database().seed(nurseRequest);
    QTRY_VERIFY_WITH_TIMEOUT(frame.nurseRequestsPlace->isVisible(), 5000);
    QVERIFY(watched.record().statements > first);
}

void TestFrame::slowStatementShowsTheWindowWaits()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    MDIHousekeeping frame;
    frame.show();
    ui::BusyIndicator *busy = frame.busyIndicator();
    QVERIFY(busy);
    auto *bar = frame.findChild<QProgressBar *>("busyProgress");
    QVERIFY(bar);
    // The shown signal samples the cursor and the bar at the moment the indication appears.
    // Afterwards, the checks show that both are gone once the statement has returned.
    bool cursorWhileShown = false;
    bool barWhileShown = false;
    QObject::connect(busy, &ui::BusyIndicator::shown, [&] {
        cursorWhileShown = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        barWhileShown = bar->isVisible();
    });
    QSignalSpy shown(busy, &ui::BusyIndicator::shown);

    // A quick statement shows nothing.
    startup::program().connection().open(db::Sql(QStringLiteral("SELECT count(*) FROM Build_File.tbCoRoom")));
    QCOMPARE(shown.size(), 0);

    // One that runs past the moment shows the wait cursor and the bar while it runs. The
    // statement grows until this machine takes long enough over it.
    for (qint64 rows = 5000000;; rows *= 4) {
        QVERIFY2(rows < 2000000000, "even the longest statement ran too fast to show the indication");
        shown.clear();
        cursorWhileShown = barWhileShown = false;
        QElapsedTimer clock;
        clock.start();
        const db::ResultSet rs = startup::program().connection().open(db::Sql(
            QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) SELECT count(*) AS c FROM n")
                .arg(rows)));
        // A run must last 50 ms beyond the indicator's delay, so the indicator surely appeared
        // during it.
        if (clock.elapsed() >= ui::BusyIndicator::afterMs + 50)
            break;
    }
    // The indication appears once per slow statement, not again while that statement runs.
    QCOMPARE(shown.size(), 1);
    QVERIFY(cursorWhileShown);
    QVERIFY(barWhileShown);
    QVERIFY(!bar->isVisible());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!busy->isShown());
}

void TestFrame::aboutShowsVersion()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    ui::MsgBoxScript boxes;
    MDIHousekeeping frame;
    // The About command shows the version in a box titled "Housekeeping".
    frame.mnuAbout->trigger();
    QCOMPARE(boxes.texts(), QStringList{"Version 1.0.0"});
    QCOMPARE(boxes.shown().first().title, QStringLiteral("Housekeeping"));
}
