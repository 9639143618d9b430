#include "tst_gridexport.h"

#include "charging/frmCancellation.h"
#include "patients/frmDischargeNotice.h"
#include "support/TestProgram.h"
#include "ui/Grid.h"
#include "ui/GridExport.h"
#include "ui/MsgBox.h"
#include "ui/SaveFileName.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

using namespace hk;
using ui::Grid;
using ui::GridExport;

namespace {

using Table = QList<QStringList>;

// The export's headings for patientGrid: the row-head column and the zero-width RealName column
// are left out, and the "<" and ">" alignment marks in the format string do not appear.
const QStringList shownHeadings{"Adm.#", "Patient Name", "Remarks", "Amount"};

// A patient list as the screens build it: a blank grey row-head column, four shown columns,
// and a hidden one with the real name that the shown one masks.
std::unique_ptr<Grid> patientGrid(const Table &rows)
{
    auto grid = std::make_unique<Grid>();
    // A leading "<" or ">" on a heading sets that column's alignment. The first field is blank,
    // which makes the grey row-head column.
    grid->setFormatString(" | Adm.# |<Patient Name |<Remarks |>Amount |RealName");
    // Widths are in twips. RealName's width of 0 hides it, so the masked "Patient Name" is the
    // only name the export should show.
    grid->setColWidths({100, 1000, 2500, 2500, 1200, 0});
    // One row leaves only the heading row, so addRow fills data rows from row 1 on; shownCells
    // relies on this.
    grid->setRows(1);
    for (const QStringList &row : rows)
        grid->addRow(QStringList{QString()} + row);
    return grid;
}

// Reads CSV back as a spreadsheet does: a quoted field may hold commas, doubled quotes and line
// breaks; a record ends with CRLF.
Table readCsv(const QString &text)
{
    Table records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes everything is data, commas and line breaks included. A doubled quote
            // adds one quote, and a single quote closes the field.
            if (c != u'"')
                field += c;
            else if (i + 1 < text.size() && text.at(i + 1) == u'"')
                field += text.at(++i);
            else
                quoted = false;
        } else if (c == u'"' && field.isEmpty()) {
            quoted = true;
        } else if (c == u',') {
            record << std::exchange(field, {});
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            record << std::exchange(field, {});
            records << std::exchange(record, {});
            ++i;
        } else {
            field += c;
        }
    }
    // Keeps a last record that has no CRLF after it. For "a,b\r\n" nothing is pending here, so the
    // result is just [[a,b]], and empty text gives no records.
    if (!field.isEmpty() || !record.isEmpty())
        records << (record << field);
    return records;
}

// The CSV as a file holds it: the byte-order mark first, then UTF-8.
Table readCsvBytes(const QByteArray &bytes)
{
    // The UTF-8 byte-order mark comes first. Without it, a one-cell sentinel table is returned; it
    // matches no expected table and shows in the failure output.
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return {{"no byte-order mark"}};
    return readCsv(QString::fromUtf8(bytes.mid(3)));
}

Table readCsvFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{"cannot read " + path}};
    return readCsvBytes(file.readAll());
}

// What the grid shows in its data rows, in the columns given.
Table shownCells(const Grid &grid, const QList<int> &columns)
{
    Table cells;
    // Starts at row 1 to skip the headings. The caller's columns, e.g. {1,2,3,4}, leave out the
    // row-head and the hidden column.
    for (int row = 1; row < grid.rows(); ++row) {
        QStringList line;
        for (int col : columns)
            line << grid.textMatrix(row, col);
        cells << line;
    }
    return cells;
}

