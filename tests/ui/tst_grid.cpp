/*
 * Exercises Grid, which addresses cells the classic way: row 0 is the heading row, shown as the
 * view's header, and grid row r is model row r-1. Fixtures are small ResultSets bound from a first
 * column. Checks read back through textMatrix(), the model's roles, the selection model and spied
 * signals. Widths are set in twips and read in pixels; at the 96 dpi the test main sets, 15 twips
 * make a pixel, so 1440 twips is 96 pixels.
 */
#include "tst_grid.h"

#include "db/DbError.h"
#include "db/ResultSet.h"
#include "support/GridActions.h"
#include "support/UserPath.h"
#include "ui/Grid.h"
#include "ui/MsgBox.h"
#include "ui/StatusLine.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace hk::ui;
using hk::db::ResultData;
using hk::db::ResultSet;

namespace {

// A room list as a procedure returns it: a Null code, whole and fractional numbers.
ResultSet rooms()
{
    // Three rows: room 101 at 1250, a room with a null code at 980.5, and room 103 with a null
    // station at 0. The sorts and picks below are traced on these.
    ResultData data;
    data.columns = {"RoomID", "Station", "Rate"};
    data.rows = {{"101", "North Wing", 1250.0}, {QVariant(), "South Wing", 980.5}, {"103", QVariant(), 0}};
    return ResultSet(data);
}

ResultSet oneColumn(const QStringList &values)
{
    ResultData data;
    data.columns = {"Value"};
    for (const QString &v : values)
        data.rows.append({v});
    return ResultSet(data);
}

Qt::Alignment horizontalAlignment(const QVariant &v)
{
    // Masks off the vertical bits, so only left, centre or right is compared.
    return v.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
}

Qt::Alignment cellAlignment(const Grid &grid, int row, int col)
{
    // Takes a grid row: row 1 is model row 0.
    return horizontalAlignment(grid.model()->index(row - 1, col).data(Qt::TextAlignmentRole));
}

Qt::Alignment headingAlignment(const Grid &grid, int col)
{
    return horizontalAlignment(grid.model()->headerData(col, Qt::Horizontal, Qt::TextAlignmentRole));
}

QPoint headingCentre(const Grid &grid, int col)
{
    const QHeaderView *header = grid.horizontalHeader();
    // The middle of the section in viewport coordinates, used as a click point on the header's
    // viewport.
    return {header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2};
}

} // namespace

void TestGrid::newGridIsClassic()
{
    Grid grid;
    QCOMPARE(grid.rows(), 2);
    QCOMPARE(grid.cols(), 2);
    QCOMPARE(grid.fixedCols(), 1);
    // A charge grid is ready for its first line at row 1 as soon as it has its headings.
    grid.setFormatString(QStringLiteral("  | CODE |  ITEM DESCRIPTION | QUANTITY | AMOUNT"));
    // No data row is current yet, while the column already sits on the first movable one, just
    // past the one fixed column.
    QCOMPARE(grid.row(), 0);
    QCOMPARE(grid.col(), 1);
    // Setting the column alone makes row 1 current, at model index (0, 3).
    grid.setCol(3);
    QCOMPARE(grid.row(), 1);
    QCOMPARE(grid.col(), 3);
    QCOMPARE(grid.currentIndex(), grid.model()->index(0, 3));
}

void TestGrid::noCurrentRow()
{
    Grid grid;
    grid.bind(rooms(), 1);
    grid.setRow(2);
    QVERIFY(grid.selectionModel()->isSelected(grid.model()->index(1, 1)));
    // Row 0 means no data row is current: nothing stays selected.
    QSignalSpy current(&grid, &Grid::currentCellChanged);
    grid.setRow(0);
    // One change signal carrying (0, 1): the row goes and the column stays.
    QCOMPARE(current.size(), 1);
    QCOMPARE(current.at(0), (QVariantList{0, 1}));
    QCOMPARE(grid.row(), 0);
    QVERIFY(!grid.currentIndex().isValid());
    QVERIFY(grid.selectionModel()->selectedIndexes().isEmpty());
    grid.setRow(3);
    QCOMPARE(grid.row(), 3);
    QCOMPARE(grid.col(), 1);
}

