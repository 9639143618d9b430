/*
 * Checks that a user who lacks a right cannot reach that right's commands from the frame window.
 * Each test builds a LoggedIn fixture: a test program seeded with demo data, with one right column
 * optionally zeroed for the user, and a frame that is loaded and shown while MsgBoxScript records
 * every message box. Menus, tool buttons and grids are driven through the support helpers, and
 * ModalWatch counts the dialogs opened, so a refused command must open nothing.
 */
#include "tst_rights.h"

#include "charging/frmLinenCharge.h"
#include "mainwindow/MDIHousekeeping.h"
#include "mainwindow/PulseButton.h"
#include "patients/frmCommunication.h"
#include "patients/frmList.h"
#include "support/FrameDriver.h"
#include "support/GridActions.h"
#include "support/ModalWatch.h"
#include "support/TestProgram.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace hk;
using mainwindow::MDIHousekeeping;

namespace {

// A demo user logged in, the frame loaded and shown as the program starts it.
struct LoggedIn
{
    // takenAway goes into the UPDATE unquoted, as a column name, so it must name a column of
    // tbUserSettings; when it is empty, the user keeps the seeded rights.
    explicit LoggedIn(const QString &user, const QString &takenAway = {}) : program(test::TestDatabase::Seed::Demo, user)
    {
        // A right no demo user lacks is taken away from the user first, as a supervisor would.
        if (!takenAway.isEmpty())
            program.database().seed({QStringLiteral("UPDATE Housekeeping.tbUserSettings SET %1 = 0 WHERE EmployeeID = '%2'")
                                         .arg(takenAway, user)});
        // These values are filled in before Load runs; the frame already exists here, because
        // members are built before the constructor body.
        program.values().programFolder = QFINDTESTDATA("../../reports");
        program.values().mdiArea = frame.mdiArea();
        frame.resize(1200, 800);
        frame.show();
        frame.Load();
    }

    // Declaration order matters: the program and the box script are built before the frame and
    // destroyed after it.
    test::TestProgram program;
    ui::MsgBoxScript boxes;
    MDIHousekeeping frame;
};

// The request is appended to the SQL unquoted, so it must be numeric text; with no matching row,
// the null result gives an empty string.
QString pendingStatus(test::TestProgram &p, const QString &request)
{
    return p.database().scalar("SELECT RequestStatus FROM Station.tbNurseLogbook WHERE RequestNum = " + request).toString();
}

} // namespace

// Each row gives a user, an optional right to zero, the menu and command texts, and the object
// name of the tool-bar action, which is empty when the command has no tool button.
void TestRights::commandOutOfReachWithoutRight_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("takenAway");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("button");

    // Row names are the right's column; the users are demo users without it (embedded/README.md).
    QTest::newRow("SR") << "HK006" << "" << "File" << "Search Room" << "btnRoomSearch";
    QTest::newRow("CL") << "HK004" << "" << "File" << "Charge Linen" << "btnChargeLinen";
    QTest::newRow("CR") << "HK006" << "" << "File" << "Close Room / For Cleaning" << "";
    QTest::newRow("RO") << "HK006" << "" << "File" << "Rooms for Occupancy" << "";
    QTest::newRow("DN") << "HK004" << "" << "File" << "Patients with Discharge Notice" << "";
    QTest::newRow("DN, the patients' diagnoses") << "HK004" << "" << "Reports" << "Discharge with Diagnosis" << "";
    // HK006 otherwise holds RoomAvail, so the fixture zeroes it first.
    QTest::newRow("RoomAvail") << "HK006" << "RoomAvail" << "Viewing" << "Room Availability" << "";
    QTest::newRow("RoomStat") << "HK006" << "RoomStat" << "Viewing" << "Room Status" << "btnRoomStatus";
    QTest::newRow("RecentAdm") << "HK004" << "" << "Viewing" << "Recent Admission" << "";
    QTest::newRow("Cancellation") << "HK002" << "" << "File Maintenance" << "Cancellation" << "";
    QTest::newRow("Reprint") << "HK004" << "" << "File Maintenance" << "RePrint ChargeSlip" << "";
    QTest::newRow("UpdateRoom") << "HK002" << "" << "File Maintenance" << "Update Room Status" << "";
    QTest::newRow("RA") << "HK006" << "" << "Reports" << "Rooms Availability" << "";
    QTest::newRow("RC") << "HK006" << "" << "Reports" << "Rooms Cleaned" << "";
    QTest::newRow("Defective") << "HK002" << "" << "Reports" << "Defective Rooms" << "";
    QTest::newRow("Income") << "HK002" << "" << "Reports" << "Income Report" << "";
    QTest::newRow("Cleaning") << "HK006" << "Cleaning" << "Communication" << "Room for Cleaning" << "";
    QTest::newRow("Engineering") << "HK002" << "" << "Communication" << "Activate Defective Room" << "";
    QTest::newRow("RoomLog") << "HK002" << "" << "File Maintenance" << "Room Log" << "";
    QTest::newRow("RoomLog, the turnarounds") << "HK002" << "" << "Reports" << "Room Turnaround by Station" << "";
    QTest::newRow("CheckList") << "HK002" << "" << "File Maintenance" << "Room CheckList" << "";
}

