/*
 * Checks the nurse request list on a test database. A pending housekeeping request is located in
 * the grid, processed onto a linen charge slip or revoked, and the logbook rows and the list are
 * checked afterwards. Other tests cover search reloads, commands on an empty list, failed loads,
 * requests served elsewhere and confidential patients.
 */
#include "tst_nurserequests.h"

#include "charging/frmLinenCharge.h"
#include "db/Connection.h"
#include "patients/frmCommunication.h"
#include "support/GridActions.h"
#include "support/TestProgram.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

using namespace hk;
using patients::frmCommunication;

namespace {

QString scalar(test::TestProgram &p, const QString &query) { return p.database().scalar(query).toString(); }

// Scans the grid from row 1, since row 0 is the header, comparing the trimmed request reference.
// It returns -1 when the request is absent, and tests use that to show a request left the list.
int rowOfRequest(const ui::Grid *grid, const QString &request)
{
    for (int row = 1; row < grid->rows(); ++row)
        if (grid->textMatrix(row, frmCommunication::RequestReference).trimmed() == request)
            return row;
    return -1;
}

// A pending request of an admitted patient, with its admission.
std::pair<QString, QString> pendingRequest(test::TestProgram &p)
{
    // Ordering by RequestNum makes the pick stable. Once that request is served or revoked, the
    // next call returns the following one.
    const QString request = scalar(p, "SELECT n.RequestNum FROM Station.tbNurseLogbook n JOIN PATIENT_DATA.tbPatient p ON "
                                      "p.IDNum = n.IDNum WHERE n.RequestStatus = 'P' AND n.DepartmentID = 'HK' AND p.DcrDate "
                                      "IS NULL ORDER BY n.RequestNum LIMIT 1");
    return {request, scalar(p, "SELECT IDNum FROM Station.tbNurseLogbook WHERE RequestNum = " + request)};
}

} // namespace

// Processing a selected request opens a linen charge slip under frame. Saving the slip marks the
// request served with the slip's number.
void TestNurseRequests::processedOnTheSlip()
{
    test::TestProgram p;
    p.values().programFolder = QFINDTESTDATA("../../reports");
    ui::MsgBoxScript boxes;
    QMdiArea area;
    p.values().mdiArea = &area;
    QWidget frame;
    const auto [request, admission] = pendingRequest(p);
    QVERIFY(!request.isEmpty());
    // The list is parented to frame, and frame's findChild below finds the slip the list opens.
    auto *list = new frmCommunication(&frame);
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->show();
    const int row = rowOfRequest(list->grdPending, request);
    QVERIFY(row > 0);
    list->grdPending->setCurrentCell(row, 1);
    list->cmdProcess->click();

    auto *slip = frame.findChild<charging::frmLinenCharge *>();
    QVERIFY(slip);
    QVERIFY(slip->isVisible());
    QCOMPARE(slip->txtAdmNum->text(), admission);
    QVERIFY(test::gridColumn(*slip->flgQuery, charging::frmLinenCharge::RequestReference).contains(request));
    const QString number = slip->txtChargeSlip->text();
    test::answerSignOff("HK001", "1234");
    slip->cmdSave->click();
    QCOMPARE(boxes.texts().value(0), QStringLiteral("Record Has Been Saved."));

    // Worked case: the logbook row ends as S, a bar and the slip number, and a fresh list no
    // longer shows the request.
    QCOMPARE(scalar(p, "SELECT RequestStatus || '|' || ChargeSlip FROM Station.tbNurseLogbook WHERE RequestNum = " + request),
             "S|" + number);
    frmCommunication again;
    QCOMPARE(rowOfRequest(again.grdPending, request), -1);
}

// Typing A, b and an apostrophe sends a load for A and another for Ab. The apostrophe is refused,
// so no load follows it, and Return loads Ab once more.
void TestNurseRequests::searchFollowsTheText()
{
    test::TestProgram p;
    frmCommunication list;
    p.database().takeSent();
    QTest::keyClicks(list.txtSearch, "Ab'");
    QTest::keyClick(list.txtSearch, Qt::Key_Return);
    QCOMPARE(p.database().takeSent(), (QStringList{"Housekeeping..sp_Housekeeping_Communication 'A'",
                                                   "Housekeeping..sp_Housekeeping_Communication 'Ab'",
                                                   "Housekeeping..sp_Housekeeping_Communication 'Ab'"}));
    QCOMPARE(list.txtSearch->text(), QStringLiteral("Ab"));
}

