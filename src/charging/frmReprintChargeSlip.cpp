/*
 * Reprints a linen charge slip. The user types an admission number and presses Enter, which lists
 * the matching patients who have slips. Picking one fills the patient boxes and binds that
 * patient's charged lines to the grid. Enter on the dialog previews the slip of the grid row
 * picked and closes the dialog once the report has run. The patient list stays hidden until a
 * search finds someone, and it hides again on a pick or on a click in either group box.
 */
#include "frmReprintChargeSlip.h"

#include "db/DbError.h"
#include "reports/ReportRunner.h"
#include "startup/Program.h"
#include "startup/Services.h"
#include "startup/clsPatientSearch.h"
#include "ui/FieldLabel.h"
#include "ui/Grid.h"
#include "ui/GuardedProcedure.h"
#include "ui/KeyRules.h"
#include "ui/MsgBox.h"
#include "ui/TitleStrip.h"
#include "ui/Twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace hk::charging {

using startup::program;

frmReprintChargeSlip::frmReprintChargeSlip(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReprintChargeSlip"));
    setWindowTitle(QStringLiteral("Housekeeping"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *patient = new QGroupBox(QStringLiteral("Search Patient :"), this);
    // Only the admission number can be typed; the hospital number, name and room are filled in
    // from the pick.
    const auto box = [patient](const char *name, bool locked) {
        auto *edit = new QLineEdit(patient);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(locked);
        return edit;
    };
    txtAdmNum = box("txtAdmNum", false);
    txtHospNum = box("txtHospNum", true);
    txtPatientName = box("txtPatientName", true);
    txtRoom = box("txtRoom", true);
    new ui::NoApostrophe(txtAdmNum);
    // Enter in the admission box runs the search, and apostrophes are kept out of it.
    new ui::EnterKey(txtAdmNum, [this] { ui::unguarded([this] { SearchPatient(); }); });
    txtAdmNum->installEventFilter(this);

    lstPatients = new QListWidget(this);
    lstPatients->setObjectName(QStringLiteral("lstPatients"));
    // Entries sort by their text, which begins with the admission number.
    lstPatients->setSortingEnabled(true);
    lstPatients->hide();
    lstPatients->installEventFilter(this);
    connect(lstPatients, &QListWidget::itemDoubleClicked, this, [this] { ui::unguarded([this] { PickPatient(); }); });

    auto *patientLayout = new QGridLayout(patient);
    patientLayout->addWidget(ui::fieldLabel(QStringLiteral("Admission # :"), txtAdmNum, patient), 0, 0);
    patientLayout->addWidget(txtAdmNum, 0, 1);
    patientLayout->addWidget(ui::fieldLabel(QStringLiteral("Hospital # :"), txtHospNum, patient), 0, 2);
    patientLayout->addWidget(txtHospNum, 0, 3);
    patientLayout->addWidget(ui::fieldLabel(QStringLiteral("Patient Name :"), txtPatientName, patient), 1, 0);
    patientLayout->addWidget(txtPatientName, 1, 1);
    patientLayout->addWidget(ui::fieldLabel(QStringLiteral("Room Number: "), txtRoom, patient), 1, 2);
    patientLayout->addWidget(txtRoom, 1, 3);

    auto *charges = new QGroupBox(QStringLiteral("Charged Items :"), this);
    GridCharges = new ui::Grid(charges);
    GridCharges->setObjectName(QStringLiteral("GridCharges"));
    GridCharges->setAccessibleName(QStringLiteral("Charge slips"));
    GridCharges->setSelectionByRow(true);
    // The slip printed is the one the user picked.
    GridCharges->setPickedRowOnly(true);
    GridCharges->setEmptyText(QStringLiteral("No charges for this patient."));
    (new QVBoxLayout(charges))->addWidget(GridCharges);
    for (QGroupBox *frame : {patient, charges})
        frame->installEventFilter(this);

    cmdEnter = new QPushButton(QStringLiteral("&Enter"), this);
    cmdEnter->setObjectName(QStringLiteral("cmdEnter"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Neither button becomes the dialog's default button, so Enter is left to the admission box
    // and the list.
    cmdEnter->setAutoDefault(false);
    cmdClose->setAutoDefault(false);
    connect(cmdEnter, &QPushButton::clicked, this, [this] { ui::unguarded([this] { Reprint(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    auto *commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(cmdEnter);
    commands->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ui::TitleStrip(QStringLiteral("Reprint ChargeSlip"), this));
    layout->addWidget(patient);
    layout->addWidget(lstPatients);
    layout->addWidget(charges, 1);
    layout->addLayout(commands);
    setFixedSize(ui::Twips::toPixels(QSize(11500, 7500), this));
    InitReprintGrid();
}

bool frmReprintChargeSlip::eventFilter(QObject *watched, QEvent *event)
{
    // A press in either group box hides the list but returns false, so the press still reaches the
    // box.
    if (event->type() == QEvent::MouseButtonPress && qobject_cast<QGroupBox *>(watched)) {
        lstPatients->hide();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Down arrow moves into the list only while the list shows. The first entry becomes current
    // when none is.
    if (watched == txtAdmNum && key == Qt::Key_Down && lstPatients->isVisible()) {
        lstPatients->setFocus();
        if (!lstPatients->currentItem() && lstPatients->count() > 0)
            lstPatients->setCurrentRow(0);
        return true;
    }
    if (watched == lstPatients && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        ui::unguarded([this] { PickPatient(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmReprintChargeSlip::SearchPatient()
{
    // The trimmed admission text is the search key. With no match the list is left as it was,
    // shown or hidden, with its old entries.
    const db::ResultSet patients = startup::chargeStore().patientsWithSlips(txtAdmNum->text().trimmed());
    if (patients.isEmpty())
        return;
    lstPatients->show();
    lstPatients->clear();
    // Each entry reads IDNum-PatientName, e.g. 12345 and DOE give 12345-DOE.
    for (const QVariantList &row : patients.rows())
        lstPatients->addItem(db::ResultSet::textOf(row.at(patients.columnIndex(QStringLiteral("IDNum")))) + QLatin1Char('-')
                             + db::ResultSet::textOf(row.at(patients.columnIndex(QStringLiteral("PatientName")))));
}

void frmReprintChargeSlip::PickPatient()
{
    const QListWidgetItem *entry = lstPatients->currentItem();
    // A current item that is not also selected does not count as a pick.
    if (!entry || !entry->isSelected())
        return;
    // Only the first "-" ends the admission number: a name may hold one too.
    const QString text = entry->text();
    // For 12345-DOE-LEE the admission is 12345 and the name is DOE-LEE.
    const int dash = text.indexOf(QLatin1Char('-'));
    QString admission = dash < 0 ? text : text.left(dash);
    // With no dash the whole text is the admission and the name box is cleared.
    txtPatientName->setText(dash < 0 ? QString() : text.mid(dash + 1));
    txtAdmNum->setText(admission);
    // Nothing of the patient picked before may stay beside the new one.
    txtHospNum->clear();
    txtRoom->clear();
    InitReprintGrid();
    // When the program's patient search does not validate the admission, the hospital number and
    // room stay blank, but the slips are still loaded.
    if (program().PatientSearch->ValidateAdmission(admission)) {
        txtHospNum->setText(program().PatientSearch->Admission().Patient.HospitalNumber);
        txtRoom->setText(program().PatientSearch->Admission().room.RoomID);
    }
    lstPatients->hide();
    const db::ResultSet charges = startup::chargeStore().slips(txtAdmNum->text());
    // With no slips the grid keeps only its headings and shows its empty text; otherwise the rows
    // are bound, passing SlipNumber.
    if (!charges.isEmpty())
        GridCharges->bind(charges, SlipNumber);
}

void frmReprintChargeSlip::InitReprintGrid()
{
    GridCharges->clear();
    // No blank lines of the patient before stay under the headings.
    GridCharges->setRows(1);
    // Seven columns: the leading blank one is the row head, so ChargeSlip# sits at column 1, which
    // is SlipNumber.
    GridCharges->setFormatString(QStringLiteral(" | ChargeSlip# | Code | Description | Quantity | Amount | TransDate "));
    GridCharges->setColWidths({100, 1500, 1000, 3000, 1000, 1500, 3000});
}

void frmReprintChargeSlip::Reprint()
{
    const int row = GridCharges->row();
    // Row 0 is the heading, so only rows 1 to rows()-1 hold a slip. Any other row, or a blank slip
    // cell, gives the message.
    const QString slip = row >= 1 && row < GridCharges->rows() ? GridCharges->textMatrix(row, SlipNumber).trimmed() : QString();
    if (slip.isEmpty()) {
        ui::MsgBox(QStringLiteral("Pick a patient and a charged item whose slip is to be printed."), ui::MsgIcon::Information);
        return;
    }
    std::shared_ptr<reports::Report> report;
    try {
        // The report takes the slip number and the hospital's first address line as its
        // parameters, in this order.
        report = reports::RunReport(program().programFolder + QStringLiteral("\\Reports\\ChargingLinen.rpt"),
                                    {slip, program().HospitalInfo.Address1});
    } catch (const db::DbError &e) {
        ui::MsgBox(e.description(), ui::MsgIcon::Exclamation);
        return;
    }
    // The dialog closes only after the report has run, and before its preview is shown.
    accept();
    reports::ShowReport(report, false, QString(), false);
}

} // namespace hk::charging
