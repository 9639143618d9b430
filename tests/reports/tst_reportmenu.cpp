/*
 * Drives the report commands of the main window's menu against the demo hospital. It checks what
 * each command sends to the database and what its viewer shows. MenuFixture opens a frame whose
 * program folder holds the shipped reports. answerPrompt, or a modal hook, fills in the date
 * prompt, and must be set before the menu action is triggered. shownReport picks the one viewer,
 * checks its title and PDF export, and passes out its report. The helpers flatten the report's
 * rows so they can be compared with counts queried straight from the database.
 */
#include "tst_reportmenu.h"

#include "ReportFixture.h"

#include "db/Connection.h"
#include "mainwindow/MDIHousekeeping.h"
#include "reports/Report.h"
#include "reports/frmDateEntry.h"
#include "reports/frmReportDate.h"
#include "reports/frmReportViewer.h"
#include "ui/MsgBox.h"
#include "support/UserPath.h"
#include "ui/DateField.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace hk;
using hk::test::TestDatabase;

namespace {

// The demo hospital in a frame whose program folder holds the real report files.
struct MenuFixture
{
    // Demo data gives the reports real rooms, stations, patients and defect periods. Some tests
    // add rows of their own on top of it.
    MenuFixture() : fixture(TestDatabase::Seed::Demo)
    {
        fixture.values().programFolder = QFINDTESTDATA("../../reports");
        // Viewers open in this frame's MDI area, where shownReport looks for them.
        fixture.values().mdiArea = frame.mdiArea();
    }

    // Declared first, so it is built before the frame and destroyed after it.
    ReportFixture fixture;
    mainwindow::MDIHousekeeping frame;
    // Records message boxes raised while the fixture lives. Tests check that it stays empty or
    // read its texts.
    ui::MsgBoxScript boxes;
};

// Answers the next prompt: sets its two dates and presses the button named.
void answerPrompt(const QDate &start, const QDate &end, const char *button)
{
    // The hook must be set before the menu action is triggered, since the prompt it answers opens
    // during the trigger.
    test::onNextModal([=](QWidget *prompt) {
        prompt->findChild<ui::DateField *>("dtpStartDate")->setDate(start);
        prompt->findChild<ui::DateField *>("dtpEndDate")->setDate(end);
        // cmdEnter or cmdOk accepts the dates. cmdClose or cmdCancel dismisses the prompt without
        // a run.
        QTest::mouseClick(prompt->findChild<QPushButton *>(button), Qt::LeftButton);
    });
}

// The report of the one viewer the command opened, written to a PDF file as its viewer's
// export does.
std::shared_ptr<reports::Report> shownReport(const QMdiArea &area)
{
    const QList<QMdiSubWindow *> windows = area.subWindowList();
    // More or fewer than one window gives a null report, which the caller's QVERIFY fails on.
    if (windows.size() != 1)
        return {};
    auto *viewer = qobject_cast<reports::frmReportViewer *>(windows.first()->widget());
    // Shown without a caption, the viewer goes by its report's title, in the Window menu and aloud.
    if (!viewer || !viewer->ShowGroupTree() || viewer->windowTitle() != viewer->report()->definition().title ||
        viewer->accessibleName() != viewer->windowTitle() || viewer->windowTitle().isEmpty())
        return {};
    // A fresh temporary directory per call, removed with its PDF when the function returns.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("report.pdf");
    viewer->report()->exportPdf(pdf);
    QFile file(pdf);
    // Only the first five bytes are read, enough for the %PDF signature every PDF file starts
    // with.
    if (!file.open(QIODevice::ReadOnly) || !file.read(5).startsWith("%PDF"))
        return {};
    return viewer->report();
}

// Keeps only detail rows, dropping headings, footers and totals, so their number compares with a
// database count.
QList<QStringList> detailRows(const reports::ReportBody &body)
{
    QList<QStringList> rows;
    for (const auto &row : body.rows())
        if (row.kind == reports::TableRow::Kind::Detail)
            rows << row.cells;
    return rows;
}

// value() gives an empty string for a row shorter than col, so a short row yields an empty cell
// instead of aborting.
QStringList column(const QList<QStringList> &rows, int col)
{
    QStringList values;
    for (const QStringList &row : rows)
        values << row.value(col);
    return values;
}

// Labels of groups at one nesting level. Level 0 holds the outer groups, such as stations, and
// level 1 the groups inside them.
QStringList groupLabels(reports::Report &report, int level = 0)
{
    QStringList labels;
    for (const auto &g : report.groups())
        if (g.level == level)
            labels << g.label;
    return labels;
}

// Day d of the one month in which the tests' seeded rows fall.
QDate day(int d) { return QDate(2026, 1, d); }

} // namespace