QStringList folderEntries(const QString &folder)
{
    // Hidden entries are listed too, so a leftover temporary file from a save would show up.
    // Sorting by name keeps the comparison stable.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QString clipboard() { return QGuiApplication::clipboard()->text(); }

// The context menu of a list as the user reads it: each command with its key, "-" between groups.
QStringList contextMenu(const QWidget *list)
{
    // A list that does not show its actions as a context menu yields an empty list, which never
    // equals listMenu. A QMenu is read whatever its policy.
    if (list->contextMenuPolicy() != Qt::ActionsContextMenu && !qobject_cast<const QMenu *>(list))
        return {};
    QStringList menu;
    for (const QAction *action : list->actions())
        menu << (action->isSeparator() ? "-" : action->text() + " " + action->shortcut().toString(QKeySequence::NativeText));
    return menu;
}

// Each "&" marks an accelerator. The rightClickCopiesThatRow test presses C to pick Copy through
// it.
const QStringList listMenu{"&Copy Ctrl+C", "Copy &All Ctrl+Shift+C", "-", "Save as C&SV... Ctrl+Shift+S"};

} // namespace

void TestGridExport::csvReadsBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("remark");
    QTest::newRow("masked name") << "********, *****" << "Needs extra pillow";
    QTest::newRow("comma") << "Dela Cruz, Juan" << "Bed 2, near window";
    QTest::newRow("quotes") << "O'Brien, Sean \"Jack\"" << "Said \"no\" twice";
    QTest::newRow("line breaks") << "Reyes, Ana" << "First line\nsecond line\r\nthird";
    QTest::newRow("Greek") << "Παπαδόπουλος, Ελένη" << "Ζητά επιπλέον κουβέρτα";
    QTest::newRow("Chinese") << "王, 小明" << "需要额外的枕头";
    QTest::newRow("Tagalog") << "Peñaflorida, Niño" << "Kailangan ng kumot, salamat po";
    QTest::newRow("empty remark") << "Santos, Lito" << "";
}

void TestGridExport::csvReadsBack()
{
    QFETCH(QString, name);
    QFETCH(QString, remark);
    // The comma in "1,250.00" and in each name forces quoting. "Unmasked, Real" sits in the hidden
    // column, and the check below shows it never reaches the file.
    const auto grid = patientGrid({{"0001234", name, remark, "1,250.00", "Unmasked, Real"},
                                   {"0001235", "Cruz, Maria", "None", "-125.00", "Cruz, Maria"}});
    const GridExport *exporter = GridExport::of(grid.get());
    QVERIFY(exporter);

    const QByteArray bytes = exporter->csv();
    const Table records = readCsvBytes(bytes);
    QCOMPARE(records.value(0), shownHeadings);
    QCOMPARE(records.mid(1), shownCells(*grid, {1, 2, 3, 4}));
    // The last record also ends in CRLF.
    QVERIFY(bytes.endsWith("\r\n"));
    QVERIFY(!bytes.contains("Unmasked"));
}

void TestGridExport::shownColumnsOnly_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QStringList>("firstRow");
    const QStringList row{"0001234", "****, ****", "Quiet room", "980.50"};
    QTest::newRow("as the screen sets them") << QList<int>{100, 1000, 2500, 2500, 1200, 0} << shownHeadings << row;
    // A width of 1 twip counts as not shown, so Remarks (column 3) disappears from the headings
    // and from the row.
    QTest::newRow("narrowed to nothing") << QList<int>{100, 1000, 2500, 1, 1200, 0}
                                         << QStringList{"Adm.#", "Patient Name", "Amount"}
                                         << QStringList{"0001234", "****, ****", "980.50"};
    // Widths set after the rows were added still decide the export. Adm.# at 0 drops out, and
    // RealName at 1500 appears with the real name.
    QTest::newRow("widths changed after filling")
        << QList<int>{100, 0, 2500, 2500, 1200, 1500} << QStringList{"Patient Name", "Remarks", "Amount", "RealName"}
        << QStringList{"****, ****", "Quiet room", "980.50", "Bautista, Carmen"};
}

