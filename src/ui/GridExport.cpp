/*
 * Adds Copy, Copy All and Save as CSV commands to a table or tree view, both in its context menu
 * and on its keys. The object is a child of the view, and the view holds its actions; an event
 * filter catches the shortcut keys while the view has the focus. Every export takes the shown
 * columns in screen order and the rows that are neither hidden nor blank, with each text trimmed.
 * Each field goes through guarded(). CSV goes out as UTF-8 with a byte order mark and CRLF line
 * ends, written through QSaveFile.
 */
#include "GridExport.h"

#include "MsgBox.h"
#include "SaveFileName.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <set>

namespace hk::ui {

namespace {

// Matches an optional sign with plain digits or digits grouped in threes by commas, then an
// optional decimal part, or a sign and a decimal part alone: "-1,234.5" and "+.5" match, "-1,23"
// and "+1e5" do not.
bool isPlainNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d{1,3}(,\d{3})+|\d+)(\.\d+)?$|^[+-]?\.\d+$)"));
    return number.match(text).hasMatch();
}

// True for an empty list as well, so a row with no columns counts as blank.
bool blank(const QStringList &texts)
{
    return std::all_of(texts.cbegin(), texts.cend(), [](const QString &t) { return t.isEmpty(); });
}

QString joined(const QStringList &cells, QChar separator, QString (*field)(const QString &))
{
    QStringList fields;
    fields.reserve(cells.size());
    for (const QString &cell : cells)
        fields << field(cell);
    return fields.join(separator);
}

// A tab or line break inside a cell would split the pasted row into extra cells or lines, so each
// becomes a space; this happens after guarding, so a leading tab has already earned its
// apostrophe.
QString clipboardField(const QString &cell)
{
    QString field = GridExport::guarded(cell);
    for (QChar &c : field)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return field;
}

// A file name from the window's title, without the characters file systems refuse.
QString suggestedName(const QWidget *view)
{
    QString title = view->window()->windowTitle().trimmed();
    title.remove(QRegularExpression(QStringLiteral(R"([\\/:*?"<>|])")));
    return title.isEmpty() ? QStringLiteral("List") : title;
}

} // namespace

// The actions go onto the view in menu order: Copy, Copy All, a separator, Save as CSV. With the
// view as parent, of() finds this object and the view deletes it.
GridExport::GridExport(QAbstractItemView *view) : QObject(view), m_view(view)
{
    setObjectName(QStringLiteral("gridExport"));
    m_copy = action(QStringLiteral("actCopy"), QStringLiteral("&Copy"), QKeySequence::keyBindings(QKeySequence::Copy),
                    &GridExport::copy);
    m_copyAll = action(QStringLiteral("actCopyAll"), QStringLiteral("Copy &All"),
                       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}, &GridExport::copyAll);
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    view->addAction(separator);
    m_saveCsv = action(QStringLiteral("actSaveCsv"), QStringLiteral("Save as C&SV..."),
                       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, &GridExport::saveCsvAs);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    view->installEventFilter(this);
}

// Keeps a view to at most one GridExport, so its menu never shows the commands twice.
GridExport *GridExport::attach(QAbstractItemView *view)
{
    if (GridExport *existing = of(view))
        return existing;
    return new GridExport(view);
}

GridExport *GridExport::of(const QAbstractItemView *view)
{
    // Looks only at direct children, so the GridExport of a view nested inside this one is not
    // returned.
    return view->findChild<GridExport *>(QString(), Qt::FindDirectChildrenOnly);
}

QAction *GridExport::action(const QString &name, const QString &text, const QList<QKeySequence> &keys,
                            void (GridExport::*run)() const)
{
    auto *act = new QAction(text, this);
    act->setObjectName(name);
    act->setShortcuts(keys);
    // The keys are taken by eventFilter() while the list has the focus; the menu shows them.
    act->setShortcutContext(Qt::WidgetShortcut);
    connect(act, &QAction::triggered, this, [this, run] { (this->*run)(); });
    m_view->addAction(act);
    return act;
}

// Null for any other kind of view; shownColumns() is then empty, and every export has no columns
// and therefore no rows.
QHeaderView *GridExport::header() const
{
    if (const auto *table = qobject_cast<const QTableView *>(m_view))
        return table->horizontalHeader();
    if (const auto *tree = qobject_cast<const QTreeView *>(m_view))
        return tree->header();
    return nullptr;
}

bool GridExport::rowHidden(int row) const
{
    if (const auto *table = qobject_cast<const QTableView *>(m_view))
        return table->isRowHidden(row);
    if (const auto *tree = qobject_cast<const QTreeView *>(m_view))
        return tree->isRowHidden(row, {});
    return false;
}

QStringList GridExport::cells(int row, const QList<int> &columns) const
{
    const QAbstractItemModel *model = m_view->model();
    QStringList texts;
    texts.reserve(columns.size());
    for (int col : columns)
        texts << model->index(row, col).data(Qt::DisplayRole).toString().trimmed();
    return texts;
}

// Walks the heading in visual order, so moved columns export where the user sees them. A column is
// left out when it is hidden, zero wide, or empty in its heading and in every row.
QList<int> GridExport::shownColumns() const
{
    const QHeaderView *heading = header();
    const QAbstractItemModel *model = m_view->model();
    if (!heading || !model)
        return {};
    QList<int> columns;
    for (int visual = 0; visual < heading->count(); ++visual) {
        const int col = heading->logicalIndex(visual);
        if (heading->isSectionHidden(col) || heading->sectionSize(col) <= 0)
            continue;
        bool empty = model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString().trimmed().isEmpty();
        for (int row = 0; empty && row < model->rowCount(); ++row)
            empty = model->index(row, col).data(Qt::DisplayRole).toString().trimmed().isEmpty();
        if (!empty)
            columns << col;
    }
    return columns;
}

