/*
 * Drives RunReport and ShowReport against the fixture's database and, where one is set, its MDI
 * area. RunReport builds a Report from a file and a list of parameter values and returns it as a
 * shared pointer. ShowReport then opens a frmReportViewer, in the area when the fixture has one
 * and as a top-level window when not, or prints directly without a window. After handing a report
 * over, tests swap their own pointer for a weak one, so its expiry shows when the viewer has let
 * the report go.
 */
#include "tst_runreport.h"

#include "ReportFixture.h"

#include "reports/DirectPrint.h"
#include "reports/Report.h"
#include "reports/ReportPageView.h"
#include "reports/ReportRunner.h"
#include "reports/frmReportViewer.h"

#include "db/DbError.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <utility>

using namespace hk::reports;

namespace {

// Both parameters appear in the query as literals and in the header inside brackets, so an empty
// value shows as '' in the query and [] in the header.
const QByteArray twoParameters = R"({
  "parameters": [{"name": "First"}, {"name": "Second"}],
  "query": "SELECT {?First} AS FirstValue, {?Second} AS SecondValue",
  "header": [{"text": "[{?First}] [{?Second}]"}],
  "columns": [{"field": "FirstValue"}, {"field": "SecondValue"}]
})";

// One row per room of a station; with `rooms` rooms in EAST WING and one in WEST WING.
const QByteArray roomList = R"({
  "title": "Rooms",
  "query": ["SELECT S.Station AS Station, R.RoomID AS RoomID FROM Build_File..tbCoRoom R",
            "INNER JOIN Build_File..tbCoStation S ON S.StationID = R.StationID ORDER BY S.Station, R.RoomID"],
  "columns": [{"heading": "Room", "field": "RoomID"}],
  "groups": [{"field": "Station"}],
  "pageFooter": {"right": "Page {Page} of {Pages}"}
})";

// Seeds one ward room, 201, in WEST WING and eastRooms ward rooms in EAST WING numbered from 1001.
// For example, eastRooms 3 gives rooms 1001 to 1003.
void seedRooms(ReportFixture &f, int eastRooms)
{
    f.database().seed({"INSERT INTO Build_File.tbCoRoomClass (RoomClassID, RoomClass) VALUES ('A', 'CLASS A')",
                       "INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, RoomClassID) VALUES ('WRD', 'WARD', 'A')",
                       "INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES ('10', 'EAST WING'), ('20', 'WEST WING')",
                       "INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID) VALUES ('201', '20', 'WRD')",
                       QStringLiteral("WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                      "INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID) "
                                      "SELECT printf('1%03d', i), '10', 'WRD' FROM n")
                           .arg(eastRooms)});
}

QList<frmReportViewer *> viewersIn(const QMdiArea &area)
{
    // Gives one entry per subwindow in the area's order. qobject_cast yields null for a subwindow
    // that holds no viewer, so the list's size counts every subwindow.
    QList<frmReportViewer *> viewers;
    for (QMdiSubWindow *w : area.subWindowList())
        viewers << qobject_cast<frmReportViewer *>(w->widget());
    return viewers;
}

QList<frmReportViewer *> topLevelViewers()
{
    QList<frmReportViewer *> viewers;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *viewer = qobject_cast<frmReportViewer *>(w))
            viewers << viewer;
    return viewers;
}

// Points the home folder, and with it the Documents folder, at a temporary one for a test.
class ScopedHome
{
public:
    // HOME is saved before it is pointed at the temporary folder. The destructor body restores it
    // before m_home is destroyed, so the folder is removed only after HOME no longer names it.
    ScopedHome() : m_previous(qgetenv("HOME")) { qputenv("HOME", m_home.path().toLocal8Bit()); }
    ~ScopedHome() { qputenv("HOME", m_previous); }
    QString path() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
    QByteArray m_previous;
};

} // namespace

void TestRunReport::parametersFillTheFieldsInOrder_data()
{
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("header");
    // Values go to parameters by position. A third value has no parameter and is dropped, a
    // parameter without a value gets an empty string, and the query receives each value as a
    // quoted literal.
    QTest::newRow("one value per field") << QStringList{"A", "B"} << "SELECT 'A' AS FirstValue, 'B' AS SecondValue" << "[A] [B]";
    QTest::newRow("more values than fields") << QStringList{"A", "B", "C"} << "SELECT 'A' AS FirstValue, 'B' AS SecondValue"
                                             << "[A] [B]";
    QTest::newRow("fewer values than fields") << QStringList{"A"} << "SELECT 'A' AS FirstValue, '' AS SecondValue" << "[A] []";
    QTest::newRow("empty list") << QStringList{} << "SELECT '' AS FirstValue, '' AS SecondValue" << "[] []";
}