void TestGridExport::shownColumnsOnly()
{
    QFETCH(QList<int>, widths);
    QFETCH(QStringList, headings);
    QFETCH(QStringList, firstRow);
    const auto grid = patientGrid({{"0001234", "****, ****", "Quiet room", "980.50", "Bautista, Carmen"}});
    grid->setColWidths(widths);
    const GridExport *exporter = GridExport::of(grid.get());
    QCOMPARE(exporter->headings(), headings);
    QCOMPARE(readCsvBytes(exporter->csv()), (Table{headings, firstRow}));
    // Clipboard text has tab-separated fields and newline-separated lines, with headings first and
    // no newline after the last line.
    QCOMPARE(exporter->clipboardText(GridExport::Rows::All), headings.join('\t') + '\n' + firstRow.join('\t'));
}

void TestGridExport::clipboardText()
{
    // Codes come padded from fixed-width columns; the padding is not shown, so it is not copied.
    const auto grid = patientGrid({{"0001234   ", " Dela Cruz, Juan", "Two\tpillows\nplease", "1,250.00", "x"},
                                   {"0001235", "=HYPERLINK(\"http://x\")", "", "-125.00", "y"}});
    // The headings as the screen moved them: Amount dragged before Remarks.
    grid->horizontalHeader()->moveSection(4, 3);
    const GridExport *exporter = GridExport::of(grid.get());

    // Makes row 2 current. Selected copies only that row, with no headings; the empty remark still
    // leaves a trailing tab.
    grid->setCurrentCell(2, 2);
    QCOMPARE(exporter->clipboardText(GridExport::Rows::Selected), "0001235\t'=HYPERLINK(\"http://x\")\t-125.00\t");
    QCOMPARE(exporter->clipboardText(GridExport::Rows::All),
             "Adm.#\tPatient Name\tAmount\tRemarks\n"
             "0001234\tDela Cruz, Juan\t1,250.00\tTwo pillows please\n"
             "0001235\t'=HYPERLINK(\"http://x\")\t-125.00\t");

    // The blank row of a list with nothing in it is no row to copy.
    const auto empty = patientGrid({});
    // Two rows give one blank data row. The export leaves it out, so All yields the headings
    // alone.
    empty->setRows(2);
    QCOMPARE(GridExport::of(empty.get())->clipboardText(GridExport::Rows::All), "Adm.#\tPatient Name\tRemarks\tAmount");
    QGuiApplication::clipboard()->setText("before");
    // With no row to copy, copy() leaves the clipboard text as it was.
    GridExport::of(empty.get())->copy();
    QCOMPARE(clipboard(), "before");
}

void TestGridExport::keysBelongToTheFocusedList()
{
    // A window of its own with Ctrl+C as a command, as the frame's "Charge Linen" is.
    QWidget window;
    // A window-wide Ctrl+C command that competes with the grid's own copy shortcut.
    auto *command = new QAction(&window);
    command->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    window.addAction(command);
    QSignalSpy commands(command, &QAction::triggered);
    auto *button = new QPushButton("OK", &window);
    auto *grid = new Grid(&window);
    grid->setFormatString(" | Room | Station");
    grid->setRows(1);
    grid->addRow({"", "101", "North Wing"});
    grid->addRow({"", "102", "South Wing"});
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(button);
    layout->addWidget(grid);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    grid->setFocus();
    // Row 2 is the second data row. The copied text that follows leaves out the blank row-head
    // column.
    grid->setCurrentCell(2, 1);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard(), "102\tSouth Wing");
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(clipboard(), "Room\tStation\n101\tNorth Wing\n102\tSouth Wing");
    // While the grid has focus, its shortcuts take both keys and the window command never fires.
    QCOMPARE(commands.count(), 0);

    // Away from the list, the key is the window's command again.
    button->setFocus();
    QTest::keyClick(button, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(commands.count(), 1);
    // The clipboard still holds the Copy All text, so the list did not copy anything this time.
    QCOMPARE(clipboard(), "Room\tStation\n101\tNorth Wing\n102\tSouth Wing");
}