QStringList GridExport::headings() const
{
    const QAbstractItemModel *model = m_view->model();
    QStringList texts;
    for (int col : shownColumns())
        texts << model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
    return texts;
}

// Drops hidden rows and rows with no text in any shown column, whichever rows were asked for.
QList<QStringList> GridExport::texts(const QList<int> &rowNumbers, const QList<int> &columns) const
{
    QList<QStringList> texts;
    for (int row : rowNumbers) {
        QStringList line = cells(row, columns);
        if (!rowHidden(row) && !blank(line))
            texts << std::move(line);
    }
    return texts;
}

// selectedIndexes() returns one index per selected cell, so the set removes repeated rows and
// sorts them top to bottom. With nothing selected, the current row is used if there is one.
QList<int> GridExport::selectedRows() const
{
    std::set<int> rows;
    if (const QItemSelectionModel *selection = m_view->selectionModel()) {
        for (const QModelIndex &index : selection->selectedIndexes())
            rows.insert(index.row());
    }
    if (rows.empty() && m_view->currentIndex().isValid())
        rows.insert(m_view->currentIndex().row());
    return {rows.cbegin(), rows.cend()};
}

QList<QStringList> GridExport::rows(Rows which) const
{
    QList<int> rowNumbers;
    if (which == Rows::Selected) {
        rowNumbers = selectedRows();
    } else if (m_view->model()) {
        for (int row = 0; row < m_view->model()->rowCount(); ++row)
            rowNumbers << row;
    }
    return texts(rowNumbers, shownColumns());
}

// Only Rows::All begins with the heading line; a copy of the selection is the rows alone. Lines
// are joined by "\n" with no newline after the last.
QString GridExport::clipboardText(Rows which) const
{
    QStringList lines;
    if (which == Rows::All)
        lines << joined(headings(), u'\t', clipboardField);
    for (const QStringList &row : rows(which))
        lines << joined(row, u'\t', clipboardField);
    return lines.join(u'\n');
}

// A cell starting with "=", "@", a tab or a carriage return gets a leading apostrophe, so a
// spreadsheet takes it as text rather than a formula. So does a cell starting with "+" or "-"
// unless it is a plain number: "-12" stays as it is, "-A1" becomes "'-A1".
QString GridExport::guarded(const QString &cell)
{
    if (cell.isEmpty())
        return cell;
    switch (cell.front().unicode()) {
    case u'+':
    case u'-':
        if (isPlainNumber(cell))
            return cell;
        [[fallthrough]];
    case u'=':
    case u'@':
    case u'\t':
    case u'\r':
        return QLatin1Char('\'') + cell;
    }
    return cell;
}

// Quotes a field only when it holds a comma, quote, CR or LF, and doubles its quotes: a"b becomes
// "a""b".
QString GridExport::csvField(const QString &cell)
{
    const QString field = guarded(cell);
    static const QRegularExpression needsQuotes(QStringLiteral("[,\"\r\n]"));
    if (!field.contains(needsQuotes))
        return field;
    return QLatin1Char('"') + QString(field).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The heading line is always written, so a list with no rows still gives a file of one line; the
// three leading bytes are the UTF-8 byte order mark.
QByteArray GridExport::csv() const
{
    QString text;
    text += joined(headings(), u',', csvField) + QStringLiteral("\r\n");
    for (const QStringList &row : rows(Rows::All))
        text += joined(row, u',', csvField) + QStringLiteral("\r\n");
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

// QSaveFile writes to a temporary file and only commit() puts it in place, so a failed save leaves
// an existing file untouched; the user is told why, with the path in native form.
bool GridExport::saveCsv(const QString &path) const
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(csv()) >= 0 && file.commit())
        return true;
    MsgBox(QStringLiteral("The list could not be saved as %1.\n%2").arg(QDir::toNativeSeparators(path), file.errorString()),
           MsgIcon::Critical);
    return false;
}

// Leaves the clipboard as it was when there is nothing to copy, unlike copyAll(), which always
// replaces it.
void GridExport::copy() const
{
    const QString text = clipboardText(Rows::Selected);
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void GridExport::copyAll() const
{
    QGuiApplication::clipboard()->setText(clipboardText(Rows::All));
}

// Suggests the documents folder and the window's title; an empty path means the user cancelled.
// ".csv" is added when the chosen name lacks it in any letter case.
void GridExport::saveCsvAs() const
{
    const QString suggested = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/')
                              + suggestedName(m_view) + QStringLiteral(".csv");
    QString path = SaveFileName(m_view, QStringLiteral("Save as CSV"), suggested, QStringLiteral("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        path += QStringLiteral(".csv");
    saveCsv(path);
}

// Disabled actions are passed over, so their keys go on to the view as usual.
QAction *GridExport::actionForKey(const QKeyEvent *key) const
{
    const QKeySequence pressed(key->keyCombination());
    for (QAction *act : {m_copy, m_copyAll, m_saveCsv})
        if (act->isEnabled() && act->shortcuts().contains(pressed))
            return act;
    return nullptr;
}

bool GridExport::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (QAction *act = actionForKey(key)) {
            // Taking the override keeps a window's own Ctrl+C (a menu command) from firing
            // while the list has the focus; the key press that follows runs the action.
            event->accept();
            if (event->type() == QEvent::KeyPress)
                act->trigger();
            // Both the override and the press stop here, so the view never handles these keys
            // itself.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace hk::ui