void TestRights::commandOutOfReachWithoutRight()
{
    QFETCH(QString, user);
    QFETCH(QString, takenAway);
    QFETCH(QString, menu);
    QFETCH(QString, command);
    QFETCH(QString, button);

    // The supervisor reaches the command: the driver can click it.
    {
        // The scope ends the supervisor's frame and watch before the second user logs in.
        LoggedIn supervisor("HK001");
        test::ModalWatch watch;
        QVERIFY(test::clickMenuCommand(supervisor.frame, menu, command));
    }

    LoggedIn u(user, takenAway);
    test::ModalWatch watch;
    // A named action that is not found fails the row instead of being skipped.
    QAction *toolButton = button.isEmpty() ? nullptr : u.frame.findChild<QAction *>(button);
    QVERIFY(button.isEmpty() || toolButton);
    // As the frame opens; after the rooms poll, which finds rooms waiting for cleaning; and
    // after a tool-bar click, which reads the rights again.
    for (int look = 0; look < 3; ++look) {
        if (look == 1)
            u.frame.Get_Communication();
        if (look == 2)
            QVERIFY(test::clickToolButton(u.frame, u.frame.btnClosedBill));
        // The pass number is the failure message, so a failure shows which pass let the command
        // through.
        QVERIFY2(!test::clickMenuCommand(u.frame, menu, command), qPrintable(QString::number(look)));
        if (toolButton)
            QVERIFY(!test::clickToolButton(u.frame, toolButton));
    }
    // A cleaning recorded on this workstation counts the waiting rooms again.
    u.frame.Get_Discharges();
    QVERIFY(!test::clickMenuCommand(u.frame, menu, command));
    // This count covers every attempt since the watch began, on the menu and on the tool bar.
    QCOMPARE(watch.opened(), 0);
}

void TestRights::postChargesFollowsChargeLinen_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("allowed");
    // Of these three demo users, only HK002 holds Charge Linen.
    QTest::newRow("a clerk with the right") << "HK002" << true;
    QTest::newRow("a room inspector without it") << "HK004" << false;
    QTest::newRow("a laundry aide without it") << "HK006" << false;
}

void TestRights::postChargesFollowsChargeLinen()
{
    QFETCH(QString, user);
    QFETCH(bool, allowed);
    LoggedIn u(user);
    QVERIFY(test::clickToolButton(u.frame, u.frame.btnPatientSearch));
    patients::frmList *list = u.frame.patientList();
    QVERIFY(list);
    // The grid needs more than one row so that row 1 can be clicked.
    QVERIFY(list->grdPatient->rows() > 1);
    test::clickRow(list->grdPatient, 1, 2);
    QVERIFY(!list->selectedAdmission().isEmpty());

    // Both the button's enabled state and whether the driver's click succeeds must match the
    // right.
    QCOMPARE(u.frame.btnChargeLinen->isEnabled(), allowed);
    test::ModalWatch watch;
    QCOMPARE(test::clickToolButton(u.frame, u.frame.btnChargeLinen), allowed);
    if (!allowed)
        QCOMPARE(watch.opened(), 0);
}

void TestRights::nurseRequestsNeedChargeLinen()
{
    LoggedIn aide("HK006");
    // The query takes the lowest pending HK request of a patient who has not been discharged, so
    // Process and Revoke have something to act on.
    const QString request = aide.program.database()
                                .scalar("SELECT n.RequestNum FROM Station.tbNurseLogbook n JOIN PATIENT_DATA.tbPatient p ON "
                                        "p.IDNum = n.IDNum WHERE n.RequestStatus = 'P' AND n.DepartmentID = 'HK' AND "
                                        "p.DcrDate IS NULL ORDER BY n.RequestNum LIMIT 1")
                                .toString();
    QVERIFY(!request.isEmpty());
    // The pulsing button shows the waiting requests to everyone.
    QTRY_VERIFY2_WITH_TIMEOUT(aide.frame.nurseRequestsPlace->isVisible(), "no request pending", 5000);
    QTRY_VERIFY(aide.frame.btnNursePendingRequests->isVisible());
    QTest::mouseClick(aide.frame.btnNursePendingRequests, Qt::LeftButton);
    auto *requests = aide.frame.findChild<patients::frmCommunication *>();
    QVERIFY(requests);
    test::clickRow(requests->grdPending, 1, 2);
    const QString chosen = requests->grdPending->textMatrix(1, patients::frmCommunication::RequestReference).trimmed();

    // Process must not open the linen charge form, and Revoke must leave the request's status at
    // 'P'.
    QTest::mouseClick(requests->cmdProcess, Qt::LeftButton);
    QVERIFY(!aide.frame.findChild<charging::frmLinenCharge *>());
    QTest::mouseClick(requests->cmdRevoke, Qt::LeftButton);
    QCOMPARE(pendingStatus(aide.program, chosen), QStringLiteral("P"));

    const QString refusal = QStringLiteral("This needs the \"Charge Linen\" right, which you do not have.");
    // Each of the two refused clicks shows the same refusal once; a third box, or a missing one,
    // fails the comparison.
    QCOMPARE(aide.boxes.texts(), (QStringList{refusal, refusal}));
    QCOMPARE(aide.boxes.shown().first().title, QStringLiteral("Message"));
}
