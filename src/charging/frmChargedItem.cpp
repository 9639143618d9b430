#include "frmChargedItem.h"

#include "ChargeSlip.h"
#include "frmLinenCharge.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "reports/ReportRunner.h"
#include "startup/Program.h"
#include "startup/clsCurrentUser.h"
#include "startup/frmTransaction_UserValidation.h"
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

    ui::unguarded([this] { Refresh(); });
}

void frmChargedItem::Refresh()
{
    m_admission = m_slip.txtAdmNum->text().trimmed();
    m_hospitalNumber = m_slip.txtHospNum->text().trimmed();
    m_admissionDate = m_slip.txtDateAdmitted->text();
    m_employeeCode = program().CurrentUser->employeecode().trimmed();
    // The headings follow the positions that the revocation reads: the charge's key first,
    // the amount fourth, the slip number fifth.
    flgChargedItemGrid->clear();
    flgChargedItemGrid->setFormatString(
        QStringLiteral("Charge # | Item Description | Quantity | Amount | Charge Slip # | Transaction Date"));
    flgChargedItemGrid->setColWidths({1000, 2500, 900, 1200, 1300, 1800, 0, 0, 0});
    const db::ResultSet list = program().connection().open(
        db::Sql(QStringLiteral("Housekeeping..sp_House_GetChargedItem {},{},{}"), {QStringLiteral("1"), m_admission, QString()}),
        db::OpenMode::Read);
    flgChargedItemGrid->bind(list, 0);
}

void frmChargedItem::Revoke()
{
    if (flgChargedItemGrid->rows() < 2)
        return;
    const int row = flgChargedItemGrid->rowToActOn();
    if (row < 1)
        return;
    const QString key = flgChargedItemGrid->textMatrix(row, ChargeKey).trimmed();
    const QString amountCell = flgChargedItemGrid->textMatrix(row, ChargedAmount).trimmed();
    const QString slipNumber = flgChargedItemGrid->textMatrix(row, SlipNumber);
    const auto revoke = [&] {
        if (ui::MsgBox(QStringLiteral("Are you sure to revoke the charged item? "), ui::MsgButtons::YesNo | ui::MsgIcon::Question,
                       QStringLiteral("HouseKeeping"))
            != ui::MsgResult::Yes)
            return true;
        if (!startup::frmTransaction_UserValidation::confirm(this))
            return true;
        db::Connection &connection = program().connection();
        const db::ResultSet charge = connection.open(
            db::Sql(QStringLiteral("Housekeeping..sp_House_GetChargedItem {},{},{}"), {QStringLiteral("2"), m_admission, key}),
            db::OpenMode::Read);
        if (charge.bof()) {
            ui::MsgBox(QStringLiteral("No Items are to be revoked. "), ui::MsgIcon::Information);
            return false;
        }
        const QString itemId = charge.text(QStringLiteral("itemid"));
        const QString quantity = db::ResultSet::textOf(-charge.number(QStringLiteral("Quantity")));
        const QString amount = reversalText(amountCell);
        // The procedure itself refuses a second reversal of the charge, a line of amount 0 too.
        const db::ResultSet revoked = connection.open(
            db::Sql(QStringLiteral("Select IDNum from Billing..tbBillDailyBill where IDNum = {} and ItemID = {}  and "
                                   "RefNum = {} and Amount < 0 "),
                    {m_admission, itemId, slipNumber}),
            db::OpenMode::Read);
        if (!revoked.isEmpty()) {
            ui::MsgBox(QStringLiteral("This item is already revoked."), ui::MsgIcon::Information, QStringLiteral("Message"));
            return true;
        }
        try {
            connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_UpdateCharging {},{},{},{},{},{},{},{},{}"),
                                       {charge.text(QStringLiteral("RefNum")), m_hospitalNumber, m_admission,
                                        charge.text(QStringLiteral("RoomID")), m_admissionDate, itemId, quantity, amount,
                                        m_employeeCode}));
        } catch (const db::DbError &e) {
            ui::MsgBox(e.description(), ui::MsgIcon::Information, QStringLiteral("Message"));
        }
        return true;
    };
    if (revoke())
        Refresh();
}

void frmChargedItem::Print()
{
    const QString slip = m_slip.txtChargeSlip->text().trimmed();
    // The number on the slip form may since have been saved by another workstation for
    // another patient: that patient's slip is not printed here.
    const db::ResultSet other = program().connection().open(
        db::Sql(QStringLiteral("Select IDNum from Housekeeping..tbHouseCharges where CSNumber = {} and IDNum <> {}"),
                {slip, m_admission}),
        db::OpenMode::Read);
    if (!other.isEmpty()) {
        ui::MsgBox(QStringLiteral("Charge slip %1 was saved for another patient: it is not printed here.").arg(slip),
                   ui::MsgIcon::Information, QStringLiteral("Message"));
        return;
    }
    reports::ShowReport(reports::RunReport(program().programFolder + QStringLiteral("\\ChargingLinen.rpt"),
                                           {slip, program().HospitalInfo.Address1}),
                        false, QString(), true);
}

} // namespace hk::charging
