/*
 * Shows one admission's discharge notice, its clearing details and its linen charges, and clears
 * the patient for discharge. The constructor builds the boxes and then calls Load, which fills
 * them from the discharge store's notice and then lists the charge store's slips. Save clears
 * through the discharge store, prints the slip it returns and closes the dialog. A notice that is
 * already cleared opens read-only, with Save disabled. A notice that is not found leaves every box
 * empty, and Save then refuses.
 */
#include "frmClearPatient.h"

#include "db/DbError.h"
#include "reports/ReportRunner.h"
#include "startup/Program.h"
#include "startup/Services.h"
#include "startup/clsCurrentUser.h"
#include "ui/GeneralDate.h"
#include "ui/FieldLabel.h"
#include "ui/Grid.h"
#include "ui/GuardedProcedure.h"
#include "ui/MsgBox.h"
#include "ui/TitleStrip.h"
#include "ui/Twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>


namespace hk::patients {

using startup::program;

frmClearPatient::frmClearPatient(const QString &IDNum, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmClearPatient"));
    setWindowTitle(QStringLiteral("Clear Patient"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    GridCharges = new ui::Grid(this);
    GridCharges->setObjectName(QStringLiteral("GridCharges"));
    GridCharges->setAccessibleName(QStringLiteral("Charges"));
    GridCharges->setEmptyText(QStringLiteral("No charges for this patient."));
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdIgnore = new QPushButton(QStringLiteral("&Ignore"), this);
    cmdIgnore->setObjectName(QStringLiteral("cmdIgnore"));
    // Neither button becomes the dialog's default, so Enter in a box does not press Save or
    // Ignore.
    cmdSave->setAutoDefault(false);
    cmdIgnore->setAutoDefault(false);
    connect(cmdSave, &QPushButton::clicked, this, [this] { ui::unguarded([this] { Save(); }); });
    // Ignore accepts rather than rejects, so the dialog returns Accepted whichever button closed
    // it.
    connect(cmdIgnore, &QPushButton::clicked, this, &QDialog::accept);

    auto *charges = new QGroupBox(QStringLiteral("Linen Charges"), this);
    (new QVBoxLayout(charges))->addWidget(GridCharges);
    auto *commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(cmdSave);
    commands->addWidget(cmdIgnore);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ui::TitleStrip(QStringLiteral("Clear Patient for Discharge"), this));
    layout->addWidget(buildFrames());
    layout->addWidget(charges, 1);
    layout->addLayout(commands);
    // 10800 by 9000 twips, which is 7.5 by 6.25 inches at 1440 twips to the inch.
    setFixedSize(ui::Twips::toPixels(QSize(10800, 9000), this));

    // The headings show whether or not the patient has charges.
    InitChargesGrid();
    GridCharges->setRows(1);
    // Runs last, because Load writes into every box and may disable cmdSave and relabel cmdIgnore.
    ui::unguarded([&] { Load(IDNum); });
}

QWidget *frmClearPatient::buildFrames()
{
    auto *frames = new QWidget(this);
    // Builds one titled group with a caption in column 0 and its box in column 1, one row for each
    // pair, in the order given.
    const auto frame = [frames](const QString &title, const QList<std::pair<QString, QWidget *>> &boxes) {
        auto *group = new QGroupBox(title, frames);
        auto *grid = new QGridLayout(group);
        int row = 0;
        for (const auto &[caption, box] : boxes) {
            // Each box is named by its own caption, not by its frame's.
            grid->addWidget(ui::fieldLabel(caption, box, group), row, 0);
            grid->addWidget(box, row++, 1);
        }
        return group;
    };
    // Makes a read-only line edit, stores it in the member passed by reference and returns it. The
    // member is therefore set while the pair lists below are being built.
    const auto box = [frames](QLineEdit *&edit, const char *name) {
        edit = new QLineEdit(frames);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        ui::showStartOfText(edit);
        return edit;
    };
    txtClearRemarks = new QPlainTextEdit(frames);
    txtClearRemarks->setObjectName(QStringLiteral("txtClearRemarks"));
    txtClearRemarks->setTabChangesFocus(true);
    // 600 twips, which is five-twelfths of an inch.
    txtClearRemarks->setFixedHeight(ui::Twips::toPixelsY(600, this));
    // The remarks keep 30 characters however they arrive, typed or pasted: what arrives beyond
    // them is dropped where it arrived, so the text keeps its order and the cursor its place.
    connect(txtClearRemarks->document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { m_arrivedEnd = position + added; });
    connect(txtClearRemarks, &QPlainTextEdit::textChanged, this, [this] {
        // m_arrivedEnd comes from the contentsChange handler for the same edit. Example: 28
        // characters, with 5 pasted at position 10, gives m_arrivedEnd 15, a length of 33 and an
        // excess of 3.
        const int excess = int(txtClearRemarks->toPlainText().size()) - remarksLength;
        if (excess <= 0)
            return;
        // characterCount includes the document's closing paragraph separator, so minus one is the
        // last position a cursor can take.
        const int end = qMin(m_arrivedEnd, txtClearRemarks->document()->characterCount() - 1);
        QTextCursor cut(txtClearRemarks->document());
        // In the example, the characters from 12 to 15 are removed, which are the last 3 pasted,
        // and 2 of the paste are kept. qMax keeps the start at 0 when the excess is larger than
        // the text before end. Removing the text fires textChanged again, and that call returns
        // because the excess is now 0.
        cut.setPosition(qMax(0, end - excess));
        cut.setPosition(end, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
    });

    auto *layout = new QGridLayout(frames);
    layout->setContentsMargins(0, 0, 0, 0);
    // A two-by-two grid: the name and hospital frames in the left column, the notice and clearing
    // frames in the right.
    layout->addWidget(frame(QStringLiteral("Patient's Name"), {{QStringLiteral("Last Name "), box(txtSname, "txtSname")},
                                                               {QStringLiteral("First Name  "), box(txtFname, "txtFname")},
                                                               {QStringLiteral("Middle Name "), box(txtMname, "txtMname")}}),
                      0, 0);
    layout->addWidget(frame(QStringLiteral("Hospital Information"),
                            {{QStringLiteral("Hospital No."), box(txtHospNo, "txtHospNo")},
                             {QStringLiteral("Room No."), box(txtRoomNo, "txtRoomNo")},
                             {QStringLiteral("Admission No."), box(txtAdmNo, "txtAdmNo")},
                             {QStringLiteral("Admission Date"), box(txtAdmDate, "txtAdmDate")},
                             {QStringLiteral("Attending Dr."), box(txtDoctor, "txtDoctor")}}),
                      1, 0);
    layout->addWidget(frame(QStringLiteral("Notice Information"),
                            {{QStringLiteral("Notice Date/Time "), box(txtNoticeDate, "txtNoticeDate")},
                             {QStringLiteral("Order Date/Time "), box(txtOrderDate, "txtOrderDate")},
                             {QStringLiteral("Discharge Nurse"), box(txtDischargeNurse, "txtDischargeNurse")},
                             {QStringLiteral("Remarks"), box(txtRemarks, "txtRemarks")}}),
                      0, 1);
    layout->addWidget(frame(QStringLiteral("Clearing Information"),
                            {{QStringLiteral("Cleared by:"), box(txtClearedBy, "txtClearedBy")},
                             {QStringLiteral("Cleared Date:"), box(txtClearDate, "txtClearDate")},
                             {QStringLiteral("Remarks"), txtClearRemarks}}),
                      1, 1);
    // Two boxes share the caption "Remarks": read aloud, each says whose remarks it holds.
    txtRemarks->setAccessibleName(QStringLiteral("Notice remarks"));
    txtClearRemarks->setAccessibleName(QStringLiteral("Clearing remarks"));
    return frames;
}

void frmClearPatient::Load(const QString &IDNum)
{
    const db::ResultSet notice = startup::dischargeStore().notice(IDNum);
    // An empty result leaves every box blank. LoadLinenCharges still runs, but with an empty
    // admission number.
    if (!notice.bof()) {
        const auto text = [&](const char *column) { return notice.text(QLatin1String(column)); };
        txtSname->setText(text("Lastname"));
        txtFname->setText(text("Firstname"));
        txtMname->setText(text("MiddleName"));
        txtHospNo->setText(text("HospNum"));
        txtAdmNo->setText(text("IDNum"));
        txtAdmDate->setText(ui::generalDateTime(text("AdmDate")));
        txtDoctor->setText(text("Doctor"));
        txtRoomNo->setText(text("RoomID"));
        txtNoticeDate->setText(ui::generalDateTime(text("NoticeDate")));
        txtOrderDate->setText(ui::generalDateTime(text("OrderedDate")));
        txtDischargeNurse->setText(text("DischargeNurse"));
        txtRemarks->setText(text("Remarks"));
        const startup::clsCurrentUser &user = *program().CurrentUser;
        // The notice's UserID once it has one; otherwise the logged-in user, as "(code) Name".
        txtClearedBy->setText(notice.value(QStringLiteral("UserID")).isNull()
                                  ? QStringLiteral("(") + user.employeecode() + QStringLiteral(") ") + user.EmployeeName()
                                  : text("UserID"));
        // A null ClearDate marks a notice still to be cleared. Otherwise the clearance is shown
        // and locked: its remarks become read-only, Save is disabled and Ignore becomes Close. The
        // saved remarks pass through the same 30-character cut as typed text.
        if (notice.value(QStringLiteral("ClearDate")).isNull()) {
            txtClearDate->setText(QStringLiteral("For clearing"));
        } else {
            txtClearDate->setText(ui::generalDateTime(text("ClearDate")));
            txtClearRemarks->setPlainText(text("ClearRemarks"));
            txtClearRemarks->setReadOnly(true);
            cmdSave->setEnabled(false);
            cmdIgnore->setText(QStringLiteral("&Close"));
        }
    }
    // Depends on txtAdmNo, which has just been filled, so it must stay after the notice's boxes.
    LoadLinenCharges();
}

void frmClearPatient::LoadLinenCharges()
{
    const db::ResultSet charges = startup::chargeStore().slips(txtAdmNo->text().trimmed());
    // No slips: the grid keeps the headings and the single row that the constructor gave it.
    if (charges.isEmpty())
        return;
    InitChargesGrid();
    GridCharges->bind(charges, 0);
}

void frmClearPatient::InitChargesGrid()
{
    // Clearing the grid drops its format and widths, so both are set again after each clear.
    GridCharges->clear();
    GridCharges->setFormatString(QStringLiteral(" ChargeSlip# | Code | Particular | Qty | Amount | IssueDate "));
    GridCharges->setColWidths({1000, 1000, 2000, 800, 1000, 2000});
}

void frmClearPatient::Save()
{
    // txtAdmNo is empty only when Load found no notice.
    if (txtAdmNo->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("There is no discharge notice to clear."), ui::MsgIcon::Exclamation);
        return;
    }
    startup::ScreenAsker asker(this);
    QString slip;
    // clear writes the number of any slip it produced into slip; the result reports whether the
    // clearance was cancelled, refused or done.
    const core::SaveResult cleared =
        startup::dischargeStore().clear(asker, txtAdmNo->text(), txtClearRemarks->toPlainText(), slip);
    // A sign-off given up leaves the clearance as it was typed.
    if (cleared.cancelled())
        return;
    // A refused clearance shows the store's own title and text, and the dialog still closes.
    if (cleared.refused()) {
        ui::MsgBox(cleared.refusal.text, ui::MsgIcon::Information, cleared.refusal.title);
        accept();
        return;
    }
    // Printing comes before the success message; an empty slip prints nothing.
    PrintExtraBedCharges(slip);
    ui::MsgBox(QStringLiteral("Patient has been cleared for discharge."), ui::MsgIcon::Information);
    accept();
}

void frmClearPatient::PrintExtraBedCharges(const QString &slip)
{
    if (slip.isEmpty())
        return;
    try {
        // The report file is taken from the program folder; it gets the slip number and the
        // hospital's first address line.
        reports::ShowReport(reports::RunReport(program().programFolder + QStringLiteral("\\ChargingLinen.rpt"),
                                               {slip, program().HospitalInfo.Address1}),
                            false, QStringLiteral("Print ExtraBed Charges"), false);
    } catch (const db::DbError &e) {
        // Only a DbError is caught here. The patient stays cleared, and Save still shows the
        // success message after this one.
        ui::MsgBox(QStringLiteral("The extra-bed slip %1 could not be printed: %2").arg(slip, e.description()),
                   ui::MsgIcon::Exclamation, QStringLiteral("Message"));
    }
}

} // namespace hk::patients