void TestGrid::formatString_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QList<int>>("alignments"); // per column, for a text cell; 0 = general
    // A leading <, ^ or > sets left, centre or right alignment and is stripped from the heading;
    // without one, the column aligns generally.
    QTest::newRow("prefixes") << "<Room|^Status|>Amount" << QStringList{"Room", "Status", "Amount"}
                              << QList<int>{Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    // A heading keeps its blanks except those before a prefix: " ^Room No. " shows as "Room No. ".
    QTest::newRow("prefix after a blank") << " | ^Room No. | Date Updated | Updated By "
                                          << QStringList{" ", "Room No. ", " Date Updated ", " Updated By "}
                                          << QList<int>{0, Qt::AlignHCenter, 0, 0};
    QTest::newRow("blank first column, all left") << "|<Adm.# |<Last Name " << QStringList{"", "Adm.# ", "Last Name "}
                                                  << QList<int>{0, Qt::AlignLeft, Qt::AlignLeft};
    QTest::newRow("no prefixes") << " ChargeSlip# | Code " << QStringList{" ChargeSlip# ", " Code "} << QList<int>{0, 0};
}

void TestGrid::formatString()
{
    QFETCH(QString, format);
    QFETCH(QStringList, headings);
    QFETCH(QList<int>, alignments);
    Grid grid;
    grid.setFormatString(format);
    QCOMPARE(grid.cols(), headings.size());
    QStringList shown;
    for (int col = 0; col < grid.cols(); ++col) {
        shown << grid.textMatrix(0, col);
        QCOMPARE(grid.model()->headerData(col, Qt::Horizontal).toString(), headings.at(col));
    }
    QCOMPARE(shown, headings);

    grid.setRows(3);
    for (int col = 0; col < grid.cols(); ++col) {
        grid.setTextMatrix(1, col, QStringLiteral("Ward"));
        grid.setTextMatrix(2, col, QStringLiteral("1250.5"));
        const Qt::Alignment fixed = Qt::Alignment(alignments.at(col));
        // General: text left, numbers right.
        QCOMPARE(cellAlignment(grid, 1, col), fixed ? fixed : Qt::AlignLeft);
        QCOMPARE(cellAlignment(grid, 2, col), fixed ? fixed : Qt::AlignRight);
        QCOMPARE(headingAlignment(grid, col), fixed ? fixed : Qt::AlignLeft);
    }
}

void TestGrid::widthsInTwips()
{
    Grid grid;
    grid.setFormatString(QStringLiteral(" | Room No. | Room Description | Station | Status"));
    grid.setColWidths({10, 1440, 2700, 0});
    grid.setColWidth(4, 1080);
    // 10 twips is 0.67 of a pixel and shows as 1; 2700 / 15 = 180 and 1080 / 15 = 72; a width of 0
    // hides column 3 instead. colWidth() gives back the twips as set.
    QCOMPARE(grid.columnWidth(0), 1);
    QCOMPARE(grid.columnWidth(1), 96);
    QCOMPARE(grid.columnWidth(2), 180);
    QVERIFY(grid.isColumnHidden(3));
    QCOMPARE(grid.columnWidth(4), 72);
    QCOMPARE(grid.colWidth(2), 2700);
    // A column shown again gets its width back.
    grid.setColWidth(3, 1500);
    QVERIFY(!grid.isColumnHidden(3));
    // 1500 / 15 = 100 pixels.
    QCOMPARE(grid.columnWidth(3), 100);
}

void TestGrid::widthsOutliveBinding()
{
    Grid grid;
    // Widths set before the result arrives, for columns the grid does not have yet.
    grid.setColWidths({100, 1440, 0, 720});
    grid.bind(rooms(), 1);
    QCOMPARE(grid.columnWidth(0), 7);
    QCOMPARE(grid.columnWidth(1), 96);
    QVERIFY(grid.isColumnHidden(2));
    QCOMPARE(grid.columnWidth(3), 48);
    grid.bind(rooms(), 1);
    QCOMPARE(grid.columnWidth(1), 96);
    QVERIFY(grid.isColumnHidden(2));
}

void TestGrid::rowHeightMin()
{
    Grid grid;
    // 315 twips is 21 pixels. setRows(4) makes three view rows, 0 to 2, and each must be at least
    // that high.
    grid.setRowHeightMin(315);
    grid.setRows(4);
    for (int row = 0; row < 3; ++row)
        QVERIFY(grid.rowHeight(row) >= 21);
}

void TestGrid::bind_data()
{
    QTest::addColumn<int>("firstColumn");
    QTest::newRow("from the row-head column") << 0;
    QTest::newRow("after a blank row-head column") << 1;
}

