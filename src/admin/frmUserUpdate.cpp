/*
 * Lets a supervisor read the log of changes users made. The search text, a date range and a search
 * type go to UserSettingsStore::updates, the rows are bound to the grid, and a text box below
 * shows one column of the current row. m_searchType is the type every search sends; it starts as
 * "1", and ticking All sets it back to "1". After each load or reset, Grid_Init applies the
 * headings and widths again and showChanges refreshes the box, so the box only ever shows text
 * from the grid as it now stands.
 */
#include "frmUserUpdate.h"

#include "db/Connection.h"
#include "core/UserSettingsStore.h"
#include "startup/Program.h"
#include "ui/FieldLabel.h"
#include "ui/Colour.h"
#include "ui/DatePicker.h"
#include "ui/Grid.h"
#include "ui/GuardedProcedure.h"
#include "ui/KeyRules.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace hk::admin {

namespace {

// The whole text of a change (the procedure's last column), shown after a search; a move in the
// grid shows the remarks column.
constexpr int changesColumn = 6;
constexpr int remarksColumn = 4;
// Shared by the note, the date labels and AllTicked, which repaints the date labels with it.
const QColor noteGrey = ui::Colour::fromBgr(0xE0E0E0);

// A QLabel paints the palette's Window colour behind its text only when autoFillBackground is on,
// so both settings are needed for the grey to show.
QLabel *greyLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAutoFillBackground(true);
    QPalette grey = label->palette();
    grey.setColor(QPalette::Window, noteGrey);
    label->setPalette(grey);
    return label;
}

// Builds the coloured heading strip. The stretch pushes the loading label to the right end, and
// the heading, a child of the band, takes the band's white text colour.
QWidget *headingBand(QLabel *loading, QWidget *parent)
{
    auto *band = new QWidget(parent);
    band->setAutoFillBackground(true);
    QPalette colours = band->palette();
    colours.setColor(QPalette::Window, ui::Colour::fromBgr(0x009C6110));
    colours.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(colours);
    auto *heading = new QLabel(QStringLiteral("User Updates"), band);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(14.25);
    arial.setBold(true);
    heading->setFont(arial);
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(10, 6, 10, 6);
    row->addWidget(heading);
    row->addStretch(1);
    row->addWidget(loading);
    return band;
}

} // namespace

