/*
 * Drives the patient list screen against a test database, seeded in most tests with the two
 * admissions of twoPatients, and checks the exact statements it sends, what its grid shows and how
 * its window is placed. The list query is compared as the text head + WHERE clauses + tail, so
 * expected searches differ only in their clauses. Most tests open the screen through OpenList,
 * straight into a bare MDI area; tests that need the frame's menus and commands use FrameWithList
 * or build the frame themselves. Each test makes its TestProgram first, then a MsgBoxScript whose
 * texts() show which message boxes appeared, then the screen.
 */
#include "tst_patientlist.h"

#include "db/EmbeddedDatabase.h"
#include "mainwindow/MDIHousekeeping.h"
#include "patients/frmList.h"
#include "startup/Program.h"
#include "support/GridActions.h"
#include "support/ScreenDrivers.h"
#include "support/TestProgram.h"
#include "support/UserPath.h"
#include "support/FrameDriver.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"
#include "ui/TreeNodes.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace hk;
using patients::frmList;

namespace {

// A confidential patient, MONTERO, and an ordinary one, MONTES, admitted; both found by "MONT".
const QStringList twoPatients{
    "INSERT INTO Build_File.tbCoRoomClass (RoomClassID, RoomClass) VALUES ('A', 'Class A')",
    "INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES ('10', 'Third Floor')",
    "INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, RoomClassID) VALUES ('PRV', 'Private', 'A')",
    "INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, Status) VALUES ('101', '10', 'PRV', 'A')",
    "INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H1', 'MONTERO', 'ANA', ''), "
    "('H2', 'MONTES', 'JOSE', '')",
    "INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, RoomID) VALUES ('A1', 'H1', '2026-12-01 08:00:00', "
    "'101'), ('A2', 'H2', '2026-12-02 09:00:00', '101')",
    "INSERT INTO PATIENT_DATA.tbPatient2 (IDNum, Confidential) VALUES ('A1', 1)",
};

// Everything the list query sends before its search clauses. The first column joins '*' for
// discharged, '!' for confidential and 'B' for billed, and a confidential patient's names come
// back through ReplaceCharsAsterisks. Statements are compared as strings, so any change of spacing
// in the screen's query fails these tests.
const QString head = QStringLiteral(
    " SELECT  TOP 1000  Case When tbPatient.DcrDate is Null THEN '' ELSE '*' END +  Case When tbPatient2.Confidential = 1 "
    "THEN '!' ELSE '' END +  Case When tbPatient.BillingDate is Null THEN '' ELSE 'B' END , tbPatient.IDNum as [Adm.#], "
    "Case tbPatient2.Confidential   When '1' THEN PATIENT_DATA.dbo.ReplaceCharsAsterisks(tbMaster.LastName)   Else "
    "tbMaster.LastName  END AS [Last Name],  Case tbPatient2.Confidential   When '1' THEN "
    "PATIENT_DATA.dbo.ReplaceCharsAsterisks(tbMaster.FirstName)   Else tbmaster.FirstName END AS [First Name], Case "
    "tbPatient2.Confidential   When '1' THEN PATIENT_DATA.dbo.ReplaceCharsAsterisks(tbMaster.MiddleName)   Else "
    "tbmaster.MiddleName END AS [Middle Name], ISNULL(tbPatient.RoomID,'') AS Room,  ISNULL(tbMaster.BirthDate,'') AS "
    "Birth,  ISNULL(tbMaster.Sex,'') as Sex,  CONVERT(varchar(50),tbPatient.AdmDate ,100) AS [Adm.Date],  "
    "CONVERT(varchar(50),tbPatient.DcrDate ,100) AS [Dcr.Date],  tbPatient.HospNum AS [Hosp.#],    "
    "rTrim(ISNULL(tbDoctor.LastName,'')) + ', ' + rTrim(ISNULL(tbDoctor.FirstName,'')) As [Attending Doctor],         "
    "tbPatient.BillingDate as [Billing Date], Case when ISNULL(DN.IDNum,'') = '' THEN '0' ELSE    case when NoticeDate is "
    "null OR DN.RecordStatus = 'R' THEN '0' ELSE '1' END End MayGoHome         FROM            PATIENT_DATA..tbPatient     "
    "    AS tbPatient   WITH (NOLOCK)  INNER JOIN      PATIENT_DATA..tbMaster          AS tbMaster    WITH (NOLOCK) ON "
    "tbPatient.HospNum = tbMaster.HospNum  LEFT OUTER JOIN Build_File..tbCoDoctor          AS tbDoctor    WITH (NOLOCK) "
    "ON tbPatient.AttendingDr1 = tbDoctor.DoctorID LEFT OUTER JOIN Build_File..tbCoRoom            AS Room        WITH "
    "(NOLOCK) ON tbPatient.RoomID = Room.RoomID LEFT OUTER JOIN PATIENT_DATA..tbPatient2        AS tbPatient2  WITH "
    "(NOLOCK) ON tbPatient.IDNum = tbPatient2.IDNum LEFT OUTER JOIN Station..tbNurseDischargeNotice AS DN          WITH "
    "(NOLOCK) ON tbPatient.IDNum = DN.IDNum   WHERE 1=1 ");
// Keeps discharged patients out. Name searches put it before their clauses, while admission and
// room searches put it after theirs (see searches_data).
const QString undischarged = QStringLiteral(" AND tbPatient.DcrDate IS NULL  ");
const QString tail = QStringLiteral("   ORDER BY  tbMaster.LastName , tbMaster.FirstName ");

// The list opened on its own in a visible 1000x700 MDI area; area is declared before list, so it
// exists when the list opens into it.
struct OpenList
{
    QMdiArea area;
    frmList *list = nullptr;
    OpenList()
    {
        area.resize(1000, 700);
        area.show();
        list = frmList::open(&area);
    }
};

// The frame, loaded, with the patient list that its "Patient Search" command opened.
struct FrameWithList
{
    // Members are built in declaration order: user takes the frame, so frame must come before it,
    // and boxes exists before Load runs.
    ui::MsgBoxScript boxes;
    mainwindow::MDIHousekeeping frame;
    test::UserPath user{frame};
    frmList *list = nullptr;
    explicit FrameWithList(test::TestProgram &p)
    {
        // Points the program's values at this frame's MDI area before Load and the command.
        p.values().mdiArea = frame.mdiArea();
        frame.Load();
        user.command("Patient Search");
        // Null if the command opened no list; the tests check it before use.
        list = frame.findChild<frmList *>();
    }
};

// Picks the criterion by its text, clears the box so a repeated search does not append to the last
// one, types the text as keystrokes and presses Find.
void search(frmList *list, const QString &criterion, const QString &text)
{
    list->cboSearch->setCurrentText(criterion);
    list->txtSearch->clear();
    QTest::keyClicks(list->txtSearch, text);
    list->cmdFind->click();
}

void clickCell(ui::Grid *grid, int row, int col)
{
    // cellRect is taken in the grid's coordinates, so the viewport's offset in the grid is
    // subtracted to get the point in the viewport, where the click is sent.
    const QPoint at = grid->cellRect(row, col).center() - grid->viewport()->geometry().topLeft();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

void TestPatientList::opensWithTreeAndAllPatients()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    p.database().seed(twoPatients);
    ui::MsgBoxScript boxes;
    OpenList o;
    // Opening sends the lookups for the tree and combos, repeats and spacing included, then one
    // list query of undischarged patients.
    QCOMPARE(p.database().takeSent(),
             (QStringList{
                 "Select StationID AS Code, Station AS ItemDesc FROM Build_File..tbCoStation WHERE Status='A' ORDER BY Station",
                 "Select AccomodationID AS Code, Accomodation AS ItemDesc FROM Build_File..tbCoAccomodation WHERE "
                 "Status='A'   ORDER BY Accomodation",
                 "Select ServiceID AS Code, Service AS ItemDesc FROM Build_File..tbCoService  WHERE Status='A'  ORDER BY Service",
                 "Select StationID AS Code, Station AS ItemDesc FROM Build_File..tbCoStation  WHERE Status='A'  ORDER BY Station",
                 "Select AccomodationID AS Code, Accomodation AS ItemDesc FROM Build_File..tbCoAccomodation  WHERE "
                 "Status='A' ORDER BY Accomodation",
                 "Select StationID AS Code, Station AS ItemDesc FROM Build_File..tbCoStation  WHERE Status='A' ORDER BY Station",
                 head + undischarged + tail,
             }));
    QVERIFY(boxes.texts().isEmpty());
    QCOMPARE(o.list->windowTitle(), QStringLiteral("Patient List - QUORVEL - Housekeeping System  v.%1.%2.%3")
                                        .arg(HK_VERSION_MAJOR)
                                        .arg(HK_VERSION_MINOR)
                                        .arg(HK_VERSION_PATCH));
    QCOMPARE(o.list->lblTitle[0]->text(), QStringLiteral("All Patients"));
    // Rows come by last name: MONTERO, confidential, is flagged '!' and shows its seven letters as
    // seven asterisks; MONTES shows as it is.
    QCOMPARE(test::gridColumn(*o.list->grdPatient, 0), (QStringList{"!", ""}));
    QCOMPARE(test::gridColumn(*o.list->grdPatient, 2), (QStringList{"*******", "MONTES"}));
    // Column 13 is MayGoHome, counting from 0 for the flag; it is kept with zero width.
    QCOMPARE(o.list->grdPatient->colWidth(13), 0);
}

// Each row gives the criterion, the text typed, the clauses expected between head and tail, and
// the admissions then listed in column 1.
void TestPatientList::searches_data()
{
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("clauses");
    QTest::addColumn<QStringList>("admissions");

    // Added to every name search, which is why MONTERO is never found by name.
    const QString notConfidential = " AND ISNULL(tbPatient2.Confidential, 0) = 0 ";
    // The text is upper-cased and split at the comma: the surname gives two LastName clauses and
    // "jo" a FirstName prefix.
    QTest::newRow("surname, comma and first name")
        << "Last Name" << "montes, jo"
        << undischarged + " AND ( tbMaster.Lastname like 'MONTES' + '%'    )       AND (tbMaster.Lastname  LIKE 'MONTES%')  "
               "AND (tbMaster.FirstName LIKE 'JO%') " + notConfidential
        << QStringList{"A2"};
    // Nothing after the comma adds no FirstName clause.
    QTest::newRow("surname and a comma alone")
        << "Last Name" << "montes,"
        << undischarged + " AND ( tbMaster.Lastname like 'MONTES' + '%'    )       AND (tbMaster.Lastname  LIKE 'MONTES%') "
               + notConfidential
        << QStringList{"A2"};
    // Without a comma only the second LastName clause is sent, and "mon'tes" becomes MONTES.
    QTest::newRow("apostrophes dropped") << "Last Name" << "mon'tes"
                                         << undischarged + "     AND (tbMaster.Lastname  LIKE 'MONTES%') " + notConfidential
                                         << QStringList{"A2"};
    // Blanks trimmed to nothing add no clause, so both patients are listed.
    QTest::newRow("hospital number of blanks adds nothing") << "Hospital #" << "   " << undischarged
                                                            << QStringList{"A1", "A2"};
    // Admission and room searches carry no confidentiality clause, so the confidential A1 is found
    // by its number.
    QTest::newRow("admission number finds a confidential patient")
        << "Admission #" << "a1" << "  AND tbPatient.IDNum = 'A1'   " + undischarged << QStringList{"A1"};
    QTest::newRow("room") << "Room #" << "101" << " AND tbPatient.RoomID = '101' " + undischarged
                          << QStringList{"A1", "A2"};
}

void TestPatientList::searches()
{
    QFETCH(QString, criterion);
    QFETCH(QString, typed);
    QFETCH(QString, clauses);
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    p.database().seed(twoPatients);
    ui::MsgBoxScript boxes;
    OpenList o;
    // Drops the statements sent on opening, so only the search's statement is compared.
    p.database().takeSent();
    search(o.list, criterion, typed);
    QCOMPARE(p.database().takeSent(), QStringList{head + clauses + tail});
    // QTEST compares with this data row's "admissions" value.
    QTEST(test::gridColumn(*o.list->grdPatient, 1), "admissions");
}

void TestPatientList::confidentialPatientsNotFoundByName()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    p.database().seed(twoPatients);
    ui::MsgBoxScript boxes;
    OpenList o;
    // "montero" matches only the confidential patient, who is filtered out, so only the heading
    // row is left; "mont" then matches both and lists A2 alone.
    search(o.list, "Last Name", "montero");
    QCOMPARE(o.list->grdPatient->rows(), 1);
    search(o.list, "Last Name", "mont");
    QCOMPARE(test::gridColumn(*o.list->grdPatient, 1), QStringList{"A2"});
}

