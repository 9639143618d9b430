/*
 * Drives the discharge-notice list and the clearance dialog against an embedded test database,
 * then checks the statements sent, the rows stored and the message boxes shown. Each test builds
 * its own TestProgram and scripts message boxes and sign-off answers before the click that needs
 * them. Modal handlers are registered before the command that opens a dialog, nested in the order
 * the dialogs appear. Most tests use the demo patient with an extra bed, whose clearance also
 * stops bed charging and opens a print preview of the slip.
 */
#include "tst_discharge.h"

#include "db/Connection.h"
#include "db/EmbeddedDatabase.h"
#include "mainwindow/MDIHousekeeping.h"
#include "patients/frmClearPatient.h"
#include "patients/frmDischargeNotice.h"
#include "reports/Report.h"
#include "reports/ReportBody.h"
#include "support/ScreenDrivers.h"
#include "support/TestProgram.h"
#include "support/UserPath.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>

using namespace hk;
using patients::frmClearPatient;
using patients::frmDischargeNotice;

namespace {

// The standing notice of the demo patient with an extra bed.
const QString bedPatient = QStringLiteral("0500110");

// Scans top-level rows in order for the one whose column 2 holds the admission number, and returns
// nullptr when none matches.
QTreeWidgetItem *rowOf(QTreeWidget *list, const QString &admission)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(2) == admission)
            return list->topLevelItem(i);
    return nullptr;
}

// Runs a query on the test database and returns its value as text, so results compare as strings.
QString scalar(test::TestProgram &p, const QString &query) { return p.database().scalar(query).toString(); }

} // namespace