void TestRunReport::parametersFillTheFieldsInOrder()
{
    QFETCH(QStringList, parameters);
    QFETCH(QString, sent);
    QFETCH(QString, header);
    ReportFixture f;
    const auto report = RunReport(f.write("Two.rpt", twoParameters), parameters);
    QVERIFY(report);
    QCOMPARE(headerLines(report->document().body()), QStringList{header});
    // takeSent shows that exactly one statement went to the database, with the values already
    // spliced in.
    QCOMPARE(f.database().takeSent(), QStringList{sent});
}

void TestRunReport::missingReportFileIsNamedAndTheCurrentReportStays()
{
    ReportFixture f;
    // before is built first so that a report exists when the missing file is run. Fixture files
    // sit in a Reports folder, as the name check shows.
    const auto before = RunReport(f.write("Two.rpt", twoParameters), {});
    try {
        RunReport(f.path("Nowhere.rpt"), {});
        QFAIL("a missing report file was run");
    } catch (const hk::db::DbError &e) {
        QCOMPARE(e.description(), QStringLiteral("The report file %1 was not found.").arg(f.nativePath("Nowhere.rpt")));
    }
    QVERIFY(before->fileName().endsWith("/Reports/Two.rpt"));
}

void TestRunReport::twoPreviewsOpenTwoViewersEachWithItsReport()
{
    ReportFixture f;
    seedRooms(f, 3);
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    f.values().mdiArea = &area;

    // The second argument turns the group tree on and the third is the caption. A true last
    // argument would print directly instead of opening a viewer. Each viewer opens maximized in
    // the area.
    ShowReport(RunReport(f.write("Rooms.rpt", roomList), {}), true, "Rooms", false);
    QVERIFY(area.subWindowList().constLast()->isMaximized());
    auto shown = RunReport(f.write("Two.rpt", twoParameters), {"A", "B"});
    ShowReport(shown, false, "", false);
    // std::exchange leaves shown null and keeps only a weak reference, so the test itself no
    // longer keeps the report alive.
    const std::weak_ptr<Report> second = std::exchange(shown, nullptr);
    QVERIFY(area.subWindowList().constLast()->isMaximized());

    const QList<frmReportViewer *> viewers = viewersIn(area);
    QCOMPARE(viewers.size(), 2);
    QVERIFY(viewers[0]->report()->fileName().endsWith("/Reports/Rooms.rpt"));
    QVERIFY(viewers[1]->report()->fileName().endsWith("/Reports/Two.rpt"));
    QCOMPARE(viewers[1]->report(), second.lock());
    QCOMPARE(viewers[0]->windowTitle(), QStringLiteral("Rooms"));
    // Shown without a caption, a viewer goes by its report's title.
    QCOMPARE(viewers[1]->windowTitle(), viewers[1]->report()->definition().title);
    QVERIFY(!viewers[1]->windowTitle().isEmpty());
    QVERIFY(viewers[0]->ShowGroupTree());
    QVERIFY(viewers[0]->groupTree()->isVisibleTo(viewers[0]));
    QVERIFY(!viewers[1]->ShowGroupTree());
    QVERIFY(!viewers[1]->groupTree()->isVisibleTo(viewers[1]));

    // Closing a viewer releases its report; the other viewer keeps its own.
    area.subWindowList().at(1)->close();
    // Sending the posted DeferredDelete events runs the closed viewer's pending deletion now, so
    // the report's expiry can be checked at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(second.expired());
    QCOMPARE(viewers[0]->report()->groups().constFirst().label, QStringLiteral("EAST WING"));
    // Four rooms fit on a single page.
    QCOMPARE(viewers[0]->pageCount(), 1);
}

void TestRunReport::viewerWithoutFrameIsAWindowOfItsOwn()
{
    ReportFixture f;
    // The fixture has no MDI area here, so the viewer opens as a top-level window.
    auto shown = RunReport(f.write("Two.rpt", twoParameters), {"A", "B"});
    ShowReport(shown, false, "Two", false);
    const std::weak_ptr<Report> report = std::exchange(shown, nullptr);

    const QList<frmReportViewer *> viewers = topLevelViewers();
    QCOMPARE(viewers.size(), 1);
    QVERIFY(viewers[0]->isVisible());
    QVERIFY(viewers[0]->isMaximized());
    QVERIFY(viewers[0]->close());
    // QTRY_VERIFY keeps the event loop running until the closed viewer is gone, and the report is
    // checked after that.
    QTRY_VERIFY(topLevelViewers().isEmpty());
    QVERIFY(report.expired());
}