void TestPatientList::emptyResultLeavesDisabledGrid()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    p.database().seed(twoPatients);
    ui::MsgBoxScript boxes;
    OpenList o;
    QSignalSpy allowed(o.list, &frmList::postChargesAllowed);
    search(o.list, "Last Name", "zzz");
    QVERIFY(!o.list->grdPatient->isEnabled());
    // An empty result keeps the headings, "Adm.# " with its trailing blank included.
    QCOMPARE(o.list->grdPatient->textMatrix(0, 1), QStringLiteral("Adm.# "));
    QCOMPARE(o.list->grdPatient->textMatrix(0, 12), QStringLiteral("Billing Date"));
    QVERIFY(o.list->selectedAdmission().isEmpty());
    // Post Charges is never offered while nothing is picked.
    QVERIFY(!allowed.contains(QVariantList{true}));
}

void TestPatientList::roomRowsChooseNoPatient()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    p.database().seed(twoPatients);
    ui::MsgBoxScript boxes;
    OpenList o;
    QSignalSpy allowed(o.list, &frmList::postChargesAllowed);
    // Row 0 is the heading and row 1 is MONTERO, so row 2 picks A2 and allows Post Charges.
    clickCell(o.list->grdPatient, 2, 2);
    QCOMPARE(o.list->selectedAdmission(), QStringLiteral("A2"));
    QCOMPARE(allowed.takeLast(), QVariantList{true});

    p.database().takeSent();
    // Node "S" switches to room status: one stored procedure call, the criterion becomes "Room #"
    // and pblnPatient is cleared. After that, clicking a room row picks no patient, and the
    // earlier pick of A2 is gone.
    test::clickNode(o.list->tvTreeView, "S");
    QCOMPARE(p.database().takeSent(), QStringList{"Patient_Data..sp_adm_RoomStatus '', ''"});
    QCOMPARE(o.list->cboSearch->currentText(), QStringLiteral("Room #"));
    QVERIFY(!o.list->pblnPatient);
    QVERIFY(o.list->grdPatient->rows() > 1);
    clickCell(o.list->grdPatient, 1, 1);
    QVERIFY(!allowed.contains(QVariantList{true}));
    QVERIFY(o.list->selectedAdmission().isEmpty());

    // The station node "E10" loads station '10''s rooms.
    test::clickNode(o.list->tvTreeView, "E10");
    QCOMPARE(p.database().takeSent(), QStringList{"Patient_Data..sp_Adm_LoadRooms '10','','','N'"});
}

