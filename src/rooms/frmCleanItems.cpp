/*
 * Shows and saves the checklist of one cleaned room. The constructor builds read-only room fields
 * and a grid, loads the room's checklist into the grid and remembers each row's remarks. A click
 * on the remarks column places the hidden line editor over that cell: Enter, leaving the editor or
 * scrolling writes its text back, and Escape drops it. Double-clicking a mark column puts the mark
 * there and clears the other mark. Save commits any open edit and sends every row with a flag for
 * changed remarks. It then hides the screen, either prints the checklist or opens the room status
 * board, and closes itself.
 */
#include "frmCleanItems.h"

#include "frmRoomStatus.h"

#include "core/CheckListStore.h"
#include "reports/ReportRunner.h"
#include "startup/Program.h"
#include "ui/Grid.h"
#include "ui/GuardedProcedure.h"
#include "ui/KeyRules.h"
#include "ui/MsgBox.h"
#include "ui/TitleStrip.h"
#include "ui/Twips.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QVBoxLayout>

namespace hk::rooms {

namespace {

// The text a marked cell holds; markRow never leaves both mark cells of a row set.
const QString mark = QStringLiteral("X");

QLineEdit *shownField(QWidget *parent, const QString &name, const QString &text)
{
    auto *field = new QLineEdit(text, parent);
    field->setObjectName(name);
    // The fields name the room the whole save is for: they show it and cannot change it.
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

// Saves may not leave the grid frozen, whatever happens while it is.
class FrozenGrid
{
public:
    // Repaints stay off for the object's lifetime and come back on in the destructor, so an
    // exception thrown out of the save still leaves the grid drawing.
    explicit FrozenGrid(QWidget *grid) : m_grid(grid) { m_grid->setUpdatesEnabled(false); }
    ~FrozenGrid() { m_grid->setUpdatesEnabled(true); }
    // Not copyable: a copy's destructor would turn updates back on while the original still meant
    // the grid to stay frozen.
    FrozenGrid(const FrozenGrid &) = delete;
    FrozenGrid &operator=(const FrozenGrid &) = delete;

private:
    QWidget *m_grid;
};

} // namespace

frmCleanItems::frmCleanItems(const QString &CleanedRoomID, const QString &CleanedRoomStation, const QString &UpdatedBy,
                             const QString &DateModified, QWidget *parent)
    : QDialog(parent), m_roomNumber(CleanedRoomID.trimmed())
{
    setObjectName(QStringLiteral("frmCleanItems"));
    setWindowTitle(QStringLiteral("Cleaning of Rooms"));
    // close() deletes the dialog, and Save relies on that to unload it after opening the next
    // screen.
    setAttribute(Qt::WA_DeleteOnClose);

    txtRoomID = shownField(this, QStringLiteral("txtRoomID"), m_roomNumber);
    txtStation = shownField(this, QStringLiteral("txtStation"), CleanedRoomStation);
    txtHousekeeper = shownField(this, QStringLiteral("txtHousekeeper"), UpdatedBy);
    txtDateTagged = shownField(this, QStringLiteral("txtDateTagged"), DateModified);

    auto *room = new QGroupBox(QStringLiteral("Room"), this);
    grdRoom = new ui::Grid(room);
    grdRoom->setObjectName(QStringLiteral("grdRoom"));
    grdRoom->setEmptyText(QStringLiteral("No checklist items."));
    grdRoom->setFormatString(QStringLiteral(" | Code | Section | Checklist Item |^OK |^Not OK | Remarks"));
    grdRoom->horizontalHeader()->setStretchLastSection(true);
    // No rows until the checklist is loaded, so a failed load leaves nothing to save.
    grdRoom->setRows(1);
    // A child of the grid, so the cell's rectangle from cellRect can be its geometry. It stays
    // hidden until a remarks cell is clicked.
    txtEnter = new QLineEdit(grdRoom);
    txtEnter->setObjectName(QStringLiteral("txtEnter"));
    txtEnter->hide();
    // Enter keeps the typed text in the cell; Escape discards it.
    new ui::EnterKey(txtEnter, [this] { finishEditing(); });
    new ui::EscapeKey(txtEnter, [this] { cancelEditing(); });
    auto *roomLayout = new QVBoxLayout(room);
    roomLayout->addWidget(grdRoom);

    cmdPrin = new QPushButton(QStringLiteral("Save/&Print"), this);
    cmdPrin->setObjectName(QStringLiteral("cmdPrin"));
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // None of the buttons becomes the dialog's default, so Enter typed in the editor does not also
    // press one of them.
    for (QPushButton *button : {cmdPrin, cmdSave, cmdClose})
        button->setAutoDefault(false);

    auto *left = new QFormLayout;
    left->addRow(QStringLiteral("Room No. :"), txtRoomID);
    left->addRow(QStringLiteral("Station :"), txtStation);
    auto *right = new QFormLayout;
    right->addRow(QStringLiteral("Housekeeper :"), txtHousekeeper);
    right->addRow(QStringLiteral("Date Tagged :"), txtDateTagged);
    auto *fields = new QHBoxLayout;
    fields->addLayout(left, 1);
    fields->addSpacing(ui::Twips::toPixelsX(300, this));
    fields->addLayout(right, 1);
    auto *commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(cmdPrin);
    commands->addWidget(cmdSave);
    commands->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ui::TitleStrip(QStringLiteral("Edit Cleaned Rooms"), this));
    layout->addLayout(fields);
    layout->addWidget(room, 1);
    layout->addLayout(commands);

