/*
 * Drives the reprint charge-slip screen with the keys and clicks a user makes, against the
 * fixture's database plus the slips that addSlips seeds. Each test searches through txtAdmNum and
 * picks from lstPatients by the entry's "admission-" prefix. It then checks the filled fields, the
 * charge grid, the message boxes recorded by MsgBoxScript and the statements the database
 * received. The QMdiArea set in the program values is where the report preview is expected to
 * open. takeSent is called just before the action under test, so a later takeSent holds only what
 * that action sent.
 */
#include "tst_reprint.h"

#include "ChargeFixture.h"

#include "charging/frmReprintChargeSlip.h"
#include "reports/frmReportViewer.h"
#include "support/GridActions.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace hk;
using charging::frmReprintChargeSlip;

namespace {

// ChargeFixture's two patients with a slip each, and a third whose last name holds a "-".
void addSlips(ChargeFixture &f)
{
    // The '-' in the last name puts two dashes in the list entry "T0003-DELA PAZ-REYES, ANA", and
    // the name field must still show the whole name. T0003 gets two slips on different days,
    // C90003Z and C90004Z, and the grid is expected to list them in that order.
    f.database().seed({
        "INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H0003', "
        "'DELA PAZ-REYES', 'ANA', '')",
        "INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, RoomID) VALUES ('T0003', 'H0003', "
        "'2026-12-11 09:00:00', 'T01')",
        "INSERT INTO Housekeeping.tbHouseCharges (CSNumber, IDNum, HospNum, RoomID, ItemID, Quantity, Amount, TransDate, "
        "UserID, ChargeType) VALUES ('C90001Z', 'T0001', 'H0001', 'T01', 'ZS01', 2, 75, '2026-12-11 10:00:00', 'HK001', "
        "'C'), ('C90003Z', 'T0003', 'H0003', 'T01', 'ZP01', 1, 20, '2026-12-11 11:00:00', 'HK001', 'C'), "
        "('C90004Z', 'T0003', 'H0003', 'T01', 'ZS01', 1, 37.5, '2026-12-12 11:00:00', 'HK001', 'C')",
    });
}

// Clearing first keeps an earlier search's text from being typed onto; Return is what starts the
// search.
void search(frmReprintChargeSlip &screen, const QString &text)
{
    screen.txtAdmNum->clear();
    QTest::keyClicks(screen.txtAdmNum, text);
    QTest::keyClick(screen.txtAdmNum, Qt::Key_Return);
}

// Picks the list's entry that begins with the admission number, with the keys a user presses.
void pick(frmReprintChargeSlip &screen, const QString &admission)
{
    // Matching the admission number with its '-' keeps "T0001" from also matching an entry such as
    // "T00010-…". A failed QCOMPARE here records the failure but returns only from pick, so the
    // calling test carries on.
    const QList<QListWidgetItem *> found = screen.lstPatients->findItems(admission + '-', Qt::MatchStartsWith);
    QCOMPARE(found.size(), 1);
    screen.lstPatients->setCurrentItem(found.first());
    QTest::keyClick(screen.lstPatients, Qt::Key_Return);
}

// Texts are kept in list order, so comparing them also checks the order of the entries.
QStringList entries(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

void TestReprint::reprintOfOneSlip()
{
    ChargeFixture f;
    addSlips(f);
    ui::MsgBoxScript boxes;
    QMdiArea area;
    f.program.values().mdiArea = &area;
    frmReprintChargeSlip screen;
    screen.show();

    search(screen, "dela paz");
    QVERIFY(screen.lstPatients->isVisible());
    QCOMPARE(entries(screen.lstPatients), QStringList{"T0003-DELA PAZ-REYES, ANA"});
    pick(screen, "T0003");
    QVERIFY(!screen.lstPatients->isVisible());
    QCOMPARE((QStringList{screen.txtAdmNum->text(), screen.txtPatientName->text(), screen.txtHospNum->text(),
                          screen.txtRoom->text()}),
             (QStringList{"T0003", "DELA PAZ-REYES, ANA", "H0003", "T01"}));
    // Only the picked admission's slips are listed; T0001's C90001Z is not among them.
    QCOMPARE(test::gridColumn(*screen.GridCharges, frmReprintChargeSlip::SlipNumber), (QStringList{"C90003Z", "C90004Z"}));

    // Draining the log here leaves only the statements sent by the reprint itself for the check
    // below.
    f.database().takeSent();
    // Row 2 is the second slip, C90004Z, because slip rows start at 1. Picking the second slip
    // rather than the first shows that the report reads the clicked row.
    test::clickRow(screen.GridCharges, 2);
    screen.cmdEnter->click();
    QVERIFY(boxes.texts().isEmpty());
    QCOMPARE(screen.result(), int(QDialog::Accepted));
    QVERIFY2(f.database().takeSent().join('\n').contains("'C90004Z'"), "the report reads the picked slip");
    // The preview is the first subwindow of that MDI area, and it must hold a frmReportViewer.
    QMdiSubWindow *preview = area.subWindowList().value(0);
    QVERIFY(preview);
    QVERIFY(qobject_cast<reports::frmReportViewer *>(preview->widget()));
}

// A patient picked after another shows nothing of the first: not its hospital number, room
// or slips, even when the new admission is gone and has no charges left.
void TestReprint::pickedPatientLeavesNothingOfTheLast()
{
    ChargeFixture f;
    addSlips(f);
    ui::MsgBoxScript boxes;
    QMdiArea area;
    f.program.values().mdiArea = &area;
    frmReprintChargeSlip screen;
    screen.show();

    search(screen, "T000");
    QCOMPARE(entries(screen.lstPatients), (QStringList{"T0001-ZAMORA, LUZ MAGSINO", "T0003-DELA PAZ-REYES, ANA"}));
    pick(screen, "T0003");
    // Three rows for T0003's two slips: row 0 holds no slip, matching the clickRow(…, 2) used for
    // the second slip above.
    QCOMPARE(screen.GridCharges->rows(), 3);
    // The list is reopened while the screen still shows T0003, so the pick below must replace
    // T0003's hospital number, room and slips.
    search(screen, "T000");
    // Admitting cancels T0001 while the list is open.
    f.database().seed({"DELETE FROM Housekeeping.tbHouseCharges WHERE IDNum = 'T0001'",
                       "DELETE FROM PATIENT_DATA.tbPatient WHERE IDNum = 'T0001'"});
    // T0001 is still in the list built before the deletion, so this picks an admission with no
    // patient row and no charges.
    pick(screen, "T0001");
    QCOMPARE((QStringList{screen.txtAdmNum->text(), screen.txtPatientName->text(), screen.txtHospNum->text(),
                          screen.txtRoom->text()}),
             (QStringList{"T0001", "ZAMORA, LUZ MAGSINO", "", ""}));
    // Joining the column and testing for empty accepts both a grid with no slip rows and one left
    // with blank rows.
    QVERIFY(test::gridColumn(*screen.GridCharges, frmReprintChargeSlip::SlipNumber).join(QString()).isEmpty());

    f.database().takeSent();
    screen.cmdEnter->click();
    // With nothing behind the pick, Enter gives this message, sends no statement and opens no
    // preview.
    QCOMPARE(boxes.texts(), QStringList{"Pick a patient and a charged item whose slip is to be printed."});
    QVERIFY(f.database().takeSent().isEmpty());
    QVERIFY(area.subWindowList().isEmpty());
}

void TestReprint::apostropheInTheSearch()
{
    ChargeFixture f;
    addSlips(f);
    // The doubled quote is SQL's escape for one quote, so the stored last name is O'NEIL; C90002Z
    // gives T0002 a slip.
    f.database().seed({"UPDATE PATIENT_DATA.tbMaster SET LastName = 'O''NEIL' WHERE HospNum = 'H0002'",
                       "INSERT INTO Housekeeping.tbHouseCharges (CSNumber, IDNum, HospNum, RoomID, ItemID, Quantity, "
                       "Amount, TransDate, UserID, ChargeType) VALUES ('C90002Z', 'T0002', 'H0002', 'T01', 'ZS01', 1, "
                       "37.5, '2026-12-11 12:00:00', 'HK001', 'C')"});
    ui::MsgBoxScript boxes;
    frmReprintChargeSlip screen;
    screen.show();
    screen.txtAdmNum->setText("O'NEIL");
    QTest::keyClick(screen.txtAdmNum, Qt::Key_Return);
    // No box means the search ran without an error even though the typed text holds a quote.
    QVERIFY(boxes.texts().isEmpty());
    QCOMPARE(entries(screen.lstPatients), QStringList{"T0002-O'NEIL, RUEL"});
}

void TestReprint::admissionFoundInAnyCase()
{
    ChargeFixture f;
    addSlips(f);
    ui::MsgBoxScript boxes;
    frmReprintChargeSlip screen;
    screen.show();
    // Lower-case "t000" still lists both admissions, shown in upper case as stored.
    search(screen, "t000");
    QCOMPARE(entries(screen.lstPatients), (QStringList{"T0001-ZAMORA, LUZ MAGSINO", "T0003-DELA PAZ-REYES, ANA"}));
}
