#include "frmHousekeepers.h"

#include "clsHouseKeepers.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Transaction.h"
#include "startup/Program.h"
#include "startup/frmTransaction_UserValidation.h"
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

db::Connection &connection() { return startup::program().connection(); }

QLineEdit *nameBox(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    new ui::EnterKey(edit);
    new ui::NoApostrophe(edit);
    new ui::UpperCase(edit);
    return edit;
}

QString listStatement(int status)
{
    return QStringLiteral("Select recCount as ID, (LastName + ', ' + FirstName + ' ' + MiddleName) as Housekeepers, "
                          "Status  from Housekeeping..tbhousekeepers where status = %1")
        .arg(status);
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

    ui::unguarded([this] { LoadScreen(); });
}

QWidget *frmHousekeepers::buildEntry()
{
    auto *entry = new QWidget(this);
    txtRecCount = new QLineEdit(entry);
    txtRecCount->setObjectName(QStringLiteral("txtRecCount"));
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
    NextHousekeeperNo();
    if (tabHousekeepers->currentIndex() == HousekeepersTab) {
        const db::ResultSet rs = connection().open(db::Sql(listStatement(1)), db::OpenMode::Read);
        grdHousekeepers->bind(rs, 1);
    }
    FormatList();
    tabHousekeepers->tabBar()->setTabEnabled(NewEntryTab, false);
}

// The number a new housekeeper is shown; the save draws the number it keeps.
int frmHousekeepers::NextHousekeeperNo()
{
    const db::ResultSet rs = connection().open(
        db::Sql(QStringLiteral("Select Isnull(Max(isnull(RecCount,0)),0) [RecCount] from housekeeping..tbHousekeepers")),
        db::OpenMode::Read);
    tabHousekeepers->tabBar()->setTabEnabled(NewEntryTab, true);
    return int(rs.integer(QStringLiteral("RecCount"))) + 1;
}

void frmHousekeepers::FormatList()
{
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
    const db::ResultSet rs = connection().open(db::Sql(listStatement(0)), db::OpenMode::Read);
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
    m_new = true;
}

void frmHousekeepers::ShowHousekeeper()
{
    // Edit acts on a data row only: an empty list has no housekeeper to show.
    const int row = grdHousekeepers->rowToActOn();
    if (row < 1)
        return;
    clsHouseKeepers housekeeper;
    housekeeper.Load(grdHousekeepers->textMatrix(row, 1));
    txtRecCount->setText(QString::number(housekeeper.reccount));
    txtFirstName->setText(housekeeper.Firstname);
    txtMiddleName->setText(housekeeper.MiddleName);
    txtLastName->setText(housekeeper.Lastname);
    showActive(housekeeper.Status);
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
        if (startup::frmTransaction_UserValidation::confirm(this)) {
            try {
                // The number kept: a new housekeeper's may differ from the one shown when another
                // clerk saved that one meanwhile.
                txtRecCount->setText(writeHousekeeper());
                ui::MsgBox(QStringLiteral("Information was successfully saved!"), ui::MsgIcon::Information,
                           QStringLiteral("MESSAGE"));
            } catch (const db::DbError &refused) {
                ui::MsgBox(refused.description(), ui::MsgIcon::Exclamation, QStringLiteral("MESSAGE"));
            }
        }
        m_new = false;
        tabHousekeepers->setCurrentIndex(HousekeepersTab);
        LoadScreen();
    });
}

QString frmHousekeepers::writeHousekeeper()
{
    db::Transaction tx(connection());
    // The procedure keeps the number shown, draws a new housekeeper the next free one when
    // another save took it, and refuses a change of a number nobody has.
    const db::ResultSet saved = connection().open(
        db::Sql(QStringLiteral("Exec Housekeeping..Save_Housekeepers {}, {}, {}, {}, {}, {}"),
                {txtRecCount->text().trimmed(), txtLastName->text(), txtMiddleName->text(), txtFirstName->text(),
                 optActive->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                 m_new ? QStringLiteral("1") : QStringLiteral("0")}),
        db::OpenMode::Read);
    tx.commit();
    return saved.text(QStringLiteral("RecCount"));
}

} // namespace hk::cleaning
