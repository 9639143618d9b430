/*
 * Lists the linen charges that match a search text and cancels the one the user picked through the
 * charge store. The constructor builds the dialog, shows the headings and runs a first search;
 * Enter in the search box searches again. LoadCharges resets the headings and binds the result
 * only when something was found. Revoke reads the picked row's cells by the Column enum and hands
 * them to chargeStore().cancel. It reloads the list after a refusal or a success, but not when the
 * user gave up.
 */
#include "frmCancellation.h"

#include "startup/Services.h"
#include "ui/FieldLabel.h"
#include "ui/Grid.h"
#include "ui/GuardedProcedure.h"
#include "ui/KeyRules.h"
#include "ui/MsgBox.h"
#include "ui/TitleStrip.h"
#include "ui/Twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hk::charging {

frmCancellation::frmCancellation(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCancellation"));
    setWindowTitle(QStringLiteral(" Housekeeping"));

    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    new ui::NoApostrophe(txtSearch);
    // Enter runs the same search as the one the dialog opens with.
    new ui::EnterKey(txtSearch, [this] { ui::unguarded([this] { LoadCharges(); }); });

    grdCharges = new ui::Grid(this);
    grdCharges->setObjectName(QStringLiteral("grdCharges"));
    grdCharges->setAccessibleName(QStringLiteral("Charges"));
    grdCharges->setSelectionByRow(true);
    // Revoke acts on the charge the user picked: no row is chosen for the user, not after a reload either.
    grdCharges->setPickedRowOnly(true);
    grdCharges->setEmptyText(QStringLiteral("No charges match."));

    cmdRevoke = new QPushButton(QStringLiteral("&Revoke"), this);
    cmdRevoke->setObjectName(QStringLiteral("cmdRevoke"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdRevoke->setAutoDefault(false);
    cmdClose->setAutoDefault(false);
    connect(cmdRevoke, &QPushButton::clicked, this, [this] { ui::unguarded([this] { Revoke(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    auto *search = new QHBoxLayout;
    search->addWidget(ui::fieldLabel(QStringLiteral("Search Text : "), txtSearch, this));
    search->addWidget(txtSearch, 1);
    auto *commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(cmdRevoke);
    commands->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ui::TitleStrip(QStringLiteral("Charge Cancellation and Stop Bed Charging"), this));
    layout->addLayout(search);
    layout->addWidget(grdCharges, 1);
    layout->addLayout(commands);
    resize(ui::Twips::toPixels(QSize(14000, 6500), this));

    // The headings show before the first list; a search without result keeps the list before it.
    InitCancellationGrid();
    // Leaves only the heading row, so until a search finds something Revoke finds no charge row
    // and returns.
    grdCharges->setRows(1);
    ui::unguarded([this] { LoadCharges(); });
}

void frmCancellation::LoadCharges()
{
    const db::ResultSet charges = startup::chargeStore().linenCharges(txtSearch->text());
    // The grid is cleared only after a non-empty result, so the rows of the earlier list stay and
    // Revoke can still act on them.
    if (charges.isEmpty())
        return;
    InitCancellationGrid();
    // Binding starts at column 1, so column 0 stays the narrow leading column and each field lands
    // on its Column value.
    grdCharges->bind(charges, AdmNumber);
}

void frmCancellation::InitCancellationGrid()
{
    grdCharges->clear();
    grdCharges->setFormatString(
        QStringLiteral(" | Adm.Number | Patient Name | ChargeSlip# | Code | Particular | Qty | Amount | IssueDate "));
    // Twelve widths for nine headings: the last three columns get zero width, so PassedOnFirst (9)
    // and PassedOnSecond (10) travel with each row unseen.
    grdCharges->setColWidths({100, 1100, 3000, 1100, 1000, 2500, 800, 1200, 2500, 0, 0, 0});
}

void frmCancellation::Revoke()
{
    // Nothing to cancel before a list of charges was loaded, or without a charge row.
    const int row = grdCharges->rowToActOn();
    // Every column read below, up to PassedOnSecond (10), must exist, and row 0 is the heading
    // row, not a charge.
    if (grdCharges->cols() <= PassedOnSecond || row < 1 || row >= grdCharges->rows()
        || grdCharges->textMatrix(row, SlipNumber).trimmed().isEmpty())
        return;
    const auto cell = [&](int col) { return grdCharges->textMatrix(row, col); };
    startup::ScreenAsker asker(this);
    // The seven cells go in the order the cancel call takes them: slip number, PassedOnFirst,
    // admission, PassedOnSecond, code, quantity, amount.
    const core::SaveResult cancelled = startup::chargeStore().cancel(
        asker, {cell(SlipNumber), cell(PassedOnFirst), cell(AdmNumber), cell(PassedOnSecond), cell(ItemCode), cell(Qty),
                cell(ChargeAmount)});
    // A cancelled result changed nothing, so the list is neither reloaded nor messaged.
    if (cancelled.cancelled())
        return;
    if (cancelled.refused()) {
        ui::MsgBox(cancelled.refusal.text, ui::MsgIcon::Information, cancelled.refusal.title);
        // After a refusal the list is reloaded so it shows the charges as they now stand.
        LoadCharges();
        return;
    }
    ui::MsgBox(QStringLiteral("Data Successfully Revoked!"), ui::MsgIcon::Information, QStringLiteral("Message"));
    // Because the grid takes only picked rows, a second Revoke after this reload needs a new pick.
    LoadCharges();
}

} // namespace hk::charging
