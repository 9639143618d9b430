/*
 * Shows what has been charged to the admission on the owning linen charge slip, and revokes,
 * refreshes or prints from that list. Refresh copies the admission, hospital number and admission
 * date from the slip's boxes into m_patient, then rebinds the grid. The constructor runs Refresh
 * first, so Revoke and Print always find m_patient filled. Revoke sends the picked row's charge
 * key and amount, with m_patient, to chargeStore().revoke and refreshes afterwards unless the user
 * gave up. Print prints the slip number shown on the owning form once canPrint allows it for this
 * admission.
 */
#include "frmChargedItem.h"

#include "frmLinenCharge.h"

#include "reports/ReportRunner.h"
#include "startup/Program.h"
#include "startup/Services.h"
#include "ui/Grid.h"
#include "ui/GuardedProcedure.h"
#include "ui/MsgBox.h"
#include "ui/TitleStrip.h"
#include "ui/Twips.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hk::charging {

using startup::program;

// The slip is both the Qt parent and the source of the patient boxes that Refresh reads, so it
// must outlive this dialog.
frmChargedItem::frmChargedItem(frmLinenCharge &slip) : QDialog(&slip), m_slip(slip)
{
    setObjectName(QStringLiteral("frmChargedItem"));
    setWindowTitle(QStringLiteral("QELMAR: Housekeeping"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);

    flgChargedItemGrid = new ui::Grid(this);
    flgChargedItemGrid->setObjectName(QStringLiteral("flgChargedItemGrid"));
    flgChargedItemGrid->setAccessibleName(QStringLiteral("Charged items"));
    flgChargedItemGrid->setSelectionByRow(true);
    // With no fixed column, the charge key in column 0 is an ordinary, selectable column.
    flgChargedItemGrid->setFixedCols(0);
    // Revoke takes the charge the user picked, never one the list chose.
    flgChargedItemGrid->setPickedRowOnly(true);
    flgChargedItemGrid->setEmptyText(QStringLiteral("No charges for this patient."));

    const auto command = [this](const QString &caption, const char *name) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        return button;
    };
    cmdRevoke = command(QStringLiteral("&Revoke"), "cmdRevoke");
    cmdRefresh = command(QStringLiteral("&Refresh"), "cmdRefresh");
    cmdPrint = command(QStringLiteral("&Print"), "cmdPrint");
    cmdClose = command(QStringLiteral("&Close"), "cmdClose");
    connect(cmdRevoke, &QPushButton::clicked, this, [this] { ui::unguarded([this] { Revoke(); }); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { ui::unguarded([this] { Refresh(); }); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { ui::unguarded([this] { Print(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    // Double-clicking a row is a second way into Revoke, with the same picked-row rule.
    connect(flgChargedItemGrid, &ui::Grid::cellDoubleClicked, this, [this] { ui::unguarded([this] { Revoke(); }); });

    auto *commands = new QHBoxLayout;
    for (QPushButton *button : {cmdRevoke, cmdRefresh, cmdPrint, cmdClose})
        commands->addWidget(button);
    commands->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ui::TitleStrip(QStringLiteral("List of Charged Items"), this));
    layout->addLayout(commands);
    layout->addWidget(flgChargedItemGrid, 1);
    resize(ui::Twips::toPixels(QSize(9000, 5200), this));

    // Fills m_patient before any Revoke or Print can run.
    ui::unguarded([this] { Refresh(); });
}

void frmChargedItem::Refresh()
{
    m_patient.admission = m_slip.txtAdmNum->text().trimmed();
    m_patient.hospitalNumber = m_slip.txtHospNum->text().trimmed();
    // The reversal names the admission's date as the slip shows it.
    m_patient.admissionDate = m_slip.txtDateAdmitted->text();
    // The headings follow the positions that the revocation reads: the charge's key first,
    // the amount fourth, the slip number fifth.
    flgChargedItemGrid->clear();
    flgChargedItemGrid->setFormatString(
        QStringLiteral("Charge # | Item Description | Quantity | Amount | Charge Slip # | Transaction Date"));
    flgChargedItemGrid->setColWidths({1000, 2500, 900, 1200, 1300, 1800, 0, 0, 0});
    // Binding starts at column 0, so the charge key sits at ChargeKey (0) and the amount at
    // ChargedAmount (3). The three trailing widths of zero hide any further columns.
    flgChargedItemGrid->bind(startup::chargeStore().chargedItems(m_patient.admission), 0);
}

void frmChargedItem::Revoke()
{
    // Fewer than two rows means only the headings are shown.
    if (flgChargedItemGrid->rows() < 2)
        return;
    const int row = flgChargedItemGrid->rowToActOn();
    if (row < 1)
        return;
    startup::ScreenAsker asker(this);
    const core::SaveResult revoked =
        startup::chargeStore().revoke(asker, m_patient, flgChargedItemGrid->textMatrix(row, ChargeKey).trimmed(),
                                      flgChargedItemGrid->textMatrix(row, ChargedAmount).trimmed());
    if (revoked.cancelled())
        return;
    // A refusal shows its message, and the list is then refreshed either way, so a revoked
    // charge's reversal shows at once.
    if (revoked.refused())
        ui::MsgBox(revoked.refusal.text, ui::MsgIcon::Information, revoked.refusal.title);
    Refresh();
}

void frmChargedItem::Print()
{
    // The number is read from the slip form as it stands now, not kept from when this list opened.
    const QString slip = m_slip.txtChargeSlip->text().trimmed();
    // The number on the slip form may since have been saved by another workstation for
    // another patient: that patient's slip is not printed here.
    if (!startup::allowed(startup::chargeStore().canPrint(slip, m_patient.admission)))
        return;
    // The report gets the slip number and the hospital's first address line.
    reports::ShowReport(reports::RunReport(program().programFolder + QStringLiteral("\\ChargingLinen.rpt"),
                                           {slip, program().HospitalInfo.Address1}),
                        false, QString(), true);
}

} // namespace hk::charging