void TestReportMenu::roomsCleaned_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QStringList>("remarks");
    // A cleaning in the afternoon of the end day must still be listed, so the end date covers its
    // whole day.
    QTest::newRow("the end day, cleaned at 15:00") << day(5) << day(5) << QStringList{"End day"};
    QTest::newRow("two days") << day(4) << day(5) << QStringList{"First day", "End day"};
    // The range starts on the last day of the previous month, crossing the month boundary. Three
    // rows are listed, in date order.
    QTest::newRow("a range across a month") << QDate(2025, 12, 31) << day(6) << QStringList{"First day", "Next day", "End day"};
    // A start after the end lists nothing and raises no box.
    QTest::newRow("start after end") << day(6) << day(4) << QStringList{};
}

void TestReportMenu::roomsCleaned()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QStringList, remarks);
    MenuFixture m;
    // Removes the demo's cleanings before the following month, so within the tested days only the
    // three rows below exist.
    m.fixture.database().seed({"DELETE FROM Housekeeping.tbHouseRoomCleaned WHERE DateCleaned < '2026-02-01'",
                               "INSERT INTO Housekeeping.tbHouseRoomCleaned (RoomID, Housekeeper, Shift, DateCleaned, Remarks) VALUES "
                               "('103', '1', 'Morning Shift', '2026-01-04 09:00:00', 'First day'), "
                               "('216', 'REYES, ANA', 'Night Shift', '2026-01-05 15:00:00', 'End day'), "
                               "('103', '2', 'Morning Shift', '2026-01-06 00:00:00', 'Next day')"});
    // Drops the seeding statements, so the comparison below sees only what the report command
    // sends.
    m.fixture.database().takeSent();
    answerPrompt(start, end, "cmdEnter");
    m.frame.mnuRptRoomsCleaned->trigger();

    // The procedure gets a fixed first argument of '2' and both dates written month first.
    QCOMPARE(m.fixture.database().takeSent(),
             QStringList{QStringLiteral("Housekeeping..sp_House_RptRoomsCleaned '2','%1','%2'")
                             .arg(start.toString("MM/dd/yyyy"), end.toString("MM/dd/yyyy"))});
    const auto report = shownReport(*m.frame.mdiArea());
    QVERIFY(report);
    const auto &body = report->document().body();
    // The fifth header line holds the print moment, so it is compared with itself here and checked
    // by its prefix below.
    QCOMPARE(headerLines(body), (QStringList{"Elmbriar General Hospital", "Varnock Road, Elmbriar City", "ROOMS CLEANED",
                                             start.toString("MM/dd/yyyy") + " to " + end.toString("MM/dd/yyyy"),
                                             headerLines(body).value(4)}));
    QVERIFY(headerLines(body).value(4).startsWith("Printed "));
    const QList<QStringList> rows = detailRows(body);
    // The remarks column, in row order, shows which seeded cleanings fell in the range.
    QCOMPARE(column(rows, 5), remarks);
    // Counted straight from the table by calendar day, so the report must take in the whole end
    // day and nothing outside the range.
    const int direct = m.fixture.database()
                           .scalar(QStringLiteral("SELECT count(*) FROM Housekeeping.tbHouseRoomCleaned "
                                                  "WHERE date(DateCleaned) BETWEEN '%1' AND '%2'")
                                       .arg(start.toString(Qt::ISODate), end.toString(Qt::ISODate)))
                           .toInt();
    QCOMPARE(rows.size(), direct);
    if (remarks.contains("End day")) {
        const QStringList cleaned = rows.at(remarks.indexOf("End day"));
        // The second cell is compared with itself, so it is not checked. The 15:00 cleaning prints
        // on the 12-hour clock as 3:00 PM.
        QCOMPARE(cleaned.mid(0, 5), (QStringList{"216", cleaned.value(1), "REYES, ANA", "Night Shift", "01/05/2026 3:00 PM"}));
    }
    if (remarks.contains("First day"))
        QCOMPARE(rows.at(0).value(2), QStringLiteral("DELA CRUZ, JUAN RIVERA"));
    // The last row counts every cleaning across all stations.
    QCOMPARE(tableRows(body).constLast(), QStringLiteral("All stations: %1 cleaning(s)").arg(direct));
    QVERIFY(m.boxes.shown().isEmpty());
}