// A stored place of left 90000, top -5000 and 6500 by 6500 lies outside the area; the window must
// still land inside the viewport. The settings are removed right after opening so later tests do
// not read them.
void TestPatientList::windowPlaceKeptOnScreen()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    ui::MsgBoxScript boxes;
    QSettings store;
    store.beginGroup("Settings");
    store.setValue("MainLeft", 90000);
    store.setValue("MainTop", -5000);
    store.setValue("MainWidth", 6500);
    store.setValue("MainHeight", 6500);
    store.endGroup();
    OpenList o;
    store.remove("Settings");
    const QRect place = o.list->parentWidget()->geometry();
    QVERIFY(o.area.viewport()->rect().contains(place));
}

void TestPatientList::failedLoadLeavesTheListUsable()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    p.database().seed(twoPatients);
    ui::MsgBoxScript boxes;
    OpenList o;
    test::showActive(&o.area);
    test::click(o.list->txtSearch);
    // A planted failure: the search shows one box, restores the cursor and leaves the grid shown,
    // and pressing Return again lists the patient.
    p.database().failStatement(1);
    test::type("MONTES");
    test::key(Qt::Key_Return);
    QCOMPARE(boxes.texts().size(), 1);
    QVERIFY2(boxes.texts().first().startsWith("Load PatientList Planted failure"), qPrintable(boxes.texts().first()));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(o.list->grdPatient->isVisible());
    // The same search again lists the patient.
    test::key(Qt::Key_Return);
    QCOMPARE(test::gridColumn(*o.list->grdPatient, 1), QStringList{"A2"});
    QVERIFY(!QApplication::overrideCursor());
}

