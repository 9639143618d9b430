#include "tst_slipkeyboard.h"

#include "ChargeFixture.h"

#include "charging/frmItemList.h"
#include "charging/frmLinenCharge.h"
#include "mainwindow/MDIHousekeeping.h"
#include "patients/frmList.h"
#include "startup/frmPatientSearch.h"
#include "support/GridActions.h"
#include "support/ModalWatch.h"
#include "support/UserPath.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace hk;
using charging::frmLinenCharge;
using mainwindow::MDIHousekeeping;

namespace {

// Beside ZAMORA, LUZ (T0001) and YBANEZ (T0002) of the charge fixture: another ZAMORA, a
// confidential ZAMBRANO and a ZAMORA gone home, all in the fixture's class A room.
const QStringList namesakes{
    "INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H0003', 'ZAMORA', 'ANA', "
    "'CRUZ'), ('H0004', 'ZAMBRANO', 'PILAR', 'SY'), ('H0005', 'ZAMORA', 'OSCAR', '')",
    "INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) VALUES "
    "('T0003', 'H0003', '2026-12-11 09:00:00', NULL, 'T01'), ('T0004', 'H0004', '2026-12-11 10:00:00', NULL, 'T01'), "
    "('T0005', 'H0005', '2026-11-02 10:00:00', '2026-11-05 10:00:00', 'T01')",
    "INSERT INTO PATIENT_DATA.tbPatient2 (IDNum, Confidential) VALUES ('T0004', 1)",
};

int rowOf(const ui::Grid *grid, int col, const QString &text)
{
    for (int row = 1; row < grid->rows(); ++row)
        if (grid->textMatrix(row, col).trimmed() == text)
            return row;
    return -1;
}

// The slip that File › Charge Linen opens, modeless: for the patient the user picks in the
// patient list first by a name search, or with no patient picked.
frmLinenCharge *chargeLinen(test::UserPath &user, const QString &pick = {})
{
    if (!pick.isEmpty()) {
        patients::frmList *list = test::listFound(user, pick);
        if (!list)
            return nullptr;
        test::clickGridRow(list->grdPatient, 1, 2);
    }
    user.command("Charge Linen");
    auto *slip = test::screen<frmLinenCharge>();
    // The user waits for the slip to come up before typing into it.
    if (slip && !QTest::qWaitForWindowActive(slip))
        return nullptr;
    return slip;
}

// What has the focus, with the cell the cell editor stands on.
QString focusName(const frmLinenCharge *slip)
{
    const QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("(none)");
    if (focus == slip->txtEnter)
        return QStringLiteral("txtEnter %1,%2").arg(slip->flgQuery->row()).arg(slip->flgQuery->col());
    return focus->objectName();
}

} // namespace

void TestSlipKeyboard::nameSearchLoadsThePatient_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("searchWindow");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("loaded");

    // Several match: the search lists them, never the confidential or discharged namesake,
    // and the user picks one.
    QTest::newRow("start of a last name") << "zam" << true << QStringList{"T0003", "T0001"} << "T0001";
    // One match is taken at once.
    QTest::newRow("last and first name") << "ZAMORA, ANA" << false << QStringList{} << "T0003";
    QTest::newRow("the name as the slip shows it") << "ZAMORA, LUZ MAGSINO" << false << QStringList{} << "T0001";
    QTest::newRow("confidential by admission number") << "T0004" << false << QStringList{} << "T0004";
    // Nobody found: the search shows an empty list, and cancelling it loads nobody.
    QTest::newRow("confidential never by name") << "ZAMBRANO" << true << QStringList{} << "";
    QTest::newRow("discharged never") << "T0005" << true << QStringList{} << "";
}