void TestReportMenu::defectiveRooms_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QStringList>("kinds");
    // Both kinds of defect in the demo data stand today, so both groups appear. A month long past
    // lists no group.
    QTest::newRow("today") << QDate::currentDate() << QDate::currentDate() << QStringList{"Out of Order", "On Hold"};
    QTest::newRow("long ago") << QDate(2001, 1, 1) << QDate(2001, 1, 31) << QStringList{};
}

void TestReportMenu::defectiveRooms()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QStringList, kinds);
    MenuFixture m;
    answerPrompt(start, end, "cmdEnter");
    m.frame.mnuRptDefectiveRooms->trigger();

    const auto report = shownReport(*m.frame.mdiArea());
    QVERIFY(report);
    QCOMPARE(groupLabels(*report), kinds);
    const QString first = start.toString(Qt::ISODate);
    const QString last = end.toString(Qt::ISODate);
    // Every standing period of a room still in its state, and every ended one, that
    // overlaps the days.
    const int direct = m.fixture.database()
                           .scalar(QStringLiteral(
                                       "SELECT count(*) FROM Housekeeping.tbHouseDefectiveRoom d JOIN Build_File.tbCoRoom r "
                                       "ON r.RoomID = d.RoomID WHERE ((d.IsOpen = 1 AND r.Status = d.Kind) OR "
                                       "(d.IsOpen = 0 AND date(d.DateActivated) >= '%1')) "
                                       "AND CASE d.Kind WHEN 'H' THEN date(d.DateUpdated) ELSE d.HoldDateStart END <= '%2'")
                                       .arg(first, last))
                           .toInt();
    const QList<QStringList> rows = detailRows(report->document().body());
    QCOMPARE(rows.size(), direct);
    if (!kinds.isEmpty()) {
        // Rooms the demo data holds in a defective state today. Each must be among the listed room
        // numbers.
        for (const char *room : {"108", "206", "411", "334", "405"})
            QVERIFY2(column(rows, 1).contains(room), room);
    }
}

void TestReportMenu::defectivePeriodFromHistory_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // Room 503 is out of order from three days ago (its "From: " date), planned until three
    // days ahead; today its period ends by a closing or an activation, or it goes on.
    for (const char *ending : {"closed", "activated", "standing"}) {
        // Worked through: a range ending four days back misses the period. One on its first day or
        // reaching today always catches it. One starting tomorrow catches it only while the period
        // stands, because closing or activating ends it today.
        QTest::addRow("%s, before the defect", ending) << ending << -5 << -4;
        QTest::addRow("%s, its first day", ending) << ending << -3 << -3;
        QTest::addRow("%s, up to today", ending) << ending << -1 << 0;
        QTest::addRow("%s, after today", ending) << ending << 1 << 2;
    }
}