void TestGridExport::rightClickCopiesThatRow()
{
    const auto grid = patientGrid({{"0001234", "Dela Cruz, Juan", "", "1,250.00", "x"},
                                   {"0001235", "********, ****", "Quiet room", "-125.00", "y"}});
    grid->resize(600, 200);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    // The current row is 1, so the copied row has to come from the right click, not from the
    // current cell.
    grid->setCurrentCell(1, 1);
    QGuiApplication::clipboard()->clear();

    QStringList shown;
    // The zero-delay timer runs from the event loop once the popup is up. It records the menu and
    // presses C to choose Copy; with no popup it does nothing, shown stays empty and the final
    // comparison fails.
    QTimer::singleShot(0, [&shown] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        shown = contextMenu(menu);
        QTest::keyClick(menu, Qt::Key_C);
    });
    // cellRect is in grid coordinates, so it is mapped into the viewport. Row 2, column 3 is the
    // second patient's Remarks cell.
    const QPoint at = grid->viewport()->mapFromParent(grid->cellRect(2, 3).center());
    // The right button chooses the row; the window system then asks for the context menu.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, at);
    // QTest's mouse click does not raise a context menu request, so the event is sent by hand
    // after the click.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &request);
    // QTRY polls, because the copy happens while the menu's own event processing runs.
    QTRY_COMPARE(clipboard(), "0001235\t********, ****\tQuiet room\t-125.00");
    QCOMPARE(shown, listMenu);
}

void TestGridExport::formulaGuard_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("guarded");
    QTest::addColumn<QString>("field");
    // A plain signed number is kept as it is and gets no apostrophe.
    QTest::newRow("negative amount") << "-125.00" << "-125.00" << "-125.00";
    // The guard leaves the value alone, but the comma forces quotes in the CSV field.
    QTest::newRow("negative thousands") << "-1,250.00" << "-1,250.00" << "\"-1,250.00\"";
    QTest::newRow("signed whole") << "+3" << "+3" << "+3";
    QTest::newRow("fraction") << "-.5" << "-.5" << "-.5";
    // The formula gets a leading apostrophe. In CSV its quotes are doubled and the whole field is
    // quoted because of the comma and the quotes.
    QTest::newRow("hyperlink") << "=HYPERLINK(\"http://x.example\",\"open\")" << "'=HYPERLINK(\"http://x.example\",\"open\")"
                               << "\"'=HYPERLINK(\"\"http://x.example\"\",\"\"open\"\")\"";
    // "+1+1" is not a single number, so it is guarded.
    QTest::newRow("plus formula") << "+1+1" << "'+1+1" << "'+1+1";
    QTest::newRow("minus text") << "-Rivera" << "'-Rivera" << "'-Rivera";
    QTest::newRow("at sign") << "@SUM(A1:A9)" << "'@SUM(A1:A9)" << "'@SUM(A1:A9)";
    // A leading tab is guarded, but a tab alone does not force quoting in the CSV field.
    QTest::newRow("tab first") << "\t=1" << "'\t=1" << "'\t=1";
    // The carriage return forces quoting, while the apostrophe stays first inside the quotes.
    QTest::newRow("carriage return first") << "\r=1" << "'\r=1" << "\"'\r=1\"";
    QTest::newRow("lone dash") << "-" << "'-" << "'-";
    QTest::newRow("masked name") << "****, ****" << "****, ****" << "\"****, ****\"";
    // Only the first character decides; an "=" later on is kept as it is.
    QTest::newRow("equals inside") << "A=B" << "A=B" << "A=B";
    QTest::newRow("empty") << "" << "" << "";
}

void TestGridExport::formulaGuard()
{
    QFETCH(QString, cell);
    QFETCH(QString, guarded);
    QFETCH(QString, field);
    QCOMPARE(GridExport::guarded(cell), guarded);
    QCOMPARE(GridExport::csvField(cell), field);
}