void TestSlipKeyboard::nameSearchLoadsThePatient()
{
    QFETCH(QString, typed);
    QFETCH(bool, searchWindow);
    QFETCH(QStringList, listed);
    QFETCH(QString, loaded);

    ChargeFixture f;
    f.database().seed(namesakes);
    ui::MsgBoxScript boxes;
    MDIHousekeeping frame;
    f.program.values().mdiArea = frame.mdiArea();
    test::UserPath user(frame);
    frmLinenCharge *slip = chargeLinen(user);
    QVERIFY(slip);
    QVERIFY(slip->txtAdmNum->text().isEmpty());
    QVERIFY(!slip->cmdSave->isEnabled());

    test::click(slip->txtName);
    test::type(typed);
    QStringList shown;
    bool opened = false;
    std::unique_ptr<test::ModalWatch> watch;
    if (searchWindow) {
        test::whenModal([&](QWidget *w) {
            auto *search = qobject_cast<startup::frmPatientSearch *>(w);
            QVERIFY(search);
            opened = true;
            shown = test::gridColumn(*search->grdPatients, 1);
            if (loaded.isEmpty()) {
                QVERIFY(!search->cmdSelect->isEnabled());
                test::press("Cancel", search);
                return;
            }
            // The user picks with a click and Enter on the list.
            const int row = rowOf(search->grdPatients, 1, loaded);
            QVERIFY(row > 0);
            test::clickGridRow(search->grdPatients, row, 2);
            QCOMPARE(QApplication::focusWidget(), search->grdPatients);
            test::key(Qt::Key_Return);
        });
    } else {
        watch = std::make_unique<test::ModalWatch>();
    }
    test::key(Qt::Key_Return);

    QCOMPARE(opened, searchWindow);
    if (watch) {
        QCOMPARE(watch->opened(), 0);
        watch.reset();
    }
    QCOMPARE(shown, listed);
    QCOMPARE(slip->txtAdmNum->text(), loaded);
    QCOMPARE(slip->AdmNum(), loaded);
    QVERIFY(boxes.texts().isEmpty());
    // The slip has the keyboard again, in the name box to try another name, or in the cell
    // editor for the first line.
    if (loaded.isEmpty()) {
        QTRY_COMPARE(QApplication::focusWidget(), slip->txtName);
        return;
    }
    // The patient is the slip's as if chosen in the patient list: a line is priced by the
    // room's class and can be saved.
    QCOMPARE(slip->txtRoom->text(), QStringLiteral("T01"));
    QTRY_COMPARE(QApplication::focusWidget(), slip->txtEnter);
    test::typeLine("ZS01", "2");
    QCOMPARE(slip->flgQuery->textMatrix(1, frmLinenCharge::Amount), QStringLiteral("75"));
    QVERIFY(slip->cmdSave->isEnabled());
    test::answerSignOff("HK001", "1234");
    test::press("Save/Print", slip);
    QCOMPARE(boxes.texts(), QStringList{"Record Has Been Saved."});
    QCOMPARE(f.scalar("SELECT group_concat(IDNum || ':' || Quantity || ':' || Amount) FROM Housekeeping.tbHouseCharges WHERE "
                      "IDNum LIKE 'T%'"),
             loaded + ":2:75.0");
}

void TestSlipKeyboard::anotherPatientOnlyOnAnEmptySlip()
{
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    MDIHousekeeping frame;
    f.program.values().mdiArea = frame.mdiArea();
    test::UserPath user(frame);
    frmLinenCharge *slip = chargeLinen(user, "ZAMORA");
    QVERIFY(slip);
    QCOMPARE(slip->txtAdmNum->text(), QStringLiteral("T0001"));
    test::typeLine("ZS01", "2");

    // The line is priced for this patient's room: another patient is refused while it stands.
    test::click(slip->txtName);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    test::type("YBANEZ");
    {
        test::ModalWatch watch;
        test::key(Qt::Key_Return);
        QCOMPARE(watch.opened(), 0);
    }
    QCOMPARE(boxes.texts(), QStringList{"Save or clear the charges entered before choosing another patient."});
    QCOMPARE(slip->txtAdmNum->text(), QStringLiteral("T0001"));
    QCOMPARE(slip->flgQuery->textMatrix(1, frmLinenCharge::Code), QStringLiteral("ZS01"));

    // Clear leaves the slip without a patient; the name box finds the next one.
    test::press("Clear", slip);
    QVERIFY(slip->txtAdmNum->text().isEmpty());
    test::click(slip->txtName);
    test::type("YBANEZ");
    test::key(Qt::Key_Return);
    QCOMPARE(slip->txtAdmNum->text(), QStringLiteral("T0002"));
    QCOMPARE(QApplication::focusWidget(), slip->txtEnter);
    QVERIFY(slip->cmdList->isEnabled());
}

void TestSlipKeyboard::tabLeavesTheGridAndComesBack()
{
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    MDIHousekeeping frame;
    f.program.values().mdiArea = frame.mdiArea();
    test::UserPath user(frame);
    frmLinenCharge *slip = chargeLinen(user, "ZAMORA");
    QVERIFY(slip);
    test::typeLine("ZS01", "2");
    QCOMPARE(focusName(slip), QStringLiteral("txtEnter 2,1"));

    // Tab goes through the cells a user types in, leaves the grid after the last one, reaches
    // Issued By and the four commands, and comes round through the name into the grid again.
    QStringList forward;
    for (int i = 0; i < 8; ++i) {
        test::key(Qt::Key_Tab);
        forward << focusName(slip);
    }
    QCOMPARE(forward, (QStringList{"txtEnter 2,3", "txtIssuedBy", "cmdList", "cmdSave", "cmdClear", "cmdClose", "txtName",
                                   "txtEnter 2,3"}));
    QStringList back;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        back << focusName(slip);
    }
    QCOMPARE(back, (QStringList{"txtEnter 2,1", "txtEnter 1,3", "txtEnter 1,1", "txtName", "cmdClose"}));

    // Shift+Tab from Issued By goes back into the grid; what is typed there is the box's.
    test::click(slip->txtIssuedBy);
    test::type("ANNA");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(slip), QStringLiteral("txtEnter 1,1"));
    QCOMPARE(slip->txtIssuedBy->text(), QStringLiteral("ANNA"));

    // Inside the grid the arrows and Enter keep their ways.
    test::key(Qt::Key_Right);
    QCOMPARE(focusName(slip), QStringLiteral("txtEnter 1,2"));
    test::key(Qt::Key_Down);
    QCOMPARE(focusName(slip), QStringLiteral("txtEnter 2,2"));
    QVERIFY(boxes.texts().isEmpty());
}