void TestReportMenu::defectivePeriodFromHistory()
{
    QFETCH(QString, ending);
    QFETCH(int, from);
    QFETCH(int, to);
    MenuFixture m;
    const QDate today = QDate::currentDate();
    const QString user = QStringLiteral("HK001");
    // Sends one procedure through the program's connection, filling the {} placeholders in order
    // from the values.
    const auto send = [](const QString &pattern, const QStringList &values) {
        startup::program().connection().execute(db::Sql(pattern, values));
    };
    // The room's history, as the room status update screen and the cleaning update record it.
    send("Housekeeping..sp_House_SaveDefectiveRoom {},{},{},{}", {"1", "503", "Out Of Order", user});
    send("Housekeeping..sp_House_SaveDefectiveRoomStatus {},{},{}", {"503", "2", user});
    send("Housekeeping..sp_House_SaveHoldDates {},{},{}",
         {"503", today.addDays(-3).toString("MM/dd/yyyy"), today.addDays(3).toString("MM/dd/yyyy")});
    QDate ended;
    // Closing or activating ends the period today. A standing period leaves ended invalid.
    if (ending == "closed") {
        send("Housekeeping..sp_House_SaveRoomClosed {},{},{},{}", {"1", "503", "For cleaning", user});
        send("Housekeeping..sp_House_SaveDefectiveRoomStatus {},{},{}", {"503", "0", user});
        ended = today;
    } else if (ending == "activated") {
        send("Housekeeping..sp_House_SaveDefectiveRoom {},{},{},{}", {"4", "503", "Active", user});
        send("Housekeeping..sp_House_SaveDefectiveRoomStatus {},{},{}", {"503", "1", user});
        ended = today;
    }
    const QDate start = today.addDays(from);
    const QDate end = today.addDays(to);
    // The period runs from its first day to the day it ended, or on while it stands.
    const QDate first = today.addDays(-3);
    // A standing period is treated as running to a far future day. Listed when the ranges overlap:
    // closed, with a range from tomorrow, gives tomorrow later than today, so the room is not
    // listed.
    const bool listed = start <= (ended.isValid() ? ended : QDate(9999, 12, 31)) && end >= first;

    answerPrompt(start, end, "cmdEnter");
    m.frame.mnuRptDefectiveRooms->trigger();

    const auto report = shownReport(*m.frame.mdiArea());
    QVERIFY(report);
    // The room number is the second cell of each detail row.
    QCOMPARE(column(detailRows(report->document().body()), 1).contains("503"), listed);
}

void TestReportMenu::roomAvailability()
{
    MenuFixture m;
    // This report has no date prompt, so it runs as soon as the action is triggered.
    m.frame.mnuRptRoomsAvailability->trigger();
    const auto report = shownReport(*m.frame.mdiArea());
    QVERIFY(report);
    const auto &body = report->document().body();
    // Every room appears once as a detail row, and the last row repeats the count.
    const int rooms = m.fixture.database().scalar("SELECT count(*) FROM Build_File.tbCoRoom").toInt();
    QCOMPARE(detailRows(body).size(), rooms);
    QCOMPARE(tableRows(body).constLast(), QStringLiteral("All stations: %1 room(s)").arg(rooms));
    // Each station's footer counts its rooms.
    const QStringList stations = groupLabels(*report);
    QVERIFY(!stations.isEmpty());
    for (const QString &station : stations) {
        const int direct = m.fixture.database()
                               .scalar(QStringLiteral("SELECT count(*) FROM Build_File.tbCoRoom r JOIN Build_File.tbCoStation s "
                                                      "ON s.StationID = r.StationID WHERE s.Station = '%1'")
                                           .arg(station))
                               .toInt();
        // A station's footer reads as the station name followed by its room count.
        QVERIFY2(tableRows(body).contains(QStringLiteral("%1: %2 room(s)").arg(station).arg(direct)), qPrintable(station));
    }
    // The states inside a station, each with its count.
    QVERIFY(groupLabels(*report, 1).contains("Out of Order"));
    // The rooms with Status 'D' must match the Out of Order footers summed over all stations.
    const int outOfOrder = m.fixture.database().scalar("SELECT count(*) FROM Build_File.tbCoRoom WHERE Status = 'D'").toInt();
    int counted = 0;
    for (const QString &row : tableRows(body))
        if (row.startsWith("Out of Order: "))
            counted += row.section(' ', 3, 3).toInt();
    QCOMPARE(counted, outOfOrder);
}