// Follows one clearance from the frame's menu through the list, the clearance, the sign-off, the
// save and the slip preview, back to the list, and records what each dialog shows in seen.
void TestDischarge::roadOfOneClearance()
{
    test::TestProgram p;
    // With the reports folder found, the extra-bed slip loads, so the save ends in a preview
    // window and not an error box.
    p.values().programFolder = QFINDTESTDATA("../../reports");
    ui::MsgBoxScript boxes;
    mainwindow::MDIHousekeeping frame;
    p.values().mdiArea = frame.mdiArea();
    frame.show();
    // The demo patient needs an extra-bed row, or the bed-charging statements expected below would
    // not be sent.
    const QString slip = scalar(p, "SELECT CSNumber FROM Housekeeping.tbHouseExtraBed WHERE IDNum = '0500110'");
    QVERIFY(!slip.isEmpty());
    // Picks a notice that is active, cleared, not yet billed and of a patient not yet discharged,
    // so the list marks it clear.
    const QString cleared = scalar(p, "SELECT IDNum FROM Station.tbNurseDischargeNotice n WHERE ClearDate IS NOT NULL "
                                      "AND BilledDate IS NULL AND RecordStatus = 'A' AND (SELECT DcrDate FROM "
                                      "PATIENT_DATA.tbPatient p WHERE p.IDNum = n.IDNum) IS NULL LIMIT 1");
    // Drains the statements from the setup queries, so the log compared below starts with the
    // frame's own.
    p.database().takeSent();
    // The sub-window count before the save is the index the preview takes, and the base for the
    // one window the save adds.
    const int windows = frame.mdiArea()->subWindowList().size();

    QStringList seen;
    // Handlers are nested in the order the dialogs open: the list, the clearance, then the list
    // shown again.
    test::onNextModal([&](QWidget *w) {
        auto *list = qobject_cast<frmDischargeNotice *>(w);
        QVERIFY(list);
        QTreeWidgetItem *open = rowOf(list->lvwRequest, bedPatient);
        QVERIFY(open);
        // Each row carries its state in the user role: the open notice reads open and the cleared
        // one reads clear.
        seen << open->data(0, Qt::UserRole).toString() << rowOf(list->lvwRequest, cleared)->data(0, Qt::UserRole).toString();
        // With no current row, Select opens nothing and the list stays up.
        list->cmdSelect->click();
        QVERIFY(list->isVisible());
        list->lvwRequest->setCurrentItem(open);
        test::onNextModal([&](QWidget *c) {
            auto *clearance = qobject_cast<frmClearPatient *>(c);
            QVERIFY(clearance);
            // Before the save, the date box holds the For clearing placeholder and Cleared by
            // already shows the clerk as a code in parentheses followed by the name.
            seen << clearance->txtAdmNo->text() << clearance->txtClearDate->text() << clearance->txtClearedBy->text();
            QVERIFY(clearance->GridCharges->textMatrix(0, 0).contains("ChargeSlip#"));
            // The apostrophe and the double quotes check the quoting: the statement and the stored
            // remarks carry a backtick where the apostrophe was.
            QTest::keyClicks(clearance->txtClearRemarks, "Pillow's cover \"torn\"");
            test::answerSignOff("HK001", "1234");
            clearance->cmdSave->click();
            seen << QString::number(frame.mdiArea()->subWindowList().size() - windows);
            test::onNextModal([&](QWidget *again) {
                auto *reopened = qobject_cast<frmDischargeNotice *>(again);
                QVERIFY(reopened);
                QTreeWidgetItem *row = rowOf(reopened->lvwRequest, bedPatient);
                QVERIFY(row);
                seen << row->data(0, Qt::UserRole).toString();
                reopened->cmdClose->click();
            });
        });
        list->cmdSelect->click();
    });
    frame.mnuDischargeNotice->trigger();

    QCOMPARE(seen, (QStringList{"open", "clear", bedPatient, "For clearing", "(HK001) Dela Cruz, Maria Santos", "1", "clear"}));
    // A single information box titled Housekeeping reports the clearance, and no error box comes
    // from the slip.
    QCOMPARE(boxes.texts(), QStringList{"Patient has been cleared for discharge."});
    QCOMPARE(boxes.shown().first().title, QStringLiteral("Housekeeping"));
    QCOMPARE(boxes.shown().first().icon, ui::MsgIcon::Information);
    const QStringList sent = p.database().takeSent();
    // The log starts and ends with the list load, once on opening and once when the list is shown
    // again.
    QCOMPARE(sent.first(), QStringLiteral("Housekeeping..sp_House_LoadDischargeNotice "));
    const QStringList expected{
        "Housekeeping..sp_House_LoadDischargeNoticePatient '0500110'",
        "Housekeeping..sp_House_GetCharges '0500110'",
        test::signOffStatement(),
        "Housekeeping..sp_House_ClearPatientForDischarge '0500110','HK001','Pillow`s cover \"torn\"'",
        "Housekeeping..sp_House_SearchExtraBedCharge '0500110'",
        "Housekeeping..sp_House_UpdateBedCharging '0500110','HK001'",
    };
    // Between the two loads the order is notice, charges, sign-off, clearance, extra-bed search,
    // then stopping the bed charge.
    QCOMPARE(sent.mid(1, expected.size()), expected);
    QCOMPARE(sent.last(), QStringLiteral("Housekeeping..sp_House_LoadDischargeNotice "));

    // The stored remarks keep the backtick form, and the ClearDate test reads 1.
    QCOMPARE(scalar(p, "SELECT ClearedBy || '|' || ClearRemarks || '|' || (ClearDate IS NOT NULL) FROM "
                       "Station.tbNurseDischargeNotice WHERE IDNum = '0500110'"),
             QStringLiteral("HK001|Pillow`s cover \"torn\"|1"));
    // A result of exactly 0:HK001 means one extra-bed row, with charging off and stopped by the
    // clerk who signed.
    QCOMPARE(scalar(p, "SELECT group_concat(IsCharging || ':' || StoppedBy) FROM Housekeeping.tbHouseExtraBed WHERE IDNum = '0500110'"),
             QStringLiteral("0:HK001"));
    // value gives null when no window was added at that index, and QVERIFY then fails.
    QMdiSubWindow *preview = frame.mdiArea()->subWindowList().value(windows);
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), QStringLiteral("Print ExtraBed Charges"));
}

// Another connection clears the notice after the dialog has loaded it. Saving in the dialog then
// refuses, opens no slip, accepts the dialog and keeps the other clerk's values.
void TestDischarge::twoConnectionsClearOneNotice()
{
    test::TestProgram p;
    p.values().programFolder = QFINDTESTDATA("../../reports");
    ui::MsgBoxScript boxes;
    QMdiArea area;
    p.values().mdiArea = &area;
    frmClearPatient first(bedPatient);
    QCOMPARE(first.txtClearDate->text(), QStringLiteral("For clearing"));

    // The other workstation clears the notice while this one still shows it open.
    db::Connection other(std::make_unique<db::EmbeddedDatabase>(p.database().folder()));
    // The {} placeholders take the listed values in order: admission, clerk, remarks.
    other.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_ClearPatientForDischarge {},{},{}"),
                          {bedPatient, QStringLiteral("HK002"), QStringLiteral("done")}));
    other.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_UpdateBedCharging {},{}"), {bedPatient, QStringLiteral("HK002")}));

    test::answerSignOff("HK001", "1234");
    first.cmdSave->click();

    QCOMPARE(boxes.texts(), QStringList{"This patient was already cleared for discharge."});
    QVERIFY(area.subWindowList().isEmpty());
    QCOMPARE(first.result(), int(QDialog::Accepted));
    QCOMPARE(scalar(p, "SELECT ClearedBy || '|' || ClearRemarks FROM Station.tbNurseDischargeNotice WHERE IDNum = '0500110'"),
             QStringLiteral("HK002|done"));
    QCOMPARE(scalar(p, "SELECT group_concat(StoppedBy) FROM Housekeeping.tbHouseExtraBed WHERE IDNum = '0500110'"),
             QStringLiteral("HK002"));

    // Opened again, the notice is read-only.
    frmClearPatient again(bedPatient);
    QVERIFY(!again.cmdSave->isEnabled());
    QCOMPARE(again.cmdIgnore->text(), QStringLiteral("&Close"));
    QCOMPARE(again.txtClearedBy->text(), QStringLiteral("HK002"));
    QVERIFY(again.txtClearRemarks->isReadOnly());
}

