/*
 * Maintains the housekeepers' master file in a two-tab dialog: a list of housekeepers and an entry
 * page. New fills the entry page with the next number and blank names. Edit, or a click on a list
 * row, reads that housekeeper through clsHouseKeepers and shows it. Save checks the entry and
 * saves it through the store, which may put questions to the user, then returns to the list and
 * reloads it. m_new carries from New or Edit to Save whether the page holds a new housekeeper. The
 * in-active checkbox swaps the list between active and in-active housekeepers.
 */
#include "frmHousekeepers.h"

#include "clsHouseKeepers.h"

#include "core/HousekeeperStore.h"
#include "startup/Program.h"
#include "startup/Services.h"
#include "ui/Grid.h"
#include "ui/GuardedProcedure.h"
#include "ui/KeyRules.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace hk::cleaning {

namespace {

// Each name box is upper-cased, keeps out apostrophes and carries the shared Enter key rule.
QLineEdit *nameBox(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    new ui::EnterKey(edit);
    new ui::NoApostrophe(edit);
    new ui::UpperCase(edit);
    return edit;
}

} // namespace

frmHousekeepers::frmHousekeepers(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHousekeepers"));
    setWindowTitle(QStringLiteral("Build File for Housekeepers"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    cmdNew = new QPushButton(QStringLiteral("&New"), this);
    cmdNew->setObjectName(QStringLiteral("cmdNew"));
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), this);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    for (QPushButton *button : {cmdNew, cmdEdit})
        button->setAutoDefault(false);
    connect(cmdNew, &QPushButton::clicked, this, [this] { ui::unguarded([this] { NewHousekeeper(); }); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { ui::unguarded([this] { ShowHousekeeper(); }); });

    grdHousekeepers = new ui::Grid(this);
    grdHousekeepers->setObjectName(QStringLiteral("grdHousekeepers"));
    grdHousekeepers->setAccessibleName(QStringLiteral("Housekeepers"));
    grdHousekeepers->setSelectionByRow(true);
    // Edit shows the housekeeper the user picked.
    grdHousekeepers->setPickedRowOnly(true);
    grdHousekeepers->setEmptyText(QStringLiteral("No housekeepers."));
    grdHousekeepers->setRows(1);
    // Row 0 is the heading; a click on any data row opens that housekeeper, as Edit does.
    connect(grdHousekeepers, &ui::Grid::cellClicked, this, [this](int row) {
        if (row >= 1)
            ui::unguarded([this] { ShowHousekeeper(); });
    });

    tabHousekeepers = new QTabWidget(this);
    tabHousekeepers->setObjectName(QStringLiteral("tabHousekeepers"));
    tabHousekeepers->addTab(grdHousekeepers, QStringLiteral("Housekeepers"));
    tabHousekeepers->addTab(buildEntry(), QStringLiteral("New Entry"));

    chkInActive = new QCheckBox(QStringLiteral("Display In-Active Accounts"), this);
    chkInActive->setObjectName(QStringLiteral("chkInActive"));
    // Ticked, the list shows in-active housekeepers; unticked, it reloads the active ones through
    // LoadScreen.
    connect(chkInActive, &QCheckBox::toggled, this, [this](bool on) { ui::unguarded([&] { ShowInActive(on); }); });

    auto *commands = new QVBoxLayout;
    commands->addWidget(cmdNew);
    commands->addWidget(cmdEdit);
    commands->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(tabHousekeepers, 1);
    right->addWidget(chkInActive);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(commands);
    layout->addLayout(right, 1);
    setFixedSize(ui::Twips::toPixels(QSize(7800, 5200), this));

    // LoadScreen runs last, after every widget it touches exists.
    ui::unguarded([this] { LoadScreen(); });
}

QWidget *frmHousekeepers::buildEntry()
{
    auto *entry = new QWidget(this);
    txtRecCount = new QLineEdit(entry);
    txtRecCount->setObjectName(QStringLiteral("txtRecCount"));
    // The number is never typed: New shows the next one and Edit shows the stored one.
    txtRecCount->setReadOnly(true);
    txtFirstName = nameBox(entry, "txtFirstName");
    txtMiddleName = nameBox(entry, "txtMiddleName");
    txtLastName = nameBox(entry, "txtLastName");
    optActive = new QRadioButton(QStringLiteral("Active"), entry);
    optActive->setObjectName(QStringLiteral("optActive"));
    optInActive = new QRadioButton(QStringLiteral("In-Active"), entry);
    optInActive->setObjectName(QStringLiteral("optInActive"));
    grpStatus = new QButtonGroup(entry);
    grpStatus->addButton(optActive);
    grpStatus->addButton(optInActive);
    // A housekeeper is entered as active unless the clerk says otherwise.
    optActive->setChecked(true);
    cmdSave = new QPushButton(QStringLiteral("&Save"), entry);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setAutoDefault(false);
    // Connected without ui::unguarded because SaveHousekeeper wraps its own body in it.
    connect(cmdSave, &QPushButton::clicked, this, &frmHousekeepers::SaveHousekeeper);

    auto *status = new QHBoxLayout;
    status->addWidget(optActive);
    status->addWidget(optInActive);
    status->addStretch();
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Housekeeper #:"), txtRecCount);
    fields->addRow(QStringLiteral("First Name: "), txtFirstName);
    fields->addRow(QStringLiteral("Middle Name: "), txtMiddleName);
    fields->addRow(QStringLiteral("Last Name: "), txtLastName);
    fields->addRow(QString(), status);
    auto *commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(cmdSave);
    auto *layout = new QVBoxLayout(entry);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(commands);
    return entry;
}

void frmHousekeepers::LoadScreen()
{
    // The number returned is dropped here. Its enabling of the New Entry tab is undone at the end
    // of LoadScreen, so that tab cannot be clicked open from the list.
    NextHousekeeperNo();
    // The active list is reloaded only while the list tab is current; on the entry tab the grid
    // keeps its rows.
    if (tabHousekeepers->currentIndex() == HousekeepersTab) {
        grdHousekeepers->bind(store().list(true), 1);
    }
    FormatList();
    tabHousekeepers->tabBar()->setTabEnabled(NewEntryTab, false);
}

// The number a new housekeeper is shown; the save draws the number it keeps.
int frmHousekeepers::NextHousekeeperNo()
{
    // The store is asked on each call, so New shows the number current at that moment.
    const int next = store().nextNumber();
    tabHousekeepers->tabBar()->setTabEnabled(NewEntryTab, true);
    return next;
}

void frmHousekeepers::FormatList()
{
    // Headings and widths are set after each bind: column 0 is the row head, column 1 the code
    // that Edit reads, and column 2 the name.
    grdHousekeepers->setFormatString(
        QStringLiteral(" |CODE          | HOUSEKEEPER NAME                 | STATUS        "));
    grdHousekeepers->setColWidth(0, 50);
    grdHousekeepers->setColWidth(1, 800);
    grdHousekeepers->setColWidth(2, 3000);
}

void frmHousekeepers::ShowInActive(bool on)
{
    if (!on) {
        LoadScreen();
        return;
    }
    // list(false) gives the rows shown while the box is ticked.
    const db::ResultSet rs = store().list(false);
    // With nobody in-active the list keeps what it showed.
    if (rs.isEmpty())
        return;
    grdHousekeepers->bind(rs, 1);
    FormatList();
}

void frmHousekeepers::NewHousekeeper()
{
    tabHousekeepers->setCurrentIndex(NewEntryTab);
    txtRecCount->setText(QString::number(NextHousekeeperNo()));
    txtFirstName->clear();
    txtMiddleName->clear();
    txtLastName->clear();
    // m_new goes into the entry that Save builds, marking it as a new housekeeper.
    m_new = true;
}

void frmHousekeepers::ShowHousekeeper()
{
    // Edit acts on a data row only: an empty list has no housekeeper to show.
    const int row = grdHousekeepers->rowToActOn();
    if (row < 1)
        return;
    clsHouseKeepers housekeeper;
    // Column 1's code is the id. A code with no record leaves the object at its initial values, so
    // the page shows number 0 and In-Active.
    housekeeper.Load(grdHousekeepers->textMatrix(row, 1));
    txtRecCount->setText(QString::number(housekeeper.reccount));
    txtFirstName->setText(housekeeper.Firstname);
    txtMiddleName->setText(housekeeper.MiddleName);
    txtLastName->setText(housekeeper.Lastname);
    showActive(housekeeper.Status);
    // Cleared so that Save changes this housekeeper instead of adding one.
    m_new = false;
    tabHousekeepers->setCurrentIndex(NewEntryTab);
}

void frmHousekeepers::showActive(bool active)
{
    if (active) {
        optActive->setChecked(true);
        return;
    }
    // "Active" goes off and "In-Active" stays as it was, so neither may be on.
    grpStatus->setExclusive(false);
    optActive->setChecked(false);
    grpStatus->setExclusive(true);
}

void frmHousekeepers::SaveHousekeeper()
{
    ui::unguarded([this] {
        // The entry carries the typed fields, the Active choice and m_new. Its number is the one
        // shown, not yet the one kept.
        const core::HousekeeperStore::Housekeeper entered{txtRecCount->text(), txtLastName->text(), txtMiddleName->text(),
                                                          txtFirstName->text(), optActive->isChecked(), m_new};
        // An entry that cannot be saved, or a given-up sign-off, leaves it as it was typed.
        if (const core::Verdict refusal = core::HousekeeperStore::check(entered)) {
            ui::MsgBox(refusal->text, ui::MsgIcon::Exclamation, refusal->title);
            return;
        }
        // The asker lets the store put its questions to the user over this form; giving one up
        // returns a cancelled result.
        startup::ScreenAsker asker(this);
        QString number;
        const core::SaveResult saved = store().save(asker, entered, number);
        if (saved.cancelled())
            return;
        // A refusal and a success both end on the reloaded list tab, and both leave m_new false.
        if (saved.refused()) {
            ui::MsgBox(saved.refusal.text, ui::MsgIcon::Exclamation, saved.refusal.title);
        } else {
            // The number kept: a new housekeeper's may differ from the one shown when another
            // clerk saved that one meanwhile.
            txtRecCount->setText(number);
            ui::MsgBox(QStringLiteral("Information was successfully saved!"), ui::MsgIcon::Information,
                       QStringLiteral("MESSAGE"));
        }
        m_new = false;
        tabHousekeepers->setCurrentIndex(HousekeepersTab);
        LoadScreen();
    });
}

// A new store is built on the program's connection for each call; the form keeps no store of its
// own.
core::HousekeeperStore frmHousekeepers::store() const { return core::HousekeeperStore(startup::program().connection()); }

} // namespace hk::cleaning