void TestGridExport::saveThroughTheDialog()
{
    QTemporaryDir dir;
    // Records any message box. The check at the end shows a successful save shows none.
    ui::MsgBoxScript boxes;
    QWidget window;
    // The suggested file name comes from the window title with the colon removed: "Rooms: For
    // Cleaning" gives "Rooms For Cleaning.csv".
    window.setWindowTitle("Rooms: For Cleaning");
    auto *grid = new Grid(&window);
    grid->setFormatString(" | Room | Station");
    grid->setRows(1);
    grid->addRow({"", "101", "Ward \"A\", 2/F"});
    const GridExport *exporter = GridExport::of(grid);

    // No answer is given yet, so the dialog is treated as cancelled. It is asked once and nothing
    // is written.
    ui::SaveFileNameScript files;
    exporter->saveCsvAction()->trigger();
    QCOMPARE(files.asked().size(), 1);
    QCOMPARE(files.asked()[0].caption, "Save as CSV");
    QVERIFY2(files.asked()[0].suggested.endsWith("/Rooms For Cleaning.csv"), qPrintable(files.asked()[0].suggested));
    QCOMPARE(files.asked()[0].filter, "CSV files (*.csv)");
    QCOMPARE(folderEntries(dir.path()), QStringList{});

    // The answer has no extension, and the saved file gets ".csv" added.
    files.answer(dir.filePath("rooms"));
    exporter->saveCsvAction()->trigger();
    QCOMPARE(folderEntries(dir.path()), QStringList{"rooms.csv"});
    QCOMPARE(readCsvFile(dir.filePath("rooms.csv")), (Table{{"Room", "Station"}, {"101", "Ward \"A\", 2/F"}}));

    // Saving again replaces the file whole.
    grid->setTextMatrix(1, 1, "102");
    files.answer(dir.filePath("rooms.csv"));
    exporter->saveCsvAction()->trigger();
    // Still one entry: the file is replaced in place, with no backup or temporary file left next
    // to it.
    QCOMPARE(folderEntries(dir.path()), QStringList{"rooms.csv"});
    QCOMPARE(readCsvFile(dir.filePath("rooms.csv")), (Table{{"Room", "Station"}, {"102", "Ward \"A\", 2/F"}}));
    QCOMPARE(boxes.texts(), QStringList{});
}

void TestGridExport::failedSaveLeavesNoFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("before");
    QTest::newRow("missing folder") << "no such folder/rooms.csv" << QStringList{};
    QTest::newRow("a folder in its place") << "rooms.csv" << QStringList{"rooms.csv"};
    QTest::newRow("a file as its folder") << "notes.txt/rooms.csv" << QStringList{"notes.txt"};
}