void TestGrid::bind()
{
    QFETCH(int, firstColumn);
    Grid grid;
    grid.setRows(7);
    grid.setTextMatrix(6, 1, QStringLiteral("left over"));
    grid.bind(rooms(), firstColumn);
    // rows() counts the heading row too, so three data rows give 4, and the rows set before the
    // bind are gone. Null cells read as empty, and 1250.0 reads as "1250".
    QCOMPARE(grid.rows(), 4);
    QCOMPARE(grid.cols(), firstColumn + 3);
    QCOMPARE(hk::test::gridColumn(grid, firstColumn), (QStringList{"101", "", "103"}));
    QCOMPARE(hk::test::gridColumn(grid, firstColumn + 1), (QStringList{"North Wing", "South Wing", ""}));
    QCOMPARE(hk::test::gridColumn(grid, firstColumn + 2), (QStringList{"1250", "980.5", "0"}));
    // A bind from column 1 leaves the row-head column empty.
    if (firstColumn == 1)
        QCOMPARE(hk::test::gridColumn(grid, 0), (QStringList{"", "", ""}));
    // No row is picked after a load; the current column is the first movable one.
    QCOMPARE(grid.row(), 0);
    QCOMPARE(grid.col(), 1);
    // A grid whose cells the screen walks itself starts on the first data row.
    Grid entry;
    entry.setPickedRowOnly(false);
    entry.bind(rooms(), firstColumn);
    QCOMPARE(entry.row(), 1);
    QCOMPARE(entry.col(), 1);
}

void TestGrid::bindHeadings_data()
{
    QTest::addColumn<int>("headings");
    QTest::addColumn<QStringList>("shown");
    // Keep holds on to the format's headings, blanks and all, for the columns the format named.
    // The third bound column, which the format does not name, shows its result name "Rate" either
    // way, and column 0, before the bound columns, keeps its blank.
    QTest::newRow("keep") << int(Grid::Headings::Keep) << QStringList{" ", " Room No. ", " Station ", "Rate"};
    QTest::newRow("from columns") << int(Grid::Headings::FromColumns) << QStringList{" ", "RoomID", "Station", "Rate"};
}

void TestGrid::bindHeadings()
{
    QFETCH(int, headings);
    QFETCH(QStringList, shown);
    Grid grid;
    grid.setFormatString(QStringLiteral(" | Room No. | Station "));
    grid.bind(rooms(), 1, Grid::Headings(headings));
    QStringList texts;
    for (int col = 0; col < grid.cols(); ++col)
        texts << grid.textMatrix(0, col);
    QCOMPARE(texts, shown);
}

void TestGrid::bindEmptyResult()
{
    Grid grid;
    grid.bind(rooms(), 0);
    ResultData none;
    none.columns = {"RoomID", "Station"};
    grid.bind(ResultSet(none), 0, Grid::Headings::FromColumns);
    // Only the heading row is left: rows() is 1, the model has no row, and no row is current.
    QCOMPARE(grid.rows(), 1);
    QCOMPARE(grid.row(), 0);
    QCOMPARE(grid.model()->rowCount(), 0);
    QCOMPARE(grid.textMatrix(0, 1), QStringLiteral("Station"));
}

void TestGrid::bindOfClosedResultChangesNothing()
{
    Grid grid;
    grid.bind(rooms(), 0);
    const int rows = grid.rows();
    ResultSet closed = rooms();
    closed.close();
    QSignalSpy resets(grid.model(), &QAbstractItemModel::modelAboutToBeReset);
    // The closed result is refused with DbError before any model reset, so the grid keeps its rows
    // and binds normally afterwards.
    QVERIFY_THROWS_EXCEPTION(hk::db::DbError, grid.bind(closed, 0));
    QCOMPARE(resets.count(), 0);
    QCOMPARE(grid.rows(), rows);
    grid.bind(rooms(), 0);
    QCOMPARE(grid.rows(), rows);
}

void TestGrid::textMatrixAddressing()
{
    Grid grid;
    grid.setFormatString(QStringLiteral(" | CODE | AMOUNT"));
    grid.setRows(3);
    grid.setTextMatrix(1, 1, QStringLiteral("LN-01"));
    grid.setTextMatrix(2, 2, QStringLiteral("37.5"));
    // Row 0 writes into the header, not into a model row.
    grid.setTextMatrix(0, 2, QStringLiteral("TOTAL"));
    // Row 0 is the heading the view shows above the rows; row 1 is the view's first row.
    QCOMPARE(grid.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("TOTAL"));
    QCOMPARE(grid.model()->index(0, 1).data().toString(), QStringLiteral("LN-01"));
    QCOMPARE(grid.model()->index(1, 2).data().toString(), QStringLiteral("37.5"));
    // Empty, because "37.5" went to grid row 2.
    QCOMPARE(grid.textMatrix(1, 2), QString());
}