// Empty sign-off answers cancel the sign-off. The save then leaves no override cursor, shows no
// box, sends no statement (not even the sign-off's) and sets no clearance date.
void TestDischarge::cancelledSignOffRestoresCursor()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmClearPatient clearance(bedPatient);
    p.database().takeSent();
    test::answerSignOff(QString(), QString());
    clearance.cmdSave->click();
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(boxes.texts().isEmpty());
    // The clearance stays as it was, for the clerk to save again.
    QCOMPARE(clearance.result(), int(QDialog::Rejected));
    QVERIFY(clearance.cmdSave->isEnabled());
    QCOMPARE(p.database().takeSent(), QStringList{});
    QCOMPARE(scalar(p, "SELECT ClearDate IS NULL FROM Station.tbNurseDischargeNotice WHERE IDNum = '0500110'"), QStringLiteral("1"));
}

// An admission with no notice, apostrophe included, leaves the admission box empty, and Save then
// sends nothing and shows why.
void TestDischarge::saveWithoutNoticeRefused()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmClearPatient clearance(QStringLiteral("NO-SUCH'"));
    QVERIFY(clearance.txtAdmNo->text().isEmpty());
    p.database().takeSent();
    clearance.cmdSave->click();
    QCOMPARE(boxes.texts(), QStringList{"There is no discharge notice to clear."});
    QCOMPARE(p.database().takeSent(), QStringList{});
}

void TestDischarge::failingReportStillStopsBed()
{
    test::TestProgram p;
    // With a folder that does not exist, the slip report fails.
    p.values().programFolder = QStringLiteral("/no/such/folder");
    ui::MsgBoxScript boxes;
    frmClearPatient clearance(bedPatient);
    test::answerSignOff("HK001", "1234");
    clearance.cmdSave->click();
    // The slip's failure box comes first and the success box last, and the bed charge is stopped
    // either way.
    QCOMPARE(boxes.texts().size(), 2);
    QVERIFY(boxes.texts().first().startsWith("The extra-bed slip "));
    QCOMPARE(boxes.texts().last(), QStringLiteral("Patient has been cleared for discharge."));
    QCOMPARE(scalar(p, "SELECT group_concat(IsCharging) FROM Housekeeping.tbHouseExtraBed WHERE IDNum = '0500110'"),
             QStringLiteral("0"));
}

// Typing the 43-character sentence keeps its first 30 characters, up to the space after 1, with
// the cursor at 30. Typing at the start of the full box is ignored and the cursor stays at 0.
// Deleting the S frees one place, so the s typed next fits, and the saved remarks are those 30
// characters.
void TestDischarge::remarksKeepTheFirstThirtyTyped()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    frmClearPatient clearance(bedPatient);
    test::showActive(&clearance);
    test::click(clearance.txtClearRemarks);
    test::type("Sheets and pillow returned, 1 towel missing");
    QCOMPARE(clearance.txtClearRemarks->toPlainText(), QStringLiteral("Sheets and pillow returned, 1 "));
    QCOMPARE(clearance.txtClearRemarks->textCursor().position(), 30);
    // A full box takes nothing more, wherever it is typed, and the cursor stays where it was.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
    test::type("OK ");
    QCOMPARE(clearance.txtClearRemarks->toPlainText(), QStringLiteral("Sheets and pillow returned, 1 "));
    QCOMPARE(clearance.txtClearRemarks->textCursor().position(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    test::type("s");
    QCOMPARE(clearance.txtClearRemarks->toPlainText(), QStringLiteral("sheets and pillow returned, 1 "));
    test::answerSignOff("HK001", "1234");
    test::press("Save", &clearance);
    QCOMPARE(scalar(p, "SELECT ClearRemarks FROM Station.tbNurseDischargeNotice WHERE IDNum = '" + bedPatient + "'"),
             QStringLiteral("sheets and pillow returned, 1 "));
}

// With the RoomID column dropped from a result, the list's error names the missing column and
// Close stays enabled.
void TestDischarge::noticeListWithoutAColumnSaysWhich()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    p.database().dropColumn(1, "RoomID");
    frmDischargeNotice list;
    QCOMPARE(boxes.texts(), QStringList{"Item cannot be found in the collection: column 'RoomID'"});
    QVERIFY(list.cmdClose->isEnabled());
}