// A search that matches nobody leaves the admission column blank. Revoke and Process then send no
// statement and open no slip.
void TestNurseRequests::emptyListDoesNothing()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    QWidget frame;
    auto *list = new frmCommunication(&frame);
    QTest::keyClicks(list->txtSearch, "NOBODYBYTHATNAME");
    QVERIFY(test::gridColumn(*list->grdPending, frmCommunication::Admission).join(QString()).isEmpty());
    p.database().takeSent();
    list->cmdRevoke->click();
    list->cmdProcess->click();
    QCOMPARE(p.database().takeSent(), QStringList{});
    // Each command says why it did nothing, over the list, where the user is looking.
    QCOMPARE(boxes.texts(), (QStringList{"Select a row first.", "Select a row first."}));
    QVERIFY(!frame.findChild<charging::frmLinenCharge *>());
}

// A request served from another connection after the list loaded is refused on revoke and dropped
// from the list. A still-pending one is then revoked with the clerk's code.
void TestNurseRequests::servedRequestNotRevoked()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    const auto [request, admission] = pendingRequest(p);
    frmCommunication list;
    const int row = rowOfRequest(list.grdPending, request);
    QVERIFY(row > 0);
    // Another workstation serves the request while this list still shows it.
    p.database().connection().execute(db::Sql(QStringLiteral("HOUSEKEEPING..sp_House_Update_Nurse_Logbook {}, {}, {}"),
                                              {admission, request, QStringLiteral("C00999Z")}));
    list.grdPending->setCurrentCell(row, 1);
    list.cmdRevoke->click();
    QCOMPARE(boxes.texts(), QStringList{"This request is no longer pending: it was served or revoked already."});
    // ifnull turns a null RevokedBy into an empty string, so S followed by a bar shows the refused
    // revoke wrote nothing.
    QCOMPARE(scalar(p, "SELECT RequestStatus || '|' || ifnull(RevokedBy, '') FROM Station.tbNurseLogbook WHERE RequestNum = " + request),
             QStringLiteral("S|"));
    QCOMPARE(rowOfRequest(list.grdPending, request), -1);

    // A pending one is revoked and leaves the list.
    const auto [next, nextAdmission] = pendingRequest(p);
    list.grdPending->setCurrentCell(rowOfRequest(list.grdPending, next), 1);
    list.cmdRevoke->click();
    QCOMPARE(boxes.texts().last(), QStringLiteral("Data Successfully Revoked!"));
    QCOMPARE(scalar(p, "SELECT RequestStatus || '|' || RevokedBy FROM Station.tbNurseLogbook WHERE RequestNum = " + next),
             QStringLiteral("R|HK001"));
    QCOMPARE(rowOfRequest(list.grdPending, next), -1);
}

void TestNurseRequests::failingLoadKeepsTheListDrawn()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmCommunication list;
    list.show();
    p.database().failStatement(1);
    QTest::keyClicks(list.txtSearch, "A");
    QCOMPARE(boxes.texts().size(), 1);
    // A grid with updates disabled would stop repainting, so the failure must not leave them off.
    QVERIFY(list.grdPending->updatesEnabled());
    // A result without the flag column lists the requests, none of them marked.
    p.database().dropColumn(1, "Urgent");
    QTest::keyClick(list.txtSearch, Qt::Key_Backspace);
    QCOMPARE(boxes.texts().size(), 1);
    QVERIFY(list.grdPending->updatesEnabled());
    QVERIFY(list.grdPending->rows() > 1);
}

// A patient flagged confidential in tbPatient2 stays listed with an empty search but is not found
// by last name.
void TestNurseRequests::confidentialPatientNotFoundByName()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    const auto [request, admission] = pendingRequest(p);
    const QString lastName = scalar(p, "SELECT m.LastName FROM PATIENT_DATA.tbPatient t JOIN PATIENT_DATA.tbMaster m ON "
                                       "m.HospNum = t.HospNum WHERE t.IDNum = '" + admission + "'");
    // The delete first means the insert leaves a single confidential row for the admission.
    p.database().seed({"DELETE FROM PATIENT_DATA.tbPatient2 WHERE IDNum = '" + admission + "'",
                       "INSERT INTO PATIENT_DATA.tbPatient2 (IDNum, Confidential) VALUES ('" + admission + "', 1)"});
    frmCommunication list;
    QVERIFY(rowOfRequest(list.grdPending, request) > 0);
    QTest::keyClicks(list.txtSearch, lastName);
    QTest::keyClick(list.txtSearch, Qt::Key_Return);
    QCOMPARE(rowOfRequest(list.grdPending, request), -1);
}