void TestPatientList::opensFillingTheFrame()
{
    test::TestProgram p(test::TestDatabase::Seed::Empty);
    ui::MsgBoxScript boxes;
    // With no stored place, the first list fills the viewport.
    QSettings().remove("Settings");
    mainwindow::MDIHousekeeping frame;
    p.values().mdiArea = frame.mdiArea();
    frame.resize(1200, 800);
    test::UserPath user(frame);
    user.command("Patient Search");
    QMdiSubWindow *window = frame.mdiArea()->activeSubWindow();
    QVERIFY(window);
    QCOMPARE(window->geometry(), frame.mdiArea()->viewport()->rect());

    // The size the user gives it is the next list's.
    window->setGeometry(40, 30, 640, 420);
    window->close();
    // Delivers the pending deferred deletes so the closed window is really gone before the list
    // opens again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    user.command("Patient Search");
    QCOMPARE(frame.mdiArea()->activeSubWindow()->geometry(), QRect(40, 30, 640, 420));
}

void TestPatientList::roomModesAreReadable()
{
    // A ward of three beds of its own, two of them taken: the later admission is on bed 2.
    test::TestProgram p;
    p.database().seed({
        "INSERT INTO Build_File.tbCoStation (StationID, Station, Status) VALUES ('T1', 'Test Wing', 'A')",
        "INSERT INTO Build_File.tbCoRoom (RoomID, Description, StationID, AccomodationID, NoOfBeds, Status) "
        "SELECT 'T11', 'Test ward', 'T1', min(AccomodationID), 3, 'A' FROM Build_File.tbCoAccomodation",
        "INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('TH1', 'LATER', 'ONE', ''), "
        "('TH2', 'EARLIER', 'TWO', '')",
        "INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, RoomID) VALUES "
        "('TW1', 'TH1', '2026-12-05 08:00:00', 'T11'), ('TW2', 'TH2', '2026-12-01 08:00:00', 'T11')",
    });
    ui::MsgBoxScript boxes;
    mainwindow::MDIHousekeeping frame;
    p.values().mdiArea = frame.mdiArea();
    test::UserPath user(frame);
    user.command("Patient Search");
    auto *list = qobject_cast<frmList *>(frame.mdiArea()->activeSubWindow()->widget());
    QVERIFY(list);
    // Heading texts of the first count columns, trimmed.
    const auto headings = [list](int count) {
        QStringList texts;
        for (int col = 0; col < count; ++col)
            texts << list->grdPatient->textMatrix(0, col).trimmed();
        return texts;
    };
    // Column col of each row below the heading whose keyCol equals key, in grid order.
    const auto rowsOf = [list](int keyCol, const QString &key, int col) {
        QStringList texts;
        for (int row = 1; row < list->grdPatient->rows(); ++row)
            if (list->grdPatient->textMatrix(row, keyCol) == key)
                texts << list->grdPatient->textMatrix(row, col);
        return texts;
    };

    // Room status: each bed of the ward has its row, named by its number.
    test::clickNode(list->tvTreeView, "S");
    QCOMPARE(headings(9), (QStringList{"Room #", "Room / Bed", "Station", "Accomodation", "Status", "Adm.#", "Patient",
                                       "Adm.Date", "Remarks"}));
    QCOMPARE(rowsOf(0, "T11", 1), (QStringList{"Bed 1", "Bed 2", "Bed 3"}));
    QCOMPARE(rowsOf(0, "T11", 5), (QStringList{"TW2", "TW1", ""}));
    QCOMPARE(rowsOf(0, "T11", 4), (QStringList{"Occupied", "Occupied", "Vacant"}));
    QCOMPARE(rowsOf(0, "T11", 2), (QStringList{"Test Wing", "Test Wing", "Test Wing"}));
    // A room of one bed keeps its own name.
    const QString single = p.database().scalar("SELECT min(RoomID) FROM Build_File.tbCoRoom WHERE NoOfBeds = 1").toString();
    QCOMPARE(rowsOf(0, single, 1).size(), 1);
    QCOMPARE(rowsOf(0, single, 1).constFirst(),
             p.database().scalar("SELECT Description FROM Build_File.tbCoRoom WHERE RoomID = '" + single + "'").toString());

    // Room availability: the station and accommodation by name, the room number third.
    test::clickNode(list->tvTreeView, "R");
    QCOMPARE(headings(7), (QStringList{"Station", "Accomodation", "Room #", "Room Description", "Beds Left", "Status",
                                       "Remarks"}));
    QCOMPARE(rowsOf(2, "T11", 0), QStringList{"Test Wing"});
    // Beds left: 3 beds less 2 taken is 1.
    QCOMPARE(rowsOf(2, "T11", 4), QStringList{"1"});
    QVERIFY(boxes.texts().isEmpty());
}