void TestSlipKeyboard::pickerHandsTheKeyboardBack()
{
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    MDIHousekeeping frame;
    f.program.values().mdiArea = frame.mdiArea();
    test::UserPath user(frame);
    frmLinenCharge *slip = chargeLinen(user, "ZAMORA");
    QVERIFY(slip);
    test::whenModal([](QWidget *w) {
        auto *picker = qobject_cast<charging::frmItemList *>(w);
        QVERIFY(picker);
        test::clickGridRow(picker->flgItemGrid, rowOf(picker->flgItemGrid, 1, "ZP01"));
        test::press("Select", picker);
    });
    test::type("TEST");
    test::key(Qt::Key_Return);

    // The quantity typed right after the pick lands in the slip's line.
    QTRY_COMPARE(test::activeWindow(), slip);
    test::type("3");
    test::key(Qt::Key_Return);
    QCOMPARE(slip->flgQuery->textMatrix(1, frmLinenCharge::Code), QStringLiteral("ZP01"));
    QCOMPARE(slip->flgQuery->textMatrix(1, frmLinenCharge::Quantity), QStringLiteral("3"));
    QCOMPARE(slip->txtTotal->text(), QStringLiteral("60.00"));

    // A picker closed without a choice leaves the keyboard in the code cell.
    test::whenModal([](QWidget *w) { test::press("Close", w); });
    test::type("NOSUCH");
    test::key(Qt::Key_Return);
    QTRY_COMPARE(test::activeWindow(), slip);
    QCOMPARE(focusName(slip), QStringLiteral("txtEnter 2,1"));
}

void TestSlipKeyboard::tabCommitsTheCell()
{
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    MDIHousekeeping frame;
    f.program.values().mdiArea = frame.mdiArea();
    test::UserPath user(frame);
    frmLinenCharge *slip = chargeLinen(user, "ZAMORA");
    QVERIFY(slip);
    // Tab out of CODE looks the item up, as Enter does; Tab out of QUANTITY prices the line.
    test::type("ZS01");
    test::key(Qt::Key_Tab);
    QCOMPARE(slip->flgQuery->textMatrix(1, frmLinenCharge::Code), QStringLiteral("ZS01"));
    QCOMPARE(slip->flgQuery->textMatrix(1, frmLinenCharge::Description), QStringLiteral("TEST SHEET"));
    QCOMPARE(focusName(slip), QStringLiteral("txtEnter 1,3"));
    test::type("2");
    test::key(Qt::Key_Tab);
    QCOMPARE(slip->flgQuery->textMatrix(1, frmLinenCharge::Quantity), QStringLiteral("2"));
    QCOMPARE(slip->flgQuery->textMatrix(1, frmLinenCharge::Amount), QStringLiteral("75"));
    QCOMPARE(slip->txtTotal->text(), QStringLiteral("75.00"));
    QCOMPARE(focusName(slip), QStringLiteral("txtEnter 2,1"));
    // A quantity changed and left by Tab is priced again.
    test::key(Qt::Key_Up);
    test::key(Qt::Key_Right);
    test::key(Qt::Key_Right);
    QCOMPARE(focusName(slip), QStringLiteral("txtEnter 1,3"));
    test::key(Qt::Key_End);
    test::key(Qt::Key_Backspace);
    test::type("3");
    test::key(Qt::Key_Tab);
    QCOMPARE(slip->flgQuery->textMatrix(1, frmLinenCharge::Amount), QStringLiteral("112.5"));
    QCOMPARE(slip->txtTotal->text(), QStringLiteral("112.50"));
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join('|')));
}

void TestSlipKeyboard::downGoesFromTheSearchToTheItems()
{
    ChargeFixture f;
    ui::MsgBoxScript boxes;
    MDIHousekeeping frame;
    f.program.values().mdiArea = frame.mdiArea();
    test::UserPath user(frame);
    frmLinenCharge *slip = chargeLinen(user, "ZAMORA");
    QVERIFY(slip);
    QString picked;
    test::whenModal([&](QWidget *w) {
        auto *picker = qobject_cast<charging::frmItemList *>(w);
        QVERIFY(picker);
        // The picker opens with nothing in its list picked; the user is in its search box.
        QCOMPARE(picker->flgItemGrid->row(), 0);
        test::click(picker->findChild<QLineEdit *>("txtItem"));
        test::key(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), picker->flgItemGrid);
        QCOMPARE(picker->flgItemGrid->row(), 1);
        test::key(Qt::Key_Down);
        picked = picker->flgItemGrid->textMatrix(2, 1).trimmed();
        test::key(Qt::Key_Return);
    });
    test::type("TEST");
    test::key(Qt::Key_Return);
    QVERIFY(!picked.isEmpty());
    QTRY_COMPARE(test::activeWindow(), slip);
    QCOMPARE(slip->flgQuery->textMatrix(1, frmLinenCharge::Code).trimmed(), picked);
}