void TestGrid::outsideTheGrid_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    // With rows() at 3 and three columns, valid addresses are rows 0 to 2 and columns 0 to 2; all
    // three calls throw out_of_range for anything else.
    QTest::newRow("row past the end") << 3 << 1;
    QTest::newRow("negative row") << -1 << 1;
    QTest::newRow("col past the end") << 1 << 3;
    QTest::newRow("negative col") << 1 << -1;
}

void TestGrid::outsideTheGrid()
{
    QFETCH(int, row);
    QFETCH(int, col);
    Grid grid;
    grid.setFormatString(QStringLiteral(" | CODE | AMOUNT"));
    grid.setRows(3);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, grid.textMatrix(row, col));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, grid.setTextMatrix(row, col, QStringLiteral("x")));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, grid.setCellBackColor(row, col, Qt::red));
}

void TestGrid::rowsAndCols()
{
    Grid grid;
    grid.setFormatString(QStringLiteral(" | CODE | QUANTITY"));
    // A new grid already has two rows, so row 1 exists without setRows().
    grid.setTextMatrix(1, 1, QStringLiteral("LN-01"));
    grid.setTextMatrix(1, 2, QStringLiteral("2"));
    // Appending a line keeps the lines above.
    grid.setRows(grid.rows() + 1);
    QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("LN-01"));
    QCOMPARE(grid.textMatrix(2, 1), QString());
    grid.addRow({"", "LN-02", "5", "spills over"});
    // addRow() appended one row, grid row 3, here given one more value than there are columns.
    QCOMPARE(grid.rows(), 4);
    QCOMPARE(grid.textMatrix(3, 2), QStringLiteral("5"));
    // Narrowing drops the cells; widening again shows them empty.
    grid.setCols(2);
    grid.setCols(3);
    // Column 2 comes back empty even in the heading row, while column 1 kept its text.
    QCOMPARE(grid.textMatrix(1, 2), QString());
    QCOMPARE(grid.textMatrix(0, 2), QString());
    QCOMPARE(grid.textMatrix(1, 1), QStringLiteral("LN-01"));
    grid.setRows(2);
    // setRows(2) leaves one model row under the heading; setRows(0) would take the heading row
    // itself, and it throws.
    QCOMPARE(grid.model()->rowCount(), 1);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, grid.setRows(0));
}

void TestGrid::clearKeepsShape()
{
    Grid grid;
    grid.setFormatString(QStringLiteral(" | CODE | >AMOUNT"));
    grid.setColWidth(1, 1440);
    grid.bind(rooms(), 1);
    grid.setCellFontBold(1, 2, true);
    // clear() empties every text, headings included, and every cell look. It keeps the row and
    // column counts, the widths (1440 twips, 96 pixels) and the format's alignment, so ">AMOUNT"
    // still puts the text "x" right.
    grid.clear();
    QCOMPARE(grid.rows(), 4);
    QCOMPARE(grid.cols(), 4);
    QCOMPARE(grid.textMatrix(0, 1), QString());
    QCOMPARE(grid.textMatrix(1, 1), QString());
    QVERIFY(!grid.cellFontBold(1, 2));
    QCOMPARE(grid.columnWidth(1), 96);
    grid.setTextMatrix(1, 2, QStringLiteral("x"));
    QCOMPARE(cellAlignment(grid, 1, 2), Qt::AlignRight);
}

void TestGrid::genericSort_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("sorted");
    // Numbers come first, by value; then the empty cell; then texts, without regard to case.
    // Descending is the exact reverse.
    QTest::newRow("ascending") << int(Qt::AscendingOrder)
                               << QStringList{"-2", "9", "10", "100.5", "", "apple", "Banana", "cherry"};
    QTest::newRow("descending") << int(Qt::DescendingOrder)
                                << QStringList{"cherry", "Banana", "apple", "", "100.5", "10", "9", "-2"};
}

void TestGrid::genericSort()
{
    QFETCH(int, order);
    QFETCH(QStringList, sorted);
    Grid grid;
    grid.bind(oneColumn({"10", "Banana", "9", "apple", "100.5", "", "cherry", "-2"}), 0);
    grid.sort(0, Qt::SortOrder(order));
    QCOMPARE(hk::test::gridColumn(grid, 0), sorted);
}