frmUserUpdate::frmUserUpdate(core::SupervisorPass pass, QWidget *parent)
    : QDialog(parent), m_pass(std::move(pass))
{
    setObjectName(QStringLiteral("frmUserUpdate"));
    setWindowTitle(QStringLiteral("User Update"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblLoading = new QLabel(QStringLiteral("Loading Data.."), this);
    lblLoading->setObjectName(QStringLiteral("lblLoading"));
    lblLoading->setVisible(false);

    auto *note = greyLabel(QStringLiteral("    Search by ( Hospital Number, ID Number/Adm Number, User ID, Patient Name, "
                                          "Module name (OPD Registration,Admission,Medical Records and  ER))"),
                           this);
    note->setObjectName(QStringLiteral("lblNote"));
    // The window keeps its width: the note goes on to a second line rather than lose its end.
    note->setWordWrap(true);

    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    // Enter in the search field runs the same search as the Search button, but focus stays in the
    // field instead of moving to the grid.
    new ui::EnterKey(txtSearch, [this] { ui::unguarded([this] { Search(); }); });
    cmdSearch = new QPushButton(QStringLiteral("Search"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdNewSearch = new QPushButton(QStringLiteral("New Search"), this);
    cmdNewSearch->setObjectName(QStringLiteral("cmdNewSearch"));
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    // Push buttons in a dialog are auto-default, so Enter would also press one of them; with
    // auto-default off on all three, Enter in the search field reaches only the EnterKey handler.
    for (QPushButton *b : {cmdSearch, cmdNewSearch, cmdExit})
        b->setAutoDefault(false);

    lblStartDate = greyLabel(QStringLiteral("Start Date:"), this);
    lblEndDate = greyLabel(QStringLiteral("End Date:"), this);
    dtpStartDate = ui::datePicker(this, QStringLiteral("dtpStartDate"));
    dtpEndDate = ui::datePicker(this, QStringLiteral("dtpEndDate"));
    chkAll = new QCheckBox(QStringLiteral("All (Default)"), this);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    chkSortByDate = new QCheckBox(QStringLiteral("Sort by date"), this);
    chkSortByDate->setObjectName(QStringLiteral("chkSortByDate"));

    auto *search = new QGridLayout;
    search->addWidget(ui::fieldLabel(QStringLiteral("Search"), txtSearch, this), 0, 0);
    search->addWidget(txtSearch, 0, 1, 1, 3);
    search->addWidget(cmdSearch, 0, 4);
    search->addWidget(cmdNewSearch, 0, 5);
    search->addWidget(cmdExit, 0, 6);
    lblStartDate->setBuddy(dtpStartDate);
    lblEndDate->setBuddy(dtpEndDate);
    search->addWidget(lblStartDate, 1, 0);
    search->addWidget(dtpStartDate, 1, 1);
    search->addWidget(lblEndDate, 1, 2);
    search->addWidget(dtpEndDate, 1, 3);
    search->addWidget(chkAll, 1, 4);
    search->addWidget(chkSortByDate, 1, 5, 1, 2);
    // Spare width goes to columns 1 and 3, which hold the search text and the two date pickers.
    search->setColumnStretch(1, 1);
    search->setColumnStretch(3, 1);

    grdUpdates = new ui::Grid(this);
    // A log read entry by entry: the first one's changes show at once, below the list.
    grdUpdates->setPickedRowOnly(false);
    grdUpdates->setObjectName(QStringLiteral("grdUpdates"));
    grdUpdates->setEmptyText(QStringLiteral("No updates in these days."));
    grdUpdates->setAccessibleName(QStringLiteral("User updates"));
    grdUpdates->setSelectionByRow(true);
    txtChanges = new QTextEdit(this);
    txtChanges->setObjectName(QStringLiteral("txtChanges"));
    txtChanges->setReadOnly(true);
    // The changes box is capped at 1300 twips tall, so the grid, added with stretch 1, gets the
    // rest of the height.
    txtChanges->setMaximumHeight(ui::Twips::toPixelsY(1300, this));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(9, 6, 9, 9);
    body->addWidget(note);
    body->addLayout(search);
    body->addWidget(grdUpdates, 1);
    body->addWidget(ui::fieldLabel(QStringLiteral("Changes:"), txtChanges, this));
    body->addWidget(txtChanges);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(headingBand(lblLoading, this));
    layout->addLayout(body, 1);

    // After a search the grid takes focus, so the arrow keys move through the results at once.
    connect(cmdSearch, &QPushButton::clicked, this, [this] {
        ui::unguarded([this] { Search(); });
        grdUpdates->setFocus();
    });
    connect(cmdNewSearch, &QPushButton::clicked, this, &frmUserUpdate::NewSearch);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(chkAll, &QCheckBox::toggled, this, &frmUserUpdate::AllTicked);
    // Moving in the grid shows the remarks column, not the whole change that a load shows.
    connect(grdUpdates, &ui::Grid::currentCellChanged, this, [this] { showChanges(remarksColumn); });

    // chkAll is already connected, so ticking it here runs AllTicked; the next lines set the same
    // start state directly.
    chkAll->setChecked(true);
    chkSortByDate->setChecked(false);
    m_searchType = QStringLiteral("1");
    dtpStartDate->setEnabled(false);
    dtpEndDate->setEnabled(false);
    setFixedSize(ui::Twips::toPixelsX(13500, this), ui::Twips::toPixelsY(8200, this));
    // Headings and widths are set here, and again after every load and every reset.
    Grid_Init();
}

void frmUserUpdate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A zero-delay timer runs only after the show has finished, so the dialog's own first focus
    // does not override the focus given to the search field.
    QTimer::singleShot(0, txtSearch, qOverload<>(&QWidget::setFocus));
}

void frmUserUpdate::Grid_Init()
{
    // Two columns beyond the headings: the entry's number, barely wide, and the whole change.
    grdUpdates->setFormatString(QStringLiteral("<Room # |^Transaction Date |<User Name|<Module |<Remarks||"));
    // The last width, 1, keeps that column practically out of sight, but showChanges still reads
    // its text.
    grdUpdates->setColWidths({1500, 1800, 2800, 2600, 2200, 1});
}

void frmUserUpdate::clearGrid()
{
    grdUpdates->clear();
    grdUpdates->setRows(2);
}

void frmUserUpdate::Search()
{
    // The dates are not passed here; Load_Grid reads them from the pickers itself.
    Load_Grid(m_searchType, txtSearch->text(), strModule);
}

void frmUserUpdate::Load_Grid(const QString &strType, const QString &strSearch, const QString &)
{
    // The month is padded to two digits and the day is not: month 3, day 5 give "03/5/" followed
    // by the four-digit year.
    const QString dateFormat = QStringLiteral("MM/d/yyyy");
    // A store is built for each search from the program's connection and the supervisor's pass.
    db::ResultSet rs = core::UserSettingsStore(startup::program().connection(), m_pass)
                           .updates(dtpStartDate->date().toString(dateFormat), dtpEndDate->date().toString(dateFormat),
                                    strType, strSearch);
    // With no rows the grid is emptied, and the message quotes the search text back.
    if (rs.isEmpty()) {
        clearGrid();
        ui::MsgBox(QStringLiteral("'") + strSearch + QStringLiteral("',Result search not found!"));
    } else {
        grdUpdates->setEnabled(true);
        grdUpdates->bind(rs, 0);
    }
    // The result is closed on both paths before the grid is set up again.
    rs.close();
    Grid_Init();
    // After a load the box shows the whole change of the current row, or nothing when no row past
    // row 0 is current.
    showChanges(changesColumn);
}

void frmUserUpdate::showChanges(int column)
{
    const int row = grdUpdates->row();
    // Nothing is shown for row 0, or when the grid has too few columns: with 6 columns, asking for
    // column 6 gives empty text.
    txtChanges->setPlainText(row > 0 && grdUpdates->cols() > column ? grdUpdates->textMatrix(row, column) : QString());
}

void frmUserUpdate::NewSearch()
{
    txtSearch->clear();
    dtpStartDate->setDate(QDate::currentDate());
    dtpEndDate->setDate(QDate::currentDate());
    // Ticking All runs AllTicked only if All was unticked before, because toggled fires only on a
    // change.
    chkAll->setChecked(true);
    chkSortByDate->setChecked(false);
    clearGrid();
    Grid_Init();
    showChanges(changesColumn);
}

void frmUserUpdate::AllTicked(bool ticked)
{
    // Only ticking does anything; unticking leaves the pickers and the search type as they were.
    if (!ticked)
        return;
    chkSortByDate->setChecked(false);
    m_searchType = QStringLiteral("1");
    // The date labels go back to the note's grey, and both pickers stay disabled while All is
    // ticked.
    for (QLabel *label : {lblStartDate, lblEndDate}) {
        QPalette grey = label->palette();
        grey.setColor(QPalette::Window, noteGrey);
        label->setPalette(grey);
    }
    dtpStartDate->setEnabled(false);
    dtpEndDate->setEnabled(false);
}

} // namespace hk::admin