void TestPatientList::comingBackKeepsThePick()
{
    test::TestProgram p;
    p.values().programFolder = QFINDTESTDATA("../../reports");
    FrameWithList f(p);
    QVERIFY(f.list);
    ui::Grid *grid = f.list->grdPatient;
    QVERIFY(grid->rows() > 4);
    // A list short enough to scroll, scrolled to its end, and a patient picked there.
    f.list->window()->resize(600, 260);
    QTRY_VERIFY(grid->verticalScrollBar()->maximum() > 0);
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    const int last = grid->rows() - 1;
    test::clickGridRow(grid, last, 2);
    const QString admission = grid->textMatrix(last, 1).trimmed();
    QCOMPARE(f.frame.pickedAdmission(), admission);
    QVERIFY(f.user.canUse("Post Charges"));
    const int scrolled = grid->verticalScrollBar()->value();
    // Activates another window through "Closed Bill", then returns through the Window menu entry
    // that names the Patient List, with any "[x] " mark removed from its text.
    const auto backToTheList = [&] {
        f.user.command("Closed Bill");
        QVERIFY(f.frame.mdiArea()->activeSubWindow()->widget() != f.list);
        const QStringList entries = test::menuEntries(f.frame, "Window");
        QVERIFY(test::clickMenuCommand(f.frame, "Window", entries.filter("Patient List").value(0).remove("[x] ")));
        QCOMPARE(f.frame.mdiArea()->currentSubWindow()->widget(), f.list);
    };
    p.database().takeSent();

    // Nothing changed: the list reads nothing, and the pick, the scroll and Post Charges stay.
    backToTheList();
    const QStringList sent = p.database().takeSent();
    // With nothing changed the list query is not sent again.
    QVERIFY2(sent.filter("SELECT  TOP 1000").isEmpty(), qPrintable("the list read again after: " + sent.join('\n')));
    QCOMPARE(grid->row(), last);
    QCOMPARE(grid->verticalScrollBar()->value(), scrolled);
    QVERIFY(f.user.canUse("Post Charges"));

    // Another workstation admits a patient: the list reads again and keeps the same patient picked.
    {
        // A second connection to the same database folder stands for another workstation; it
        // closes at the end of the block, before the list is shown again.
        db::EmbeddedDatabase other(p.database().folder());
        for (const char *admit : {"INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES "
                                  "('H900', 'AAAA', 'NEW', '')",
                                  "INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate) VALUES ('A900', 'H900', "
                                  "'2026-12-01 08:00:00')"})
            other.runScript(QString::fromLatin1(admit), {}, QStringLiteral("admit"));
    }
    backToTheList();
    QCOMPARE(p.database().takeSent().filter("SELECT  TOP 1000").size(), 1);
    QVERIFY(grid->row() > 0);
    QCOMPARE(grid->textMatrix(grid->row(), 1).trimmed(), admission);
    // AAAA sorts first and takes row 1, pushing the picked patient down a row, so the pick follows
    // the admission number and not the row.
    QCOMPARE(grid->textMatrix(1, 2).trimmed(), QStringLiteral("AAAA"));
    QVERIFY(f.user.canUse("Post Charges"));
    QCOMPARE(f.frame.pickedAdmission(), admission);
}

// The marks' column is headed by a short word, read aloud and shown whole with its sort mark, and
// its tooltip says what the marks mean; the admission number shows whole.
void TestPatientList::flagColumnIsNamedAndWhole()
{
    test::TestProgram p;
    FrameWithList f(p);
    QVERIFY(f.list);
    ui::Grid *grid = f.list->grdPatient;
    QVERIFY(grid->rows() > 1);
    QCOMPARE(grid->textMatrix(0, 0), QStringLiteral("Flag"));
    const QString tip = grid->model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString();
    QVERIFY2(tip.contains(QLatin1String("confidential")), qPrintable(tip));
    // Both widths at least their size hints means the heading and the admission numbers are not
    // cut.
    QVERIFY(grid->columnWidth(0) >= grid->horizontalHeader()->sectionSizeHint(0));
    const QAbstractItemView *view = grid;
    QVERIFY(grid->columnWidth(1) >= view->sizeHintForColumn(1));
}