void TestRunReport::groupTreeAndPageButtonsGoToPages()
{
    ReportFixture f;
    seedRooms(f, 150);
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    f.values().mdiArea = &area;
    ShowReport(RunReport(f.write("Rooms.rpt", roomList), {}), true, "", false);
    frmReportViewer *viewer = viewersIn(area).value(0);
    QVERIFY(viewer);
    const int pages = viewer->pageCount();
    QVERIFY2(pages >= 3, "the fixture no longer fills three pages");
    QCOMPARE(viewer->currentPage(), 1);

    QTreeWidget *tree = viewer->groupTree();
    QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("WEST WING"));
    // Clicks the centre of an item's rectangle in the tree's viewport, so the tree's own click
    // handling moves the viewer to that group's page.
    auto click = [tree](QTreeWidgetItem *item) {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    };
    const int westPage = viewer->report()->groups().at(1).page;
    QVERIFY(westPage > 1);
    click(tree->topLevelItem(1));
    QCOMPARE(viewer->currentPage(), westPage);
    click(tree->topLevelItem(0));
    QCOMPARE(viewer->currentPage(), 1);

    viewer->nextPage();
    QCOMPARE(viewer->currentPage(), 2);
    viewer->lastPage();
    QCOMPARE(viewer->currentPage(), pages);
    viewer->previousPage();
    QCOMPARE(viewer->currentPage(), pages - 1);
    viewer->firstPage();
    QCOMPARE(viewer->currentPage(), 1);
}

void TestRunReport::scrollingShowsThePageInView()
{
    ReportFixture f;
    seedRooms(f, 150);
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    f.values().mdiArea = &area;
    ShowReport(RunReport(f.write("Rooms.rpt", roomList), {}), false, "", false);
    frmReportViewer *viewer = viewersIn(area).value(0);
    QVERIFY(viewer);
    // Without the group tree, the first spin box and label found are the page number box and its
    // "of N" count.
    auto *page = viewer->findChild<QSpinBox *>();
    auto *pages = viewer->findChild<QLabel *>();
    QCOMPARE(pages->text(), QStringLiteral("of %1").arg(viewer->pageCount()));

    QScrollBar *scroll = viewer->pageView()->verticalScrollBar();
    // Scrolling to either end makes the page in view the current one, and the spin box follows it.
    // Setting the spin box moves the view the other way.
    scroll->setValue(scroll->maximum());
    QCOMPARE(viewer->currentPage(), viewer->pageCount());
    QCOMPARE(page->value(), viewer->pageCount());
    scroll->setValue(scroll->minimum());
    QCOMPARE(viewer->currentPage(), 1);
    QCOMPARE(page->value(), 1);

    // Typing a page number goes there.
    page->setValue(2);
    QCOMPARE(viewer->currentPage(), 2);
}

void TestRunReport::failingQueryOpensNoViewer()
{
    ReportFixture f;
    QMdiArea area;
    f.values().mdiArea = &area;
    const auto report = RunReport(f.write("Broken.rpt", R"({"query": "SELECT Nothing FROM Housekeeping..tbNoSuchTable",
                                                            "columns": [{"field": "Nothing"}]})"),
                                  {});
    // RunReport does not throw for the missing table. The fault surfaces when ShowReport runs, and
    // no subwindow is left behind.
    QVERIFY_THROWS_EXCEPTION(hk::db::DbError, ShowReport(report, false, "", false));
    QVERIFY(area.subWindowList().isEmpty());
}

void TestRunReport::directPrintOpensNoWindowAndSavesAPdf()
{
    // Without a default printer, direct printing saves a PDF instead. On a workstation with a
    // printer the test would really print, so it skips.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this workstation has a printer, which direct printing would use");
    ReportFixture f;
    seedRooms(f, 3);
    QMdiArea area;
    f.values().mdiArea = &area;
    // HOME moves to a temporary folder so the PDF lands there, and MsgBoxScript records the
    // message boxes that appear.
    const ScopedHome home;
    hk::ui::MsgBoxScript boxes;

    auto printed = RunReport(f.write("Rooms.rpt", roomList), {});
    ShowReport(printed, false, "", true);
    const std::weak_ptr<Report> report = std::exchange(printed, nullptr);

    // Direct printing opens no subwindow and no top-level viewer, and once the test drops its
    // pointer nothing holds the report.
    QVERIFY(area.subWindowList().isEmpty());
    QVERIFY(topLevelViewers().isEmpty());
    QVERIFY(report.expired());
    const QString folder = directPrintFolder();
    QVERIFY2(folder.startsWith(home.path()), qPrintable(folder));
    // Exactly one PDF is saved, named with the report's title and a space. The single message
    // names both its folder, in native separators, and its file name.
    const QStringList pdfs = QDir(folder).entryList({"Rooms *.pdf"});
    QCOMPARE(pdfs.size(), 1);
    QCOMPARE(boxes.shown().size(), 1);
    const QString message = boxes.texts().constFirst();
    QVERIFY2(message.contains(QDir::toNativeSeparators(folder)), qPrintable(message));
    QVERIFY2(message.contains(pdfs.constFirst()), qPrintable(message));
}