// A click on a row gives the list focus, and Return then opens that row's clearance. Ignore leads
// back to the list, which Escape closes.
void TestDischarge::enterOnTheListSelects()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    mainwindow::MDIHousekeeping frame;
    p.values().mdiArea = frame.mdiArea();
    test::UserPath user(frame);
    QStringList seen;
    test::whenModal([&](QWidget *w) {
        auto *list = qobject_cast<frmDischargeNotice *>(w);
        QVERIFY(list);
        QTreeWidgetItem *row = rowOf(list->lvwRequest, bedPatient);
        QVERIFY(row);
        // Scrolling first puts the row's visual rectangle inside the viewport, where the click
        // lands.
        list->lvwRequest->scrollToItem(row);
        // Waits until the list is the active window, so the click and key presses reach it.
        QTRY_VERIFY(list->isActiveWindow());
        QTest::mouseClick(list->lvwRequest->viewport(), Qt::LeftButton, {},
                          list->lvwRequest->visualItemRect(row).center());
        QCOMPARE(QApplication::focusWidget(), list->lvwRequest);
        test::whenModal([&](QWidget *c) {
            auto *clearance = qobject_cast<frmClearPatient *>(c);
            QVERIFY(clearance);
            seen << clearance->txtAdmNo->text();
            test::whenModal([&](QWidget *again) {
                QVERIFY(qobject_cast<frmDischargeNotice *>(again));
                seen << QStringLiteral("list again");
                test::key(Qt::Key_Escape);
            });
            test::press("Ignore", clearance);
        });
        test::key(Qt::Key_Return);
    });
    user.command("Patients with Discharge Notice");
    QCOMPARE(seen, (QStringList{bedPatient, "list again"}));
    QVERIFY(boxes.texts().isEmpty());
}

// The notice list and the Discharge with Diagnosis report must count the same notices.
void TestDischarge::listAndReportCountTheSameNotices()
{
    // Beside the demo notices, five patients of a ward of their own: a notice open, one cleared
    // and billed, one billed before its clearance, one revoked, and one of a patient who went
    // home today.
    test::TestProgram p;
    p.values().programFolder = QFINDTESTDATA("../../reports");
    // The seeded rows share one station and room. TN5's discharge date is set to the current local
    // time.
    p.database().seed({
        "INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES ('T1', 'Test Wing')",
        "INSERT INTO Build_File.tbCoRoom (RoomID, Description, StationID, AccomodationID, NoOfBeds, Status) "
        "SELECT 'T11', 'Test ward', 'T1', min(AccomodationID), 6, 'A' FROM Build_File.tbCoAccomodation",
        "INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName) VALUES ('TH1', 'OPEN', 'ONE'), "
        "('TH2', 'BILLED', 'TWO'), ('TH3', 'BILLED', 'THREE'), ('TH4', 'REVOKED', 'FOUR'), ('TH5', 'GONE', 'FIVE')",
        "INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) VALUES "
        "('TN1', 'TH1', '2026-12-01 08:00:00', NULL, 'T11'), ('TN2', 'TH2', '2026-12-01 08:00:00', NULL, 'T11'), "
        "('TN3', 'TH3', '2026-12-01 08:00:00', NULL, 'T11'), ('TN4', 'TH4', '2026-12-01 08:00:00', NULL, 'T11'), "
        "('TN5', 'TH5', '2026-12-01 08:00:00', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'T11')",
        "INSERT INTO Station.tbNurseDischargeNotice (IDNum, StationID, NoticeDate, RecordStatus, BilledDate, ClearDate) "
        "VALUES ('TN1', 'T1', '2026-12-09 08:00:00', 'A', NULL, NULL), "
        "('TN2', 'T1', '2026-12-09 08:00:00', 'A', '2026-12-09 12:00:00', '2026-12-09 10:00:00'), "
        "('TN3', 'T1', '2026-12-09 08:00:00', 'A', '2026-12-09 12:00:00', NULL), "
        "('TN4', 'T1', '2026-12-09 08:00:00', 'R', NULL, NULL), "
        "('TN5', 'T1', '2026-12-09 08:00:00', 'A', NULL, '2026-12-09 10:00:00')",
    });
    ui::MsgBoxScript boxes;
    mainwindow::MDIHousekeeping frame;
    p.values().mdiArea = frame.mdiArea();
    test::UserPath user(frame);

    QStringList listed;
    test::whenModal([&](QWidget *w) {
        auto *list = qobject_cast<frmDischargeNotice *>(w);
        QVERIFY(list);
        for (int i = 0; i < list->lvwRequest->topLevelItemCount(); ++i)
            listed << list->lvwRequest->topLevelItem(i)->text(2);
        test::press("Close", list);
    });
    user.command("Patients with Discharge Notice");

    user.command("Discharge with Diagnosis");
    const auto report = test::shownReport();
    QVERIFY(report);
    QStringList reported;
    QString group;
    // Group headers set the current group. Only detail rows under With Discharge Notice count,
    // each giving its third cell.
    for (const reports::TableRow &row : report->document().body().rows()) {
        if (row.kind == reports::TableRow::Kind::GroupHeader)
            group = row.label;
        else if (row.kind == reports::TableRow::Kind::Detail && group == QLatin1String("With Discharge Notice"))
            reported << row.cells.value(2);
    }

    // The open, the cleared-and-billed and the billed-before-clearance notices are listed, while
    // the revoked one and the one of a patient who went home today are not.
    for (const char *admission : {"TN1", "TN2", "TN3"})
        QVERIFY2(listed.contains(QLatin1String(admission)), admission);
    for (const char *admission : {"TN4", "TN5"})
        QVERIFY2(!listed.contains(QLatin1String(admission)), admission);
    // Both lists are sorted because only the set of notices has to match, not the order.
    listed.sort();
    reported.sort();
    QCOMPARE(reported, listed);
    QVERIFY(boxes.texts().isEmpty());
}