void TestReportMenu::dischargeWithDiagnosis()
{
    MenuFixture m;
    m.frame.mnuRptDischargeWithDiagnosis->trigger();
    const auto report = shownReport(*m.frame.mdiArea());
    QVERIFY(report);
    // Patients not yet discharged who have a notice whose RecordStatus is 'A'. Those already
    // discharged today by local date are added below.
    const int standing = m.fixture.database()
                             .scalar("SELECT count(*) FROM PATIENT_DATA.tbPatient p JOIN Station.tbNurseDischargeNotice n "
                                     "ON n.IDNum = p.IDNum AND n.RecordStatus = 'A' WHERE p.DcrDate IS NULL")
                             .toInt();
    const int today = m.fixture.database()
                          .scalar("SELECT count(*) FROM PATIENT_DATA.tbPatient WHERE date(DcrDate) = date('now', 'localtime')")
                          .toInt();
    const QList<QStringList> rows = detailRows(report->document().body());
    QVERIFY(standing > 0);
    QCOMPARE(rows.size(), standing + today);
    // An admission the demo data is known to hold. Its ID is the third cell.
    QVERIFY(column(rows, 2).contains("0500110"));
    // The last row counts every listed patient.
    QCOMPARE(tableRows(report->document().body()).constLast(), QStringLiteral("All: %1 patient(s)").arg(rows.size()));
}

void TestReportMenu::income_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QStringList>("days");
    // A charge at 15:00 on the end day must still count, so the end day is included whole.
    QTest::newRow("the end day, charged at 15:00") << day(5) << day(5) << QStringList{"01/05/2026"};
    // Days 4 and 12 lie on the range edges. The days between them have no charges, so no group
    // appears for them.
    QTest::newRow("day before month") << day(4) << day(12) << QStringList{"01/04/2026", "01/05/2026", "01/12/2026"};
    // Days 6 to 11 hold no charge, so there is no group and no chart bar.
    QTest::newRow("nothing charged") << day(6) << day(11) << QStringList{};
}

void TestReportMenu::income()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QStringList, days);
    // A workstation that writes the day first.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    MenuFixture m;
    // Removes the demo's charges before the following month. The negative rows take amounts back,
    // so day 5 nets 60.20 - 60.20 - 75.05 = -75.05.
    m.fixture.database().seed(
        {"DELETE FROM Housekeeping.tbHouseCharges WHERE TransDate < '2026-02-01'",
         "INSERT INTO Housekeeping.tbHouseCharges (CSNumber, IDNum, HospNum, RoomID, ItemID, Quantity, Amount, TransDate, "
         "UserID, ChargeType) VALUES "
         "('T1', '0500001', '1000001', '101', 'BS01', 2, 150.10, '2026-01-04 09:00:00', 'HK001', 'C'), "
         "('T1', '0500001', '1000001', '101', 'BS01', -1, -75.05, '2026-01-05 08:00:00', 'HK001', 'R'), "
         "('T2', '0500002', '1000002', '102', 'PC01', 3, 60.20, '2026-01-05 15:00:00', 'HK001', 'C'), "
         "('T2', '0500002', '1000002', '102', 'PC01', -3, -60.20, '2026-01-05 16:00:00', 'HK001', 'X'), "
         "('T3', '0500003', '1000003', '103', 'BS01', 1, 75.05, '2026-01-12 10:00:00', 'HK001', 'C')"});
    // Drops the seeding statements, so only the command's own call is compared below.
    m.fixture.database().takeSent();
    answerPrompt(start, end, "cmdOk");
    m.frame.mnuRptIncome->trigger();
    // Restored once the command has run, before any check can return early.
    QLocale::setDefault(previous);

    // The dates go out month first even under the day-first locale.
    QCOMPARE(m.fixture.database().takeSent(),
             QStringList{QStringLiteral("Housekeeping..sp_House_RptExtraLinenIncome '%1','%2'")
                             .arg(start.toString("MM/dd/yyyy"), end.toString("MM/dd/yyyy"))});
    const auto report = shownReport(*m.frame.mdiArea());
    QVERIFY(report);
    QCOMPARE(groupLabels(*report), days);
    // The chart has a bar per day, the day's net income.
    const auto &chart = report->document().body().chart();
    // One bar per listed day. Each bar holds that day's sum rounded to cents, for example 150.10
    // on day 4 and -75.05 on day 5.
    QCOMPARE(chart.size(), days.size());
    for (qsizetype i = 0; i < chart.size(); ++i) {
        const QDate charged = QDate::fromString(days.at(i), "MM/dd/yyyy");
        QCOMPARE(chart.at(i).first, days.at(i));
        QCOMPARE(chart.at(i).second,
                 m.fixture.database()
                     .scalar(QStringLiteral("SELECT round(sum(Amount), 2) FROM Housekeeping.tbHouseCharges WHERE date(TransDate) = '%1'")
                                 .arg(charged.toString(Qt::ISODate)))
                     .toDouble());
    }
    // printf gives two decimals, and ifnull turns a range with no charges into 0.00 rather than
    // null.
    const QVariant net = m.fixture.database().scalar(
        QStringLiteral("SELECT printf('%.2f', ifnull(sum(Amount), 0)) FROM Housekeeping.tbHouseCharges "
                       "WHERE date(TransDate) BETWEEN '%1' AND '%2'")
            .arg(start.toString(Qt::ISODate), end.toString(Qt::ISODate)));
    // The footer's first cell names the range and its fifth cell holds the net. For days 4 to 12
    // this is 150.10 - 75.05 + 75.05 = 150.10.
    const QStringList footer = tableRows(report->document().body()).constLast().split('|');
    QCOMPARE(footer.value(0), "Total " + start.toString("MM/dd/yyyy") + " to " + end.toString("MM/dd/yyyy"));
    QCOMPARE(footer.value(4), net.toString());
    if (days.contains("01/05/2026")) {
        // The cancelled charge nets to nothing on its day, never to a negative zero.
        const QStringList pillowCases = tableRows(report->document().body()).filter(QRegularExpression("^PC01\\|"));
        QCOMPARE(pillowCases.size(), 1);
        // From the third cell on: 3 - 3 = 0 items, the 60.20 and -60.20 amounts, and a net of
        // 0.00.
        QCOMPARE(pillowCases.first().section('|', 2), QStringLiteral("0|60.20|-60.20|0.00"));
    }
}

