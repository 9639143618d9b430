/*
 * Checks that a report file, JSON giving parameters, a query, columns, groups and page texts,
 * fills from a seeded database into a document whose text is exactly as expected. Each test seeds
 * the room tables from rooms, writes a file that wraps roomQuery and its own keys in braces, and
 * fills it through filled. It then reads the body through headerLines and tableRows, the groups
 * through groups(), and page texts by page number. A report that cannot be filled or exported
 * throws hk::db::DbError, and its description names the file in native form.
 */
#include "tst_reportrender.h"

#include "ReportFixture.h"

#include "reports/Report.h"

#include "db/DbError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using hk::reports::Report;

namespace {

// Two stations and three rooms: EAST WING holds 101 (private, 1 bed, rate 1500.5) and 102 (ward, 4
// beds, rate 250), and WEST WING holds 201 (ward, 6 beds, rate 250). All rooms together come to 11
// beds and 2,000.50 of rates, the figures the expected rows below are built from.
const QStringList rooms{
    "INSERT INTO Build_File.tbCoRoomClass (RoomClassID, RoomClass) VALUES ('A', 'CLASS A')",
    "INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, RoomClassID, RoomRate) "
    "VALUES ('PRV', 'PRIVATE', 'A', 1500.5), ('WRD', 'WARD', 'A', 250)",
    "INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES ('10', 'EAST WING'), ('20', 'WEST WING')",
    "INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, NoOfBeds) "
    "VALUES ('101', '10', 'PRV', 1), ('102', '10', 'WRD', 4), ('201', '20', 'WRD', 6)"};

// The rooms of the fixture, of one station or of all when the parameter is empty.
const QByteArray roomQuery = R"(
  "parameters": [{"name": "Station", "prompt": "A station's name, or nothing for all"}],
  "query": ["SELECT S.Station AS Station, A.Accomodation AS Accomodation, R.RoomID AS RoomID,",
            "       R.NoOfBeds AS Beds, A.RoomRate AS Rate",
            "FROM Build_File..tbCoRoom R",
            "INNER JOIN Build_File..tbCoStation S ON S.StationID = R.StationID",
            "INNER JOIN Build_File..tbCoAccomodation A ON A.AccomodationID = R.AccomodationID",
            "WHERE {?Station} = '' OR S.Station = {?Station}",
            "ORDER BY S.Station, A.Accomodation, R.RoomID"],
  "columns": [{"heading": "Room", "field": "RoomID"},
              {"heading": "Beds", "field": "Beds", "format": "integer", "total": true},
              {"heading": "Rate", "field": "Rate", "format": "money", "total": true}]
)";

// Backslashes in path become forward slashes before the report is built. The hospital texts, the
// one parameter and the connection are set first and document() is asked for last, so the rows are
// read and laid out before the caller looks. A report that cannot be filled throws out of this
// helper, as fieldMissingFromTheQueryIsNamed expects.
std::shared_ptr<Report> filled(ReportFixture &f, const QString &path, const QString &station = {})
{
    auto report = std::make_shared<Report>(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    report->setCompany(f.values().HospitalInfo.Company);
    report->setAddress1(f.values().HospitalInfo.Address1);
    // Index 0 is Station, roomQuery's only parameter; the default empty value takes every station
    // through the query's {?Station} = '' test.
    report->setParameterValue(0, station);
    report->logOn(f.values().connection());
    report->document();
    return report;
}

} // namespace

void TestReportRender::documentHoldsHospitalAndRows()
{
    ReportFixture f;
    f.database().seed(rooms);
    const QString path = f.write("Rooms.rpt", "{" + roomQuery + R"(,
      "header": [{"text": "{Company}", "style": "title"}, {"text": "{Address1}"}, {"text": "Rooms of {?Station}"}],
      "fields": [{"label": "First room:", "value": "{RoomID}"}, {"label": "Its rate:", "value": "{Rate}"}],
      "pageFooter": {"left": "{Company}", "right": "Page {Page} of {Pages}"}
    })");
    // Only EAST WING's rooms come back, so the fields, which take the first row's values, show
    // room 101. The total row sums 1 + 4 = 5 beds and 1,500.50 + 250.00 = 1,750.50, and leaves the
    // Room column blank because it has no total.
    const auto report = filled(f, path, "EAST WING");

    const auto &body = report->document().body();
    QCOMPARE(headerLines(body), QStringList({"Elmbriar General Hospital", "Varnock Road, Elmbriar City", "Rooms of EAST WING"}));
    const QList<std::pair<QString, QString>> fields{{"First room:", "101"}, {"Its rate:", "1,500.50"}};
    QCOMPARE(body.fields(), fields);
    QCOMPARE(tableRows(body), QStringList({"101|1|1,500.50", "102|4|250.00", "|5|1,750.50"}));
    // The three texts are left, centre and right. The centre is empty because pageFooter gives
    // none, and the report has no pageHeader, so all three header texts are empty.
    const std::array<QString, 3> footer{"Elmbriar General Hospital", "", "Page 1 of 1"};
    QCOMPARE(report->document().footerTexts(1), footer);
    QCOMPARE(report->document().headerTexts(1), (std::array<QString, 3>()));
}