// The list shows each patient's whole name while it has the room; a cleared patient's clearance
// shows the start of "Cleared by" and of the remarks, not their ends.
void TestDischarge::textsShowTheirStart()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    // Requires a non-empty ClearedBy, so the Cleared by box has text to check.
    const QString cleared = scalar(p, "SELECT IDNum FROM Station.tbNurseDischargeNotice n WHERE ClearDate IS NOT NULL "
                                      "AND ClearedBy <> '' AND BilledDate IS NULL AND RecordStatus = 'A' LIMIT 1");
    QVERIFY(!cleared.isEmpty());
    mainwindow::MDIHousekeeping frame;
    p.values().mdiArea = frame.mdiArea();
    test::UserPath user(frame);
    QStringList starts;
    test::whenModal([&](QWidget *w) {
        auto *list = qobject_cast<frmDischargeNotice *>(w);
        QVERIFY(list);
        // QTreeView makes sizeHintForColumn protected while QAbstractItemView has it public, so
        // the call goes through the base pointer.
        const QAbstractItemView *view = list->lvwRequest;
        QVERIFY2(list->lvwRequest->columnWidth(0) >= view->sizeHintForColumn(0),
                 qPrintable(QStringLiteral("%1 < %2").arg(list->lvwRequest->columnWidth(0)).arg(view->sizeHintForColumn(0))));
        QTreeWidgetItem *row = rowOf(list->lvwRequest, cleared);
        QVERIFY(row);
        list->lvwRequest->scrollToItem(row);
        QTest::mouseClick(list->lvwRequest->viewport(), Qt::LeftButton, {},
                          list->lvwRequest->visualItemRect(row).center());
        test::whenModal([&](QWidget *c) {
            auto *clearance = qobject_cast<frmClearPatient *>(c);
            QVERIFY(clearance);
            // Only boxes with text are checked, each recording its object name and cursor
            // position.
            for (const QLineEdit *box : {clearance->txtClearedBy, clearance->txtRemarks, clearance->txtDischargeNurse})
                if (!box->text().isEmpty())
                    starts << QStringLiteral("%1 at %2").arg(box->objectName()).arg(box->cursorPosition());
            QTest::keyClick(clearance, Qt::Key_Escape);
        });
        test::press("Select", list);
    });
    user.command("Patients with Discharge Notice");
    QVERIFY(!starts.isEmpty());
    // Filtering for at 0 leaves the list unchanged only when every box has its cursor at 0.
    QCOMPARE(starts.filter(QStringLiteral(" at 0")), starts);
}