void TestReportMenu::promptsThatRunNothing()
{
    MenuFixture m;
    // "&Close" on the date prompt runs nothing.
    answerPrompt(day(1), day(2), "cmdClose");
    m.frame.mnuRptRoomsCleaned->trigger();
    // No viewer opened, and no statement ran that needs one.
    QCOMPARE(m.frame.mdiArea()->subWindowList().size(), 0);

    // "&Cancel" on the income prompt, and its close box after an earlier choice, run nothing.
    answerPrompt(day(1), day(2), "cmdCancel");
    m.frame.mnuRptIncome->trigger();
    QCOMPARE(m.frame.mdiArea()->subWindowList().size(), 0);
    // An accepted prompt opens one viewer. The next prompt, closed by its box, must leave the
    // count at one.
    answerPrompt(day(1), day(2), "cmdOk");
    m.frame.mnuRptIncome->trigger();
    QCOMPARE(m.frame.mdiArea()->subWindowList().size(), 1);
    // Closes the prompt's window without pressing any of its buttons.
    test::onNextModal([](QWidget *prompt) { prompt->close(); });
    m.frame.mnuRptIncome->trigger();
    QCOMPARE(m.frame.mdiArea()->subWindowList().size(), 1);
    QVERIFY(m.boxes.shown().isEmpty());
}