void TestGrid::sortMovesWholeRows()
{
    Grid grid;
    grid.bind(rooms(), 1);
    grid.setCellBackColor(1, 2, Qt::green);
    grid.setCellFontBold(1, 3, true);
    grid.setCurrentCell(3, 1);
    // Sorting on the rates puts 103 (0) first, then the room without a code (980.5), then 101
    // (1250). The green back colour and bold of 101's row move with it to row 3.
    grid.sort(3, Qt::AscendingOrder);
    QCOMPARE(hk::test::gridColumn(grid, 1), (QStringList{"103", "", "101"}));
    QCOMPARE(hk::test::gridColumn(grid, 2), (QStringList{"", "South Wing", "North Wing"}));
    QCOMPARE(grid.cellBackColor(3, 2), QColor(Qt::green));
    QVERIFY(grid.cellFontBold(3, 3));
    QVERIFY(!grid.cellFontBold(1, 3));
    // The current row keeps its number, as in the classic grid.
    QCOMPARE(grid.row(), 3);
}

void TestGrid::headingClickSorts()
{
    Grid grid;
    grid.resize(600, 300);
    grid.setSortOnHeadingClick(true);
    grid.setColWidths({100, 1440, 1440, 1440});
    grid.bind(rooms(), 1, Grid::Headings::FromColumns);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setCurrentCell(2, 1);
    QSignalSpy headings(&grid, &Grid::headingClicked);
    QWidget *header = grid.horizontalHeader()->viewport();

    // Clicks on one heading sort ascending, then descending; a click on another column starts
    // ascending again, with the empty station first.
    QTest::mouseClick(header, Qt::LeftButton, {}, headingCentre(grid, 3));
    QCOMPARE(hk::test::gridColumn(grid, 3), (QStringList{"0", "980.5", "1250"}));
    QTest::mouseClick(header, Qt::LeftButton, {}, headingCentre(grid, 3));
    QCOMPARE(hk::test::gridColumn(grid, 3), (QStringList{"1250", "980.5", "0"}));
    QTest::mouseClick(header, Qt::LeftButton, {}, headingCentre(grid, 2));
    QCOMPARE(hk::test::gridColumn(grid, 2), (QStringList{"", "North Wing", "South Wing"}));
    QCOMPARE(grid.sortColumn(), 2);
    QCOMPARE(grid.sortOrder(), Qt::AscendingOrder);

    QCOMPARE(headings.size(), 3);
    // Each click emits headingClicked with the column as its first argument; the third click was
    // on column 2.
    QCOMPARE(headings.at(2).at(0).toInt(), 2);
    // A heading click moves neither the current row nor the selection to the heading's column.
    QCOMPARE(grid.row(), 2);
    QCOMPARE(grid.col(), 1);
}