// Each row gives the station to ask for, the expected table rows and the expected group labels.
// Group footers and the report footer carry their totals, and a station that matches nothing
// leaves only the report footer with zero totals.
void TestReportRender::groupsAndTotals_data()
{
    QTest::addColumn<QString>("station");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("groups");
    QTest::newRow("all stations") << ""
                                  << QStringList{"EAST WING",     "101|1|1,500.50", "102|4|250.00", "2 room(s) in EAST WING|5|1,750.50",
                                                 "WEST WING",     "201|6|250.00",   "1 room(s) in WEST WING|6|250.00",
                                                 "All rooms: 3|11|2,000.50"}
                                  << QStringList{"EAST WING", "WEST WING"};
    QTest::newRow("one station") << "WEST WING"
                                 << QStringList{"WEST WING", "201|6|250.00", "1 room(s) in WEST WING|6|250.00", "All rooms: 1|6|250.00"}
                                 << QStringList{"WEST WING"};
    QTest::newRow("no rows") << "NORTH WING" << QStringList{"All rooms: 0|0|0.00"} << QStringList();
}

void TestReportRender::groupsAndTotals()
{
    QFETCH(QString, station);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, groups);
    ReportFixture f;
    f.database().seed(rooms);
    const QString path = f.write("Rooms.rpt", "{" + roomQuery + R"(,
      "groups": [{"field": "Station", "footer": "{Count} room(s) in {Station}"}],
      "footer": "All rooms: {Count}"
    })");
    const auto report = filled(f, path, station);

    QCOMPARE(tableRows(report->document().body()), rows);
    QStringList labels;
    for (const auto &g : report->groups()) {
        QCOMPARE(g.level, 0);
        labels << g.label;
    }
    QCOMPARE(labels, groups);
}

// Rates of 1.001, 0.002 and 0.002 add up to 1.005, which prints as 1.01, half away from zero
// as the server rounds money; summed as doubles they fall just short and print 1.00.
void TestReportRender::moneyTotalsAreExact()
{
    ReportFixture f;
    f.database().seed(rooms);
    // PRV becomes 1.001 and WRD 0.002, so room 101 holds 1.001 and rooms 102 and 201 hold 0.002
    // each.
    f.database().seed({"UPDATE Build_File.tbCoAccomodation SET RoomRate = CASE AccomodationID WHEN 'PRV' THEN 1.001 "
                       "ELSE 0.002 END"});
    const QString path = f.write("Rooms.rpt", "{" + roomQuery + R"(,
      "footer": "All rooms"
    })");
    const auto report = filled(f, path);
    // Each row is rounded on its own to 1.00, 0.00 and 0.00, while the footer rounds the total of
    // the unrounded rates. The footer text has no {Count} and prints as written.
    QCOMPARE(tableRows(report->document().body()),
             QStringList({"101|1|1.00", "102|4|0.00", "201|6|0.00", "All rooms|11|1.01"}));
}

void TestReportRender::innerGroupsRestartWithTheirOuterGroup()
{
    // Room 201 is a ward like room 102 before it, but in another station: its ward group is a new one.
    ReportFixture f;
    f.database().seed(rooms);
    const QString path = f.write("Rooms.rpt", "{" + roomQuery + R"(,
      "groups": [{"field": "Station", "footer": "{Station}: {Count}"},
                 {"field": "Accomodation", "header": "{Accomodation} rooms", "footer": "{Accomodation}: {Count}"}]
    })");
    const auto report = filled(f, path);

    // Each station group opens with its value as a row and each accomodation group with its header
    // text, and footers close the inner group before the outer one. With no report footer text,
    // the last row still carries the grand totals of 11 beds and 2,000.50.
    QCOMPARE(tableRows(report->document().body()),
             QStringList({"EAST WING", "PRIVATE rooms", "101|1|1,500.50", "PRIVATE: 1|1|1,500.50",
                          "WARD rooms", "102|4|250.00", "WARD: 1|4|250.00", "EAST WING: 2|5|1,750.50",
                          "WEST WING", "WARD rooms", "201|6|250.00", "WARD: 1|6|250.00", "WEST WING: 1|6|250.00",
                          "|11|2,000.50"}));
    QStringList tree;
    // Two spaces per level show the nesting. A label is the header text where its group has one,
    // and the field value where it has none.
    for (const auto &g : report->groups())
        tree << QString(g.level * 2, QLatin1Char(' ')) + g.label;
    QCOMPARE(tree, QStringList({"EAST WING", "  PRIVATE rooms", "  WARD rooms", "WEST WING", "  WARD rooms"}));
}