void TestReportMenu::datesAsTyped_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("typedStart");
    QTest::addColumn<QString>("typedEnd");
    // The range the report runs for, or the box that refuses the prompt's date.
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("refusal");
    // Today's date, month first, as the refusal message shows it for an example.
    const QString example = QDate::currentDate().toString("MM/dd/yyyy");
    const QString income = QStringLiteral("Housekeeping..sp_House_RptExtraLinenIncome '%1','%2'");
    const QString cleaned = QStringLiteral("Housekeeping..sp_House_RptRoomsCleaned '2','%1','%2'");
    QTest::newRow("income, month first with four-digit year")
        << "Income Report" << "12/01/2026" << "12/13/2026" << income.arg("12/01/2026", "12/13/2026") << "";
    QTest::newRow("income, without leading zeros") << "Income Report" << "3/5/2026" << "3/9/2026"
                                                   << income.arg("03/05/2026", "03/09/2026") << "";
    // Two-digit years map to the nearest century shown here: 26 gives 2026 and 99 gives 1999.
    QTest::newRow("income, two-digit year") << "Income Report" << "1/5/26" << "01/31/26"
                                            << income.arg("01/05/2026", "01/31/2026") << "";
    QTest::newRow("income, last century's year") << "Income Report" << "12/31/99" << "1/1/2000"
                                                  << income.arg("12/31/1999", "01/01/2000") << "";
    QTest::newRow("income, no such month") << "Income Report" << "13/01/2026" << "12/13/2026" << ""
                                           << "Start Date: \"13/01/2026\" is not a date. Type the month first, as " + example + ".";
    QTest::newRow("income, no such day") << "Income Report" << "12/01/2026" << "2/30/2026" << ""
                                         << "End Date: \"2/30/2026\" is not a date. Type the month first, as " + example + ".";
    QTest::newRow("income, a year of three digits") << "Income Report" << "12/01/202" << "12/13/2026" << ""
                                                    << "Start Date: \"12/01/202\" is not a date. Type the month first, as " + example + ".";
    // An empty field gets its own message, with no quoted text.
    QTest::newRow("income, left empty") << "Income Report" << "" << "12/13/2026" << ""
                                        << "Start Date: type a date, month first, as " + example + ".";
    QTest::newRow("rooms cleaned, as people type it") << "Rooms Cleaned" << "12/1/26" << "12/13/2026"
                                                       << cleaned.arg("12/01/2026", "12/13/2026") << "";
    QTest::newRow("rooms cleaned, no such month") << "Rooms Cleaned" << "12/1/2026" << "20/1/2026" << ""
                                                  << "End Date: \"20/1/2026\" is not a date. Type the month first, as " + example + ".";
}

void TestReportMenu::datesAsTyped()
{
    QFETCH(QString, command);
    QFETCH(QString, typedStart);
    QFETCH(QString, typedEnd);
    QFETCH(QString, sent);
    QFETCH(QString, refusal);
    MenuFixture m;
    test::UserPath user(m.frame);
    m.fixture.database().takeSent();
    QStringList refusals;
    test::whenModal([&](QWidget *prompt) {
        // The start date is clicked, emptied and typed into key by key (letters never get in),
        // Tab goes on to the end date, and the prompt's button is clicked.
        const auto retype = [](const QString &text) {
            // Select-all then Delete empties the field first, so the typed text replaces whatever
            // date it held.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
            test::type(text + "x");
        };
        test::click(prompt->findChild<QWidget *>("dtpStartDate"));
        retype(typedStart);
        // Leaving the start field with Tab checks its date. A refused date raises a box, and the
        // end date is never typed.
        test::key(Qt::Key_Tab);
        QApplication::processEvents();
        // No box at this point means the start date was accepted.
        if (m.boxes.shown().isEmpty()) {
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("dtpEndDate"));
            retype(typedEnd);
            // The income prompt accepts with Ok, and the rooms-cleaned prompt with Enter.
            test::press(command == "Income Report" ? "Ok" : "Enter");
            QApplication::processEvents();
        }
        // Read inside the hook while the prompt is still open, so the prompt's state can be
        // checked before it closes.
        refusals = m.boxes.texts();
        if (!refusals.isEmpty()) {
            // The prompt stays, with the field that holds no date keeping its text and the focus.
            QVERIFY(prompt->isVisible());
            auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(field);
            QVERIFY(refusal.startsWith(field->objectName() == "dtpStartDate" ? "Start Date" : "End Date"));
            // The field must hold exactly what was typed, without the trailing x.
            QCOMPARE(field->text(), field->objectName() == "dtpStartDate" ? typedStart : typedEnd);
        }
    });
    user.command(command);
    // At most one refusal, because the first refused field stops the run.
    QCOMPARE(refusals, refusal.isEmpty() ? QStringList{} : QStringList{refusal});
    QCOMPARE(m.fixture.database().takeSent(), sent.isEmpty() ? QStringList{} : QStringList{sent});
    // A refused run opens no viewer, and an accepted one opens exactly one.
    QCOMPARE(m.frame.mdiArea()->subWindowList().size(), sent.isEmpty() ? 0 : 1);
}