void TestGrid::cellLooks()
{
    Grid grid;
    grid.bind(rooms(), 1);
    const QColor lightGreen(192, 255, 192);
    // A highlighted request: every cell of the row, the heading row included.
    for (int row : {0, 2}) {
        for (int col = 0; col < grid.cols(); ++col) {
            grid.setCellBackColor(row, col, lightGreen);
            grid.setCellForeColor(row, col, Qt::red);
            grid.setCellFontBold(row, col, true);
        }
    }
    const QAbstractItemModel *model = grid.model();
    QCOMPARE(model->index(1, 2).data(Qt::BackgroundRole).value<QBrush>().color(), lightGreen);
    QCOMPARE(model->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(), lightGreen);
    QCOMPARE(model->index(1, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    QVERIFY(model->index(1, 2).data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(model->headerData(2, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(), lightGreen);
    QVERIFY(model->headerData(2, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    // Other rows keep the grid's own look.
    QVERIFY(!model->index(0, 2).data(Qt::BackgroundRole).isValid());
    QVERIFY(!model->index(0, 2).data(Qt::FontRole).isValid());
    // Clearing bold leaves the back colour in place.
    grid.setCellFontBold(2, 2, false);
    QVERIFY(!grid.cellFontBold(2, 2));
    QCOMPARE(grid.cellBackColor(2, 2), lightGreen);
}

void TestGrid::fixedColumnIsGrey()
{
    Grid grid;
    grid.bind(rooms(), 0);
    const QAbstractItemModel *model = grid.model();
    // A fixed column is painted with the palette's button brush and cannot be selected; with no
    // fixed columns, column 0 is like any other.
    QCOMPARE(model->index(0, 0).data(Qt::BackgroundRole).value<QBrush>(), grid.palette().button());
    QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsSelectable));
    QVERIFY(!model->index(0, 1).data(Qt::BackgroundRole).isValid());
    grid.setFixedCols(0);
    QVERIFY(!model->index(0, 0).data(Qt::BackgroundRole).isValid());
    QVERIFY(model->flags(model->index(0, 0)) & Qt::ItemIsSelectable);
}

void TestGrid::clicksReportGridAddress()
{
    Grid grid;
    grid.resize(600, 300);
    grid.setColWidths({100, 1440, 1440, 1440});
    grid.bind(rooms(), 1);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy clicked(&grid, &Grid::cellClicked);
    QSignalSpy doubleClicked(&grid, &Grid::cellDoubleClicked);
    QSignalSpy current(&grid, &Grid::currentCellChanged);
    // Model index (2, 2) is grid row 3, column 2, the row of room 103.
    const QPoint cell = grid.visualRect(grid.model()->index(2, 2)).center();

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0), (QVariantList{3, 2}));
    // The click also moves the current cell, and the last signal reports it in grid terms.
    QCOMPARE(current.last(), (QVariantList{3, 2}));
    QCOMPARE(grid.row(), 3);
    QCOMPARE(grid.col(), 2);
    QCOMPARE(grid.textMatrix(grid.row(), 1), QStringLiteral("103"));

    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(doubleClicked.size(), 1);
    QCOMPARE(doubleClicked.at(0), (QVariantList{3, 2}));
}

void TestGrid::selectionByRow_data()
{
    QTest::addColumn<bool>("byRow");
    QTest::newRow("free") << false;
    QTest::newRow("by row") << true;
}

void TestGrid::selectionByRow()
{
    QFETCH(bool, byRow);
    Grid grid;
    grid.setSelectionByRow(byRow);
    grid.bind(rooms(), 1);
    grid.setCurrentCell(2, 1);
    const QItemSelectionModel *selection = grid.selectionModel();
    QVERIFY(selection->isSelected(grid.model()->index(1, 1)));
    // In both modes the clicked cell is selected. Only in row mode is the rest of its row selected
    // too, and another row never is.
    QCOMPARE(selection->isSelected(grid.model()->index(1, 3)), byRow);
    QVERIFY(!selection->isSelected(grid.model()->index(0, 3)));
}

void TestGrid::cellRectFollowsLayout()
{
    Grid grid;
    grid.resize(600, 300);
    grid.setColWidths({150, 1440, 2160});
    grid.setRowHeightMin(315);
    grid.bind(rooms(), 1);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QRect heading = grid.cellRect(0, 1);
    const QRect first = grid.cellRect(1, 1);
    const QRect second = grid.cellRect(2, 2);
    // 1440 and 2160 twips make 96 and 144 pixels. Cells touch with no gap: each starts one pixel
    // past the end of the one before, and the first data row starts right under the heading.
    QCOMPARE(first.width(), 96);
    QCOMPARE(second.width(), 144);
    QCOMPARE(first.top(), heading.bottom() + 1);
    QCOMPARE(first.left(), grid.cellRect(1, 0).right() + 1);
    QCOMPARE(second.left(), first.right() + 1);
    QCOMPARE(second.top(), first.bottom() + 1);
    QVERIFY(first.height() >= 21);
    QVERIFY(grid.rect().contains(second));
}

namespace {

// The grid as a user sees it: drawn, with or without its empty-list line.
QImage drawn(Grid &grid)
{
    // Grabs the viewport only, so the header is not part of the picture.
    return grid.viewport()->grab().toImage();
}

} // namespace

void TestGrid::emptyTextShowsOnlyWithoutRows_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<bool>("lineShown");
    QTest::newRow("no data row") << QStringList{} << true;
    // Rows whose cells are all blank count as no rows for the line.
    QTest::newRow("only blank rows") << QStringList{"", ""} << true;
    QTest::newRow("one row with a text") << QStringList{"", "101"} << false;
}

void TestGrid::emptyTextShowsOnlyWithoutRows()
{
    QFETCH(QStringList, cells);
    QFETCH(bool, lineShown);

    // The same grid drawn with and without the line: the line shows where they differ.
    const auto make = [&](Grid &grid, const QString &emptyText) {
        grid.resize(400, 200);
        grid.setFormatString(" | Room # | Station ");
        grid.setRows(1);
        for (const QString &cell : cells)
            grid.addRow({QString(), cell, QString()});
        grid.setEmptyText(emptyText);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    };
    Grid plain;
    make(plain, QString());
    Grid withLine;
    make(withLine, QStringLiteral("No rooms."));
    QCOMPARE(drawn(withLine) != drawn(plain), lineShown);
    // The headings stand above the line.
    QCOMPARE(withLine.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString().trimmed(), QStringLiteral("Room #"));
    QVERIFY(!withLine.horizontalHeader()->isHidden());
}

void TestGrid::pickedRowOnly()
{
    hk::ui::MsgBoxScript boxes;
    QStringList status;
    StatusLine line([&status](const QString &text) { status << text; });
    Grid grid;
    grid.setSelectionByRow(true);
    grid.setPickedRowOnly(true);
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    grid.bind(rooms(), 1);
    // A bind with picking on leaves no row current and nothing selected.
    QCOMPARE(grid.row(), 0);
    QVERIFY(!grid.selectionModel()->hasSelection());
    QCOMPARE(grid.rowToActOn(), 0);
    QCOMPARE(status, QStringList{"Select a row first."});
    // Outside the frame the status line is out of sight: a box over the list says it.
    QCOMPARE(boxes.texts(), QStringList{"Select a row first."});

    hk::test::clickRow(&grid, 2);
    QCOMPARE(grid.row(), 2);
    QCOMPARE(grid.rowToActOn(), 2);
    // Once a row is picked, rowToActOn() gives it, and nothing more goes to the status line.
    QCOMPARE(status.size(), 1);

    // A reload picks nothing: the row the user picked may now be another one's.
    grid.bind(rooms(), 1);
    QCOMPARE(grid.row(), 0);
    QVERIFY(!grid.selectionModel()->hasSelection());

    // Without the option the first row is current after a load, as an entry grid needs.
    Grid classic;
    classic.setPickedRowOnly(false);
    classic.bind(rooms(), 1);
    QCOMPARE(classic.row(), 1);
}

void TestGrid::pickedRowOnlyFromTheKeyboard()
{
    QWidget window;
    auto *before = new QLineEdit(&window);
    auto *grid = new Grid(&window);
    grid->setSelectionByRow(true);
    grid->setPickedRowOnly(true);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(grid);
    grid->bind(rooms(), 1);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();

    // Tab into the list frames no row; the first Down picks row 1, the next row 2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(grid->row(), 0);
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(grid->row(), 1);
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(grid->row(), 2);
}

void TestGrid::columnsFitTheWindow()
{
    ResultData data;
    data.columns = {"Adm", "Name", "Qty"};
    data.rows = {{"A1", "Reyes, Ana", "2"}, {"A2", "Cruz, Ben", "10"}};
    Grid grid;
    grid.setFitColumnsToWindow(true);
    grid.bind(ResultSet(data), 1);
    // Far wider than their texts: 4 inches each, the quantity last.
    grid.setColWidths({100, 5760, 5760, 5760});
    grid.resize(500, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    const int qty = 3;
    // The quantity column ends inside the 500-pixel viewport, so no scroll bar shows, yet no
    // column shrinks below its content's size hint; colWidth() keeps the 5760 as set.
    QVERIFY(grid.columnViewportPosition(qty) + grid.columnWidth(qty) <= grid.viewport()->width());
    QVERIFY(!grid.horizontalScrollBar()->isVisible());
    // Every text still shows whole.
    for (int col = 1; col <= qty; ++col)
        QVERIFY(grid.columnWidth(col) >= static_cast<const QAbstractItemView &>(grid).sizeHintForColumn(col));
    QCOMPARE(grid.colWidth(1), 5760);

    // With room to spare the widths as set come back: four inches at 96 dpi.
    grid.resize(1600, 200);
    QApplication::processEvents();
    // 5760 / 15 = 384.
    QCOMPARE(grid.columnWidth(1), 384);
}

void TestGrid::widestValueInSightShows()
{
    ResultData data;
    data.columns = {"Adm", "Name"};
    data.rows = {{"2026-0000123456", "Reyes, Ana"}, {"A2", QString(200, QLatin1Char('W'))}};
    Grid grid;
    // 300 twips is 20 pixels, narrower than either value; 100 twips is for the row-head column.
    grid.setColWidths({100, 300, 300});
    grid.bind(ResultSet(data), 1);
    grid.resize(600, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The number that tells the rows apart shows whole, past its set width...
    QVERIFY(grid.columnWidth(1) >= grid.fontMetrics().horizontalAdvance(QStringLiteral("2026-0000123456")));
    QCOMPARE(grid.colWidth(1), 300);
    // ...and a very long text stops at about forty characters.
    QVERIFY(grid.columnWidth(2) <= grid.fontMetrics().averageCharWidth() * 40);
    // Even so, it still grows past its set 20 pixels.
    QVERIFY(grid.columnWidth(2) > hk::ui::Twips::toPixelsX(300, &grid));
}

void TestGrid::headingsShowWhole_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("twips");
    QTest::addColumn<bool>("sortable");
    QTest::addColumn<QString>("shown"); // the heading as it shows
    QTest::addColumn<bool>("asSet");    // the column keeps the width set for it
    // At 15 twips a pixel: 1000 twips is about 67 pixels, 600 is 40, 800 about 53, and 1500 is
    // 100.
    QTest::newRow("wider than its width, no rows") << " | ChargeSlip# " << 1000 << false << " ChargeSlip#" << false;
    QTest::newRow("with its sort arrow") << " | Flag" << 600 << true << "Flag" << false;
    QTest::newRow("padded after its text") << " |CODE          " << 800 << false << "CODE" << true;
    QTest::newRow("right-aligned, padded before") << " |>        Qty" << 600 << false << "Qty" << true;
    QTest::newRow("narrower than its width") << " | Room" << 1500 << false << " Room" << true;
}

void TestGrid::headingsShowWhole()
{
    QFETCH(QString, format);
    QFETCH(int, twips);
    QFETCH(bool, sortable);
    QFETCH(QString, shown);
    QFETCH(bool, asSet);
    Grid grid;
    grid.setSortOnHeadingClick(sortable);
    grid.setFormatString(format);
    grid.setRows(1);
    grid.setColWidths({300, twips});
    grid.resize(600, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QHeaderView *header = grid.horizontalHeader();
    // The text between the heading's margins, and the sort arrow's square beside it.
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int needs = header->fontMetrics().horizontalAdvance(shown) + 2 * margin + (sortable ? header->height() : 0);
    QVERIFY2(grid.columnWidth(1) >= needs, qPrintable(QStringLiteral("%1 < %2").arg(grid.columnWidth(1)).arg(needs)));
    if (asSet)
        QCOMPARE(grid.columnWidth(1), hk::ui::Twips::toPixelsX(twips, &grid));
}

void TestGrid::enterActsOnThePickedRow()
{
    Grid grid;
    grid.setSelectionByRow(true);
    grid.bind(rooms(), 1);
    grid.resize(400, 300);
    hk::test::showActive(&grid);
    QSignalSpy doubleClicked(&grid, &Grid::cellDoubleClicked);
    grid.setFocus();
    // Nothing picked: Enter acts on nothing.
    QTest::keyClick(&grid, Qt::Key_Return);
    QCOMPARE(doubleClicked.size(), 0);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::keyClick(&grid, Qt::Key_Space);
    // Two Downs pick row 2. Return and Space each act on it as a double-click would, passing row
    // 2.
    QCOMPARE(doubleClicked.size(), 2);
    QCOMPARE(doubleClicked.at(0).at(0).toInt(), 2);
    QCOMPARE(doubleClicked.at(1).at(0).toInt(), 2);
}

void TestGrid::reloadKeepsThePickByKey()
{
    Grid grid;
    grid.setSelectionByRow(true);
    // Column 1 holds the key that the pick follows across reloads.
    grid.setKeyColumn(1);
    grid.bind(rooms(), 1);
    grid.resize(400, 300);
    hk::test::showActive(&grid);
    hk::test::clickRow(&grid, 3);
    QCOMPARE(grid.textMatrix(grid.row(), 1), QStringLiteral("103"));
    // The same rooms, another order: room 103 stays picked wherever it stands.
    ResultData data;
    data.columns = {"Room", "Wing", "Rate"};
    data.rows = {{"103", "", "0"}, {"101", "North Wing", "1250"}};
    grid.bind(ResultSet(data), 1);
    // Room 103 now stands first, so row 1 is picked.
    QCOMPARE(grid.row(), 1);
    // A list without it picks nothing.
    data.rows = {{"101", "North Wing", "1250"}};
    grid.bind(ResultSet(data), 1);
    QCOMPARE(grid.row(), 0);
}