void TestReportRender::fieldMissingFromTheQueryIsNamed()
{
    ReportFixture f;
    f.database().seed(rooms);
    // The query returns Station, not StationName, so filling throws, and the message names both
    // the file and the field.
    const QString path = f.write("Rooms.rpt", "{" + roomQuery + R"(,
      "groups": [{"field": "StationName"}]
    })");
    try {
        filled(f, path);
        QFAIL("a report with a field its query lacks was filled");
    } catch (const hk::db::DbError &e) {
        QCOMPARE(e.description(), QStringLiteral("The report file %1 does not fit its query: its query returns no field \"StationName\".")
                                      .arg(f.nativePath("Rooms.rpt")));
    }
}

void TestReportRender::pagesNumberedAndGroupsFoundOnTheirPage()
{
    ReportFixture f;
    f.database().seed(rooms);
    // Adds 120 ward rooms to EAST WING. The recursive query counts i from 1 to 120, and printf
    // pads each number to three digits after a 1, which gives RoomIDs 1001 to 1120.
    f.database().seed({"WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120) "
                       "INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID) "
                       "SELECT printf('1%03d', i), '10', 'WRD' FROM n"});
    const QString path = f.write("Rooms.rpt", "{" + roomQuery + R"(,
      "groups": [{"field": "Station"}],
      "pageHeader": {"center": "Rooms"},
      "pageFooter": {"right": "Page {Page} of {Pages}"}
    })");
    const auto report = filled(f, path);
    const auto &document = report->document();

    QVERIFY2(document.pageCount() >= 3, "the fixture no longer fills three pages");
    const int last = document.pageCount();
    QCOMPARE(report->groups().at(0).page, 1);
    QCOMPARE(report->groups().at(1).label, QStringLiteral("WEST WING"));
    // WEST WING sorts after every EAST WING room, so its group starts on the last page, and there
    // {Pages} resolves to the same count as {Page}.
    QCOMPARE(report->groups().at(1).page, last);
    const std::array<QString, 3> footer{"", "", QStringLiteral("Page %1 of %1").arg(last)};
    QCOMPARE(document.footerTexts(last), footer);
    const std::array<QString, 3> header{"", "Rooms", ""};
    QCOMPARE(document.headerTexts(2), header);
}

void TestReportRender::groupHeaderStaysWithItsFirstRow()
{
    // EAST WING grows by a room at a time, so WEST WING's header passes the foot of the first page.
    ReportFixture f;
    f.database().seed(rooms);
    const QString path = f.write("Rooms.rpt", "{" + roomQuery + R"(,
      "groups": [{"field": "Station", "footer": "Rooms: {Count}"}]
    })");
    int pages = 1;
    // Each pass adds one more EAST WING room and refills the report, so WEST WING's group row
    // moves down one row at a time and at some pass lands at the foot of a page. Row + 1 is its
    // first room, which must be on the page the group is recorded on.
    for (int added = 1; added <= 80; ++added) {
        // The .arg call pads added to three digits with zeros, so pass 7 inserts room 1007.
        f.database().seed({QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID) "
                                          "VALUES ('1%1', '10', 'WRD')")
                               .arg(added, 3, 10, QLatin1Char('0'))});
        const auto report = filled(f, path);
        const auto &west = report->groups().at(1);
        QCOMPARE(report->document().pageOfRow(west.row + 1), west.page);
        pages = report->document().pageCount();
    }
    QVERIFY2(pages >= 2, "the rooms no longer reach the second page");
}

void TestReportRender::pdfIsWritten()
{
    ReportFixture f;
    f.database().seed(rooms);
    const auto report = filled(f, f.write("Rooms.rpt", "{" + roomQuery + "}"));
    QTemporaryDir out;
    const QString pdf = out.filePath("Rooms.pdf");
    report->exportPdf(pdf);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");

    // Exporting into a folder that does not exist makes QPainter warn, and the test marks that
    // warning as expected. The export must also throw a DbError that names the target path in
    // native form.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    try {
        report->exportPdf(out.filePath("no such folder/Rooms.pdf"));
        QFAIL("a PDF was written to a folder that does not exist");
    } catch (const hk::db::DbError &e) {
        QVERIFY2(e.description().contains(QDir::toNativeSeparators(out.filePath("no such folder/Rooms.pdf"))),
                 qPrintable(e.description()));
    }
}