void TestGridExport::failedSaveLeavesNoFile()
{
    QFETCH(QString, name);
    QFETCH(QStringList, before);
    QTemporaryDir dir;
    // A folder named rooms.csv stands where the file would go.
    if (before.contains("rooms.csv"))
        QVERIFY(QDir(dir.path()).mkdir("rooms.csv"));
    if (before.contains("notes.txt")) {
        // An empty file, so "notes.txt/rooms.csv" runs through a file as if it were a folder.
        QFile notes(dir.filePath("notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
    }
    const auto grid = patientGrid({{"0001234", "****, ****", "", "980.50", "x"}});
    ui::MsgBoxScript boxes;
    ui::SaveFileNameScript files;
    files.answer(dir.filePath(name));
    GridExport::of(grid.get())->saveCsvAs();

    QCOMPARE(boxes.shown().size(), 1);
    const ui::MsgBoxScript::Box &box = boxes.shown()[0];
    // The message names the path with native separators, then continues after a line break.
    QVERIFY2(box.text.startsWith("The list could not be saved as " + QDir::toNativeSeparators(dir.filePath(name)) + ".\n"),
             qPrintable(box.text));
    QCOMPARE(box.icon, ui::MsgIcon::Critical);
    // The folder holds exactly what it held before, so a failed save leaves no partial or
    // temporary file.
    QCOMPARE(folderEntries(dir.path()), before);
    QVERIFY(!QFileInfo(dir.filePath(name)).isFile());
}

void TestGridExport::screenListsHaveTheMenu()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    // A confidential patient with a charge that can still be cancelled, and a name that needs UTF-8.
    const QStringList charge = p.database().scalar(
        "SELECT c.IDNum || '|' || c.HospNum FROM Housekeeping.tbHouseCharges c JOIN PATIENT_DATA.tbPatient p ON p.IDNum = "
        "c.IDNum WHERE c.ChargeType = 'C' AND NOT EXISTS (SELECT 1 FROM Housekeeping.tbHouseCharges r WHERE r.RefChargeID "
        "= c.ChargeID) ORDER BY c.ChargeID LIMIT 1").toString().split('|');
    QCOMPARE(charge.size(), 2);
    // Gives the patient a non-ASCII name and marks the admission confidential, so the screen
    // should show the name masked.
    p.database().seed({"UPDATE PATIENT_DATA.tbMaster SET LastName = 'Peñaflorida', FirstName = 'Niño', MiddleName = '' "
                       "WHERE HospNum = '" + charge[1] + "'",
                       "INSERT OR REPLACE INTO PATIENT_DATA.tbPatient2 (IDNum, Confidential) VALUES ('" + charge[0] + "', 1)"});

    charging::frmCancellation screen;
    screen.txtSearch->setText(charge[0]);
    // Return runs the search for the typed admission number.
    QTest::keyClick(screen.txtSearch, Qt::Key_Return);
    Grid *grid = screen.grdCharges;
    QVERIFY(grid->rows() > 1);

    QCOMPARE(contextMenu(grid), listMenu);

    QTemporaryDir dir;
    ui::SaveFileNameScript files;
    files.answer(dir.filePath("charges.csv"));
    GridExport::of(grid)->saveCsvAction()->trigger();
    const Table records = readCsvFile(dir.filePath("charges.csv"));
    QCOMPARE(records.value(0), (QStringList{"Adm.Number", "Patient Name", "ChargeSlip#", "Code", "Particular", "Qty",
                                            "Amount", "IssueDate"}));
    QCOMPARE(records.mid(1), shownCells(*grid, {1, 2, 3, 4, 5, 6, 7, 8}));
    const QString name = records.value(1).value(1);
    // The confidential name reaches the file only masked; the checks below show that neither the
    // real last name nor the HospNum appears anywhere in it.
    QVERIFY2(name.startsWith("***********, ****"), qPrintable(name));
    QFile file(dir.filePath("charges.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(!text.contains("Peñaflorida"));
    QVERIFY(!text.contains(charge[1]));
    QCOMPARE(boxes.texts(), QStringList{});
}

void TestGridExport::noticeListHasTheMenu()
{
    test::TestProgram p;
    ui::MsgBoxScript boxes;
    patients::frmDischargeNotice screen;
    // A QTreeWidget list, exported through the same GridExport::of entry point as a Grid.
    QTreeWidget *list = screen.lvwRequest;
    QVERIFY(list->topLevelItemCount() > 1);
    QCOMPARE(contextMenu(list), listMenu);

    screen.show();
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    list->setFocus();
    // Item 1 is the second notice.
    list->setCurrentItem(list->topLevelItem(1));
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    const QTreeWidgetItem *notice = list->topLevelItem(1);
    QStringList texts;
    for (int col = 0; col < list->columnCount(); ++col)
        texts << notice->text(col);
    // Ctrl+C copies every column of the current item, joined by tabs, with no headings.
    QCOMPARE(clipboard(), texts.join('\t'));

    const Table records = readCsvBytes(GridExport::of(list)->csv());
    QCOMPARE(records.value(0), (QStringList{"Patient", "Room", "Admition No.", "Discharge Nurse", "Notice Time"}));
    // One record per top-level item, plus the heading record.
    QCOMPARE(records.size(), list->topLevelItemCount() + 1);
    // Record 2 is item 1, since record 0 holds the headings.
    QCOMPARE(records.value(2), texts);
}