    connect(grdRoom, &ui::Grid::cellClicked, this, &frmCleanItems::startEditing);
    connect(grdRoom, &ui::Grid::cellDoubleClicked, this, &frmCleanItems::markRow);
    // The editor stays over its cell only while the grid does not scroll.
    connect(grdRoom->verticalScrollBar(), &QScrollBar::valueChanged, this, &frmCleanItems::finishEditing);
    connect(grdRoom->horizontalScrollBar(), &QScrollBar::valueChanged, this, &frmCleanItems::finishEditing);
    // Leaving the editor keeps what was typed, as Enter does.
    connect(txtEnter, &QLineEdit::editingFinished, this, &frmCleanItems::finishEditing);
    connect(cmdPrin, &QPushButton::clicked, this, [this] { ui::unguarded([this] { Save(true); }); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { ui::unguarded([this] { Save(false); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);

    resize(ui::Twips::toPixels(QSize(10500, 7200), this));
    ui::unguarded([this] { LoadChecklist(); });
}

void frmCleanItems::LoadChecklist()
{
    db::ResultSet rs = core::CheckListStore(startup::program().connection()).roomChecklist(m_roomNumber);
    // Rows from 1 on hold the items, and row 0 holds the headings, which every loop here skips.
    grdRoom->bind(rs, 1);
    rs.close();
    // Columns 0 and 1 get a width of 1, which keeps the row marker and the item code out of sight.
    grdRoom->setColWidths({1, 1, 2000, 2500, 1000, 1000, 2500});
    // Entry i holds the remarks of row i+1. Save compares against value(row - 1), which gives an
    // empty string for a row past the list.
    m_loadedRemarks.clear();
    for (int row = 1; row < grdRoom->rows(); ++row)
        m_loadedRemarks << grdRoom->textMatrix(row, FreeText);
}

void frmCleanItems::markRow(int row, int col)
{
    // Marking one column clears the other, so a row is either OK or not OK. Double-clicking the
    // remarks opens the editor, as a single click does.
    if (col == MarkOK || col == MarkNotOK) {
        grdRoom->setTextMatrix(row, col, mark);
        grdRoom->setTextMatrix(row, col == MarkOK ? MarkNotOK : MarkOK, QString());
    } else if (col == FreeText) {
        startEditing(row, col);
    }
}

void frmCleanItems::startEditing(int row, int col)
{
    if (col != FreeText)
        return;
    // Commits an edit still open on another cell before the editor moves, so its text is not lost.
    finishEditing();
    m_editRow = row;
    txtEnter->setGeometry(grdRoom->cellRect(row, col));
    txtEnter->setText(grdRoom->textMatrix(row, col));
    txtEnter->show();
    txtEnter->raise();
    txtEnter->setFocus();
    txtEnter->selectAll();
}

void frmCleanItems::finishEditing()
{
    // Rows start at 1, so 0 means no edit is open.
    if (m_editRow < 1)
        return;
    const int row = m_editRow;
    // Reset before writing, so a second call during this one, such as the editor's
    // editingFinished, returns at once.
    m_editRow = 0;
    // Writes back only when the row still lies inside the grid.
    if (row < grdRoom->rows())
        grdRoom->setTextMatrix(row, FreeText, txtEnter->text());
    txtEnter->hide();
}

void frmCleanItems::cancelEditing()
{
    // Resetting first means an editingFinished caused by hiding finds no edit open and writes
    // nothing.
    m_editRow = 0;
    txtEnter->hide();
}

void frmCleanItems::Save(bool print)
{
    // Commits the remark being typed, so it is part of the save.
    finishEditing();
    {
        const FrozenGrid frozen(grdRoom);
        QList<core::CheckListStore::CheckedItem> items;
        for (int row = 1; row < grdRoom->rows(); ++row) {
            const QString remarks = grdRoom->textMatrix(row, FreeText);
            items << core::CheckListStore::CheckedItem{grdRoom->textMatrix(row, ItemCode), grdRoom->textMatrix(row, Description),
                                                       grdRoom->textMatrix(row, MarkOK), grdRoom->textMatrix(row, MarkNotOK),
                                                       remarks, remarks != m_loadedRemarks.value(row - 1)};
        }
        core::CheckListStore(startup::program().connection())
            .saveRoomChecklist(txtRoomID->text(), m_roomNumber, items, startup::program().UserEmployeeCode, print);
        ui::MsgBox(QStringLiteral("already save"), ui::MsgIcon::Information);
    }
    ui::MsgBox(QStringLiteral("Room Number ") + m_roomNumber + QStringLiteral(" is updated"), ui::MsgIcon::Information);

    // Out of sight from here on, and unloaded once the next screen is up, even when that fails.
    hide();
    // On leaving this function the guard closes, and so deletes, the dialog, even if the report or
    // the status board throws.
    const auto unload = qScopeGuard([this] { close(); });
    if (print) {
        // The report file is taken from the program folder, and the room number is its only
        // parameter.
        reports::ShowReport(reports::RunReport(startup::program().programFolder + QStringLiteral("\\Checklist.rpt"), {m_roomNumber}),
                            false, QString(), false);
    } else {
        frmRoomStatus::open(parentWidget(), true);
    }
}

} // namespace hk::rooms
