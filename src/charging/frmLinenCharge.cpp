/*
 * The linen section's patient accountability slip: a patient is chosen, item lines are typed into
 * the grid and priced by the patient's room class, and the lines are posted as one slip and
 * printed. Typing goes through txtEnter, an editor floated over the current cell. eventFilter
 * routes its arrow, Tab and Enter keys; Enter in the Code column goes to codeEntered, which looks
 * the item up or opens the picker, and in the Quantity column to quantityEntered, which checks,
 * prices and appends a line. m_patient is filled by showPatient and emptied by Clear, and pricing,
 * posting and the charged-items list read it. In nurse mode the name is locked and the lines come
 * from the admission's pending requests instead of the editor.
 */
#include "frmLinenCharge.h"

#include "frmChargedItem.h"
#include "frmItemList.h"

#include "core/ChargeStore.h"
#include "core/SlipNumbers.h"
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
#include <QPushButton>
#include <QVBoxLayout>

namespace hk::charging {

using startup::program;

namespace {

// Locked boxes show looked-up values; only the name and Issued By boxes take typing.
QLineEdit *field(QWidget *parent, const char *name, bool locked)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(locked);
    return edit;
}

} // namespace

frmLinenCharge::frmLinenCharge(QWidget *parent, const QString &admission, bool NurseCommuncation)
    : QDialog(parent), m_nurseMode(NurseCommuncation)
{
    setObjectName(QStringLiteral("frmLinenCharge"));
    setWindowTitle(QStringLiteral("Linen Section: Patient's Accountability Slip"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    flgQuery = new ui::Grid(this);
    flgQuery->setObjectName(QStringLiteral("flgQuery"));
    flgQuery->setAccessibleName(QStringLiteral("Slip lines"));
    // The slip walks its own cell cursor through the lines it is typing.
    flgQuery->setPickedRowOnly(false);
    // As a child of the grid, the editor can be given the cell's own rectangle by placeEditor; it
    // stays hidden until a patient is on the slip.
    txtEnter = new QLineEdit(flgQuery);
    txtEnter->setObjectName(QStringLiteral("txtEnter"));
    txtEnter->hide();
    new ui::UpperCase(txtEnter);
    // The filter sees the editor's keys before the editor does; see eventFilter.
    txtEnter->installEventFilter(this);
    connect(flgQuery, &ui::Grid::cellClicked, this, [this](int row, int col) {
        // Only data rows and columns from Code on take the editor, and only once it is shown: row
        // 0, column 0 and a slip without a patient ignore clicks.
        if (row >= 1 && col >= Code && !txtEnter->isHidden()) {
            flgQuery->setCurrentCell(row, col);
            placeEditor();
        }
    });

    txtTotal = field(this, "txtTotal", true);
    txtTotal->setAlignment(Qt::AlignRight);
    txtTotal->setText(QStringLiteral("0.00"));

    const auto command = [this](const QString &caption, const char *name) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        // Every command starts disabled; Close is enabled again below, and startLines or Load
        // enable the rest once a patient is on the slip.
        button->setEnabled(false);
        return button;
    };
    cmdList = command(QStringLiteral("&List of Charged Items"), "cmdList");
    cmdSave = command(QStringLiteral("&Save/Print"), "cmdSave");
    cmdClear = command(QStringLiteral("&Clear"), "cmdClear");
    cmdClose = command(QStringLiteral("&Close"), "cmdClose");
    cmdClose->setEnabled(true);
    connect(cmdList, &QPushButton::clicked, this, [this] { ui::unguarded([this] { ListOfChargedItems(); }); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { ui::unguarded([this] { Save(); }); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { ui::unguarded([this] { Clear(); }); });
    // For a dialog, close() goes through reject(), so Close asks the same question as Escape
    // before entered lines are dropped.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);

    auto *total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(ui::fieldLabel(QStringLiteral("TOTAL: "), txtTotal, this));
    total->addWidget(txtTotal);
    auto *commands = new QHBoxLayout;
    for (QPushButton *button : {cmdList, cmdSave, cmdClear, cmdClose})
        commands->addWidget(button);
    auto *hint = new QLabel(QStringLiteral("Search patient by entering lastaname amd press enter key."), this);
    hint->setObjectName(QStringLiteral("lblHint"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ui::TitleStrip(QStringLiteral("Patient's Accountability"), this));
    // buildHeader creates the header boxes, so it must run before the focus and tab-order loops
    // below use those pointers.
    layout->addWidget(buildHeader());
    layout->addWidget(flgQuery, 1);
    layout->addLayout(total);
    layout->addLayout(commands);
    layout->addWidget(hint);
    // A fixed border: the size is fixed here, as the window system does not fix it for a dialog;
    // never below what the captions and fields need, whatever the font.
    setFixedSize(ui::Twips::toPixels(QSize(10400, 7800), this).expandedTo(minimumSizeHint()));
    // Tab goes name, cell editor, Issued By, the four commands; the locked boxes are read by
    // eye or by a click, and the grid is reached through its cell editor.
    for (QLineEdit *box : {txtHospNum, txtAdmNum, txtDateAdmitted, txtRoom, txtChargeSlip, txtChargedBy, txtTotal})
        box->setFocusPolicy(Qt::ClickFocus);
    flgQuery->setFocusPolicy(Qt::ClickFocus);
    const QList<QWidget *> tabOrder{txtName, txtEnter, txtIssuedBy, cmdList, cmdSave, cmdClear, cmdClose};
    // Chains each widget to the next in the list: name, then editor, then Issued By, then the four
    // commands.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    // The slip of a nurse's request belongs to that request's patient.
    txtName->setReadOnly(m_nurseMode);
    // In nurse mode the name cannot start a patient search, since the slip belongs to the
    // request's patient.
    if (!m_nurseMode)
        new ui::EnterKey(txtName, [this] { ui::unguarded([this] { SearchPatient(); }); });
    move(ui::Twips::toPixels(QPoint(80, 80), this));

    // Load runs last, once every widget it touches exists.
    ui::unguarded([this, admission] { Load(admission); });
}

frmLinenCharge::~frmLinenCharge() = default;

QString frmLinenCharge::AdmNum() const { return m_patient.admission; }

// A fresh store handle on each call, from the program's services.
core::ChargeStore frmLinenCharge::store() const { return startup::chargeStore(); }

void frmLinenCharge::open(QWidget *parent, const QString &admission, bool modal)
{
    // A blank admission opens an empty slip without a check; any other admission must first be
    // allowed a charge.
    if (!admission.trimmed().isEmpty() && !startup::allowed(startup::chargeStore().canCharge(admission)))
        return;
    if (modal) {
        // A modal slip lives on the stack for the length of exec; a modeless one is on the heap
        // and deletes itself when closed.
        frmLinenCharge slip(parent, admission);
        slip.exec();
        return;
    }
    auto *slip = new frmLinenCharge(parent, admission);
    slip->setAttribute(Qt::WA_DeleteOnClose);
    slip->show();
}

QWidget *frmLinenCharge::buildHeader()
{
    auto *header = new QWidget(this);
    txtName = field(header, "txtName", false);
    txtHospNum = field(header, "txtHospNum", true);
    txtAdmNum = field(header, "txtAdmNum", true);
    txtDateAdmitted = field(header, "txtDateAdmitted", true);
    txtRoom = field(header, "txtRoom", true);
    txtChargeSlip = field(header, "txtChargeSlip", true);
    txtChargedBy = field(header, "txtChargedBy", true);
    txtIssuedBy = field(header, "txtIssuedBy", false);
    for (QLineEdit *box : {txtHospNum, txtAdmNum, txtDateAdmitted, txtRoom})
        box->setMinimumWidth(ui::Twips::toPixelsX(1300, this));
    // Wide enough for the hospital's users' names: "Charged by:" shows the whole name.
    for (QLineEdit *box : {txtChargeSlip, txtChargedBy, txtIssuedBy})
        box->setMinimumWidth(ui::Twips::toPixelsX(3600, this));
    QPalette highlighted = txtChargeSlip->palette();
    // A light yellow background and bold text set the slip number apart from the other boxes.
    highlighted.setColor(QPalette::Base, QColor(255, 255, 192));
    txtChargeSlip->setPalette(highlighted);
    QFont bold = txtChargeSlip->font();
    bold.setBold(true);
    txtChargeSlip->setFont(bold);

    auto *patient = new QGroupBox(header);
    auto *patientLayout = new QGridLayout(patient);
    patientLayout->addWidget(ui::fieldLabel(QStringLiteral("Name of Patient:"), txtName, patient), 0, 0);
    patientLayout->addWidget(txtName, 0, 1, 1, 3);
    patientLayout->addWidget(ui::fieldLabel(QStringLiteral("Hospital No.:"), txtHospNum, patient), 1, 0);
    patientLayout->addWidget(txtHospNum, 1, 1);
    patientLayout->addWidget(ui::fieldLabel(QStringLiteral("Admission No.:"), txtAdmNum, patient), 1, 2);
    patientLayout->addWidget(txtAdmNum, 1, 3);
    patientLayout->addWidget(ui::fieldLabel(QStringLiteral("Date Admitted:"), txtDateAdmitted, patient), 2, 0);
    patientLayout->addWidget(txtDateAdmitted, 2, 1);
    patientLayout->addWidget(ui::fieldLabel(QStringLiteral("Room:"), txtRoom, patient), 2, 2);
    patientLayout->addWidget(txtRoom, 2, 3);

    auto *slip = new QGroupBox(header);
    auto *slipLayout = new QGridLayout(slip);
    slipLayout->addWidget(ui::fieldLabel(QStringLiteral("Charge Slip #:"), txtChargeSlip, slip), 0, 0);
    slipLayout->addWidget(txtChargeSlip, 0, 1);
    slipLayout->addWidget(ui::fieldLabel(QStringLiteral("Charged by:"), txtChargedBy, slip), 1, 0);
    slipLayout->addWidget(txtChargedBy, 1, 1);
    slipLayout->addWidget(ui::fieldLabel(QStringLiteral("Issued By:"), txtIssuedBy, slip), 2, 0);
    slipLayout->addWidget(txtIssuedBy, 2, 1);

    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(patient, 3);
    layout->addWidget(slip, 2);
    return header;
}

void frmLinenCharge::Load(const QString &admission)
{
    const core::ChargeStore charges = store();
    // The number shown is only the expected next one; Save replaces it with the number the posting
    // actually took.
    txtChargeSlip->setText(charges.nextSlipNumber());
    if (!m_nurseMode) {
        // In normal mode the box shows chargedBy's answer; when that is empty, the box keeps its
        // text.
        const QString chargedBy = charges.chargedBy();
        if (!chargedBy.isEmpty()) {
            txtChargedBy->setText(chargedBy);
            // A read-only box shows its text from the start, not scrolled to its end.
            txtChargedBy->setCursorPosition(0);
        }
        InitChargeGrid();
        // With a valid admission given, typing starts at once; otherwise the editor stays hidden
        // until a name search finds a patient.
        if (!admission.trimmed().isEmpty() && ValidatePatient(admission))
            startLines();
        return;
    }
    // Nurse mode: with no valid admission the slip stays empty, and openNurseRequests then
    // discards it.
    if (!ValidatePatient(admission))
        return;
    // The editor stays hidden: the lines are the pending requests, bound from column 0, which can
    // bring the RequestReference column that typedLines reads.
    txtEnter->hide();
    for (QPushButton *button : {cmdSave, cmdClear, cmdList})
        button->setEnabled(true);
    InitChargeGrid();
    flgQuery->bind(charges.pendingRequests(admission), 0);
    DisplayTotal();
}

bool frmLinenCharge::ValidatePatient(const QString &admission)
{
    // ValidateAdmission takes its argument by non-const reference, so it is given a copy of the
    // admission.
    QString id = admission;
    // On success the patient search holds the admission found, and showPatient reads it from
    // there.
    if (!program().PatientSearch->ValidateAdmission(id))
        return false;
    showPatient();
    return true;
}

void frmLinenCharge::showPatient()
{
    const startup::clsAdmission &admission = program().PatientSearch->Admission();
    m_patient.admission = admission.IDNumber.trimmed();
    m_patient.hospitalNumber = admission.Patient.HospitalNumber;
    m_patient.name = admission.Patient.Lastname.trimmed() + QStringLiteral(", ") + admission.Patient.Firstname.trimmed()
                     + QLatin1Char(' ') + admission.Patient.MiddleName.trimmed();
    m_patient.room = admission.room.RoomID;
    // The room class is what quantityEntered prices every line by.
    m_patient.roomClass = admission.room.RoomClassID;
    m_patient.admissionDate = admission.AdmissionDate;
    txtName->setText(m_patient.name);
    txtHospNum->setText(m_patient.hospitalNumber);
    txtRoom->setText(m_patient.room);
    txtAdmNum->setText(admission.IDNumber);
    // The day of the admission, month first: "2026-12-10 17:52:00" shows as "12/10/2026".
    txtDateAdmitted->setText(core::monthFirstDate(m_patient.admissionDate));
}

void frmLinenCharge::InitChargeGrid()
{
    flgQuery->clear();
    flgQuery->setFormatString(QStringLiteral("  | CODE |  ITEM DESCRIPTION | QUANTITY | AMOUNT"));
    flgQuery->setColWidths({10, 1000, 4500, 1200, 1300});
    // The heading row plus one blank line, with the cursor on that line's code.
    flgQuery->setRows(2);
    flgQuery->setCurrentCell(1, Code);
    flgQuery->setRowHeightMin(315);
    // Only a shown editor is moved and focused: before a patient, or in nurse mode, it stays
    // hidden.
    if (!txtEnter->isHidden()) {
        placeEditor();
        txtEnter->setFocus();
    }
}

void frmLinenCharge::placeEditor()
{
    ui::GuardedProcedure procedure(QStringLiteral("in prjHousekeeping.frmLinenCharge.flgQuery_Click "));
    // The editor starts from the cell's current text, so typing edits what the cell holds.
    procedure.step(10, [&] { txtEnter->setText(flgQuery->textMatrix(flgQuery->row(), flgQuery->col())); });
    procedure.step(20, [&] {
        // cellRect is in the grid's coordinates, which are the editor's own since the grid is its
        // parent.
        const QRect cell = flgQuery->cellRect(flgQuery->row(), flgQuery->col());
        txtEnter->setGeometry(cell);
        txtEnter->raise();
        // Read aloud, the cell's box says which column and line it types into.
        txtEnter->setAccessibleName(QStringLiteral("%1, line %2")
                                        .arg(flgQuery->textMatrix(0, flgQuery->col()).trimmed())
                                        .arg(flgQuery->row()));
    });
    procedure.step(30, [&] {
        if (!txtEnter->isHidden())
            txtEnter->setFocus();
    });
}

void frmLinenCharge::moveEditor(int key)
{
    const int row = flgQuery->row();
    const int col = flgQuery->col();
    const int rows = flgQuery->rows();
    // Up and Down move only when there is more than one line; Left stops at Code, never reaching
    // column 0.
    if (key == Qt::Key_Down && rows > 2 && row < rows - 1)
        flgQuery->setCurrentCell(row + 1, col);
    else if (key == Qt::Key_Up && rows > 2 && row > 1)
        flgQuery->setCurrentCell(row - 1, col);
    else if (key == Qt::Key_Right && col < flgQuery->cols() - 1)
        flgQuery->setCurrentCell(row, col + 1);
    else if (key == Qt::Key_Left && col > Code)
        flgQuery->setCurrentCell(row, col - 1);
    // The editor is reloaded from the cell even when the cursor did not move, so an arrow key
    // drops text typed but not entered.
    placeEditor();
}

void frmLinenCharge::tabFromCell(bool forward)
{
    const int row = flgQuery->row();
    const int col = flgQuery->col();
    const int lastRow = flgQuery->rows() - 1;
    // Tab skips Description: forward from Code goes to Quantity, and from Quantity or Amount to
    // the next line's Code. Example: with rows() 3, Tab at (1, Quantity) goes to (2, Code), while
    // Tab at (2, Quantity) leaves the grid.
    if (forward && col < Quantity) {
        flgQuery->setCurrentCell(row, Quantity);
    } else if (forward && row < lastRow) {
        flgQuery->setCurrentCell(row + 1, Code);
    } else if (!forward && col > Code) {
        // Backward from Amount goes to Quantity, and from Quantity or Description to Code; from a
        // first column it goes up to the line above's Quantity.
        flgQuery->setCurrentCell(row, col > Quantity ? Quantity : Code);
    } else if (!forward && row > 1) {
        flgQuery->setCurrentCell(row - 1, Quantity);
    } else {
        // At the grid's first or last stop, focus moves on along the dialog's tab order.
        focusNextPrevChild(forward);
        return;
    }
    placeEditor();
}

bool frmLinenCharge::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != txtEnter || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Any key in the editor enables Save, so closing then asks before dropping lines.
    cmdSave->setEnabled(true);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        moveEditor(key->key());
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Shift+Tab can arrive as Backtab or as Tab with Shift; either way it counts as backward.
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        // Tab out of a cell whose text was changed commits it as Enter does, which moves on.
        const QString typed = txtEnter->text().trimmed();
        const bool changed = !typed.isEmpty() && typed != flgQuery->textMatrix(flgQuery->row(), flgQuery->col()).trimmed();
        if (forward && changed && flgQuery->col() == Code)
            ui::unguarded([this] { codeEntered(); });
        else if (forward && changed && flgQuery->col() == Quantity)
            ui::unguarded([this] { quantityEntered(); });
        else
            tabFromCell(forward);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (flgQuery->col() == Code)
            ui::unguarded([this] { codeEntered(); });
        else if (flgQuery->col() == Quantity)
            ui::unguarded([this] { quantityEntered(); });
        return true;
    default:
        break;
    }
    // Only digits reach a quantity; Backspace and the editing keys still work.
    const QString typed = key->text();
    // A printable key that is not a whole number never reaches the quantity cell.
    if (flgQuery->col() == Quantity && !typed.isEmpty() && typed.at(0).isPrint() && !core::isWholeNumber(typed))
        return true;
    // Returning false lets the editor handle every other key itself.
    return false;
}

void frmLinenCharge::codeEntered()
{
    const QString typed = txtEnter->text();
    QString code;
    QString description;
    const db::ResultSet items = store().items(typed);
    // Exactly one match fills the line at once; no match, several matches or an empty entry open
    // the picker with the typed text.
    if (!typed.isEmpty() && items.rowCount() == 1) {
        code = items.text(QStringLiteral("itemid"));
        description = items.text(QStringLiteral("Description"));
    } else {
        {
            frmItemList picker(typed, this);
            picker.exec();
            code = picker.ItemCode();
            description = picker.ItemDescription();
        }
        // The editor takes the picked code, which stays empty when the picker was closed without a
        // choice.
        txtEnter->setText(code);
        focusEditor();
    }
    // An empty editor here means nothing was chosen, and the line is left as it was.
    if (txtEnter->text().isEmpty()) {
        focusEditor();
        return;
    }
    // Only the other lines count, case-insensitively, so entering a line's own item again is not a
    // duplicate.
    if (IsItemSelected(code.trimmed())) {
        ui::MsgBox(QStringLiteral("You have already selected that item"), ui::MsgIcon::Information, QStringLiteral("MESSAGE"));
        txtEnter->clear();
        focusEditor();
        return;
    }
    const int row = flgQuery->row();
    // A line whose item changed must be given its quantity again, so it is priced anew.
    if (flgQuery->textMatrix(row, Code) != code) {
        flgQuery->setTextMatrix(row, Quantity, QString());
        flgQuery->setTextMatrix(row, Amount, QString());
    }
    flgQuery->setTextMatrix(row, Code, code);
    flgQuery->setTextMatrix(row, Description, description);
    // The cursor moves to Quantity, skipping Description.
    flgQuery->setCurrentCell(row, Quantity);
    placeEditor();
    DisplayTotal();
}

void frmLinenCharge::focusEditor()
{
    // When a window on top of the slip closes, the window system may hand the activation to
    // another window (the frame): the quantity typed next belongs to the slip.
    activateWindow();
    txtEnter->setFocus(Qt::OtherFocusReason);
}

void frmLinenCharge::SearchPatient()
{
    // The lines entered are priced for this patient's room class: another patient starts afresh.
    if (hasFirstLine()) {
        ui::MsgBox(QStringLiteral("Save or clear the charges entered before choosing another patient."),
                   ui::MsgIcon::Information, QStringLiteral("MESSAGE"));
        return;
    }
    startup::clsPatientSearch &search = *program().PatientSearch;
    // The patient found by name may be charged only as one picked in the patient list may.
    if (!search.ValidatePatientName(txtName->text(), this)
        || !startup::allowed(store().canCharge(search.Admission().IDNumber))) {
        activateWindow();
        txtName->setFocus(Qt::OtherFocusReason);
        return;
    }
    activateWindow();
    showPatient();
    startLines();
}

void frmLinenCharge::startLines()
{
    txtEnter->show();
    // The commands become usable once a patient is on the slip and the editor is shown.
    for (QPushButton *button : {cmdList, cmdSave, cmdClear})
        button->setEnabled(true);
    placeEditor();
    txtEnter->setFocus();
}

bool frmLinenCharge::IsItemSelected(const QString &code) const
{
    // Rows start at 1, past the headings; the current row is skipped, see codeEntered.
    for (int row = 1; row < flgQuery->rows(); ++row)
        if (row != flgQuery->row() && flgQuery->textMatrix(row, Code).trimmed().compare(code, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void frmLinenCharge::refuseQuantity(const QString &message)
{
    ui::MsgBox(message, ui::MsgIcon::Information, QStringLiteral("MESSAGE"));
    txtEnter->clear();
    txtEnter->setFocus();
}

void frmLinenCharge::quantityEntered()
{
    const QString typed = txtEnter->text().trimmed();
    if (typed.isEmpty()) {
        txtEnter->setFocus();
        return;
    }
    // A quantity belongs to an item: on a row without one it would make a line that can be
    // neither completed nor emptied.
    if (flgQuery->textMatrix(flgQuery->row(), Code).trimmed().isEmpty()) {
        refuseQuantity(QStringLiteral("Enter the item code of this line before its quantity"));
        return;
    }
    const core::QuantityVerdict verdict = core::checkQuantity(typed);
    // A refused quantity shows checkQuantity's reason and leaves the cursor in the emptied cell.
    if (verdict.refusal) {
        refuseQuantity(verdict.refusal->text);
        return;
    }
    const qlonglong quantity = verdict.quantity;
    // A quantity checkQuantity flags must be confirmed; No empties the cell without pricing.
    if (verdict.needsConfirmation
        && ui::MsgBox(QStringLiteral("Is the Quantity you entered Correct?"), ui::MsgButtons::YesNo | ui::MsgIcon::Exclamation,
                      QStringLiteral("MESSAGE"))
               == ui::MsgResult::No) {
        txtEnter->clear();
        txtEnter->setFocus();
        return;
    }
    const int row = flgQuery->row();
    // Each line is priced from its own item, not from the item looked up last.
    const QString code = flgQuery->textMatrix(row, Code).trimmed();
    // Empty when the rate times the quantity cannot be held as money.
    const std::optional<db::Money> amount = store().rate(m_patient.roomClass, code).times(quantity);
    const QString previousAmount = flgQuery->textMatrix(row, Amount);
    // The amount is written first so that slipTotal counts the new line. If that total then
    // overflows, the cell gets its previous amount back and the quantity is refused.
    if (amount)
        flgQuery->setTextMatrix(row, Amount, amount->plainText());
    if (!amount || !slipTotal()) {
        flgQuery->setTextMatrix(row, Amount, previousAmount);
        refuseQuantity(QStringLiteral("The amount of this line is too large to be charged"));
        return;
    }
    flgQuery->setTextMatrix(row, Quantity, QString::number(quantity));
    flgQuery->setCurrentCell(row, Amount);
    placeEditor();
    // myStrChargeAmt keeps the amount of the line priced last.
    myStrChargeAmt = *amount;
    // Each accepted quantity appends a blank line, and the cursor goes to the line below the one
    // just priced.
    flgQuery->addRow();
    DisplayTotal();
    flgQuery->setCurrentCell(row + 1, Code);
    placeEditor();
    cmdClear->setEnabled(true);
}

std::optional<db::Money> frmLinenCharge::slipTotal() const
{
    QStringList amounts;
    for (int row = 1; row < flgQuery->rows(); ++row)
        amounts << flgQuery->textMatrix(row, Amount);
    // The amounts of every line, from row 1, go to ChargeSlip::total, which may give no value.
    return core::ChargeSlip::total(amounts, !m_nurseMode);
}

void frmLinenCharge::DisplayTotal()
{
    const std::optional<db::Money> total = slipTotal();
    // With no total the box is emptied rather than showing a figure; nurse mode shows plain text
    // and normal mode grouped text.
    if (!total)
        txtTotal->clear();
    else
        txtTotal->setText(m_nurseMode ? total->text() : total->groupedText());
}

QList<core::TypedLine> frmLinenCharge::typedLines() const
{
    // The request reference is read only in nurse mode, and only when the bound requests brought
    // that column.
    const bool withRequest = m_nurseMode && flgQuery->cols() > RequestReference;
    QList<core::TypedLine> lines;
    for (int row = 1; row < flgQuery->rows(); ++row) {
        // A column the grid lacks reads as an empty cell.
        const auto cell = [&](int col) { return col < flgQuery->cols() ? flgQuery->textMatrix(row, col) : QString(); };
        lines << core::TypedLine{row, cell(Code), cell(Quantity), cell(Amount), withRequest ? cell(RequestReference) : QString()};
    }
    return lines;
}

bool frmLinenCharge::commitOpenCell()
{
    // A hidden editor has nothing open to commit.
    if (txtEnter->isHidden())
        return true;
    const int row = flgQuery->row();
    const int col = flgQuery->col();
    // When the editor holds what the cell holds, there is nothing to commit.
    if (row < 1 || txtEnter->text() == flgQuery->textMatrix(row, col))
        return true;
    // Committing takes the same paths as Enter, with their lookup, picker and messages.
    if (col == Code)
        codeEntered();
    else if (col == Quantity)
        quantityEntered();
    else
        return true;
    // An accepted value moves the editor on; a refused one leaves it where it was.
    return flgQuery->row() != row || flgQuery->col() != col;
}

void frmLinenCharge::Save()
{
    if (txtAdmNum->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("There is no patient on this slip."), ui::MsgIcon::Exclamation, QStringLiteral("MESSAGE"));
        return;
    }
    // The value still open in the cell editor is the cell's, as in any grid.
    if (!commitOpenCell())
        return;
    // take checks the typed lines and answers with a refusal, or keeps the complete lines in
    // lines().
    core::ChargeSlip slip(m_patient, m_nurseMode);
    if (const core::Verdict refusal = slip.take(typedLines())) {
        ui::MsgBox(refusal->text, ui::MsgIcon::Exclamation, refusal->title);
        return;
    }
    if (slip.lines().isEmpty()) {
        ui::MsgBox(QStringLiteral("There is nothing to save: the slip has no complete line."), ui::MsgIcon::Information,
                   QStringLiteral("Record Save"));
        return;
    }
    startup::ScreenAsker asker(this);
    QString number;
    // post fills number with the slip number the posting took.
    const core::SaveResult saved = store().post(asker, slip, number);
    // A sign-off given up leaves the slip as it was, lines and all.
    if (saved.cancelled())
        return;
    // A refusal keeps every line, so the user can correct the slip and save again.
    if (saved.refused()) {
        ui::MsgBox(QStringLiteral("The slip was not saved: %1").arg(saved.refusal.text), ui::MsgIcon::Exclamation,
                   saved.refusal.title);
        return;
    }
    // The preview number is replaced by the number actually posted, and the report prints that
    // number.
    txtChargeSlip->setText(number);
    // Posted: whatever fails from here on, the lines are gone from the slip and cannot be
    // posted a second time.
    forgetPostedLines();
    ui::MsgBox(QStringLiteral("Record Has Been Saved."), ui::MsgButtons::OK, QStringLiteral("Record Save"));
    const QString slipNumber = txtChargeSlip->text().trimmed();
    // The report runs only after the save message, when the lines are already posted.
    ui::unguarded([&] {
        reports::ShowReport(reports::RunReport(program().programFolder + QStringLiteral("\\Reports\\ChargingLinen.rpt"),
                                               {slipNumber, program().HospitalInfo.Address1}),
                            false, QString(), false);
    });
    Clear();
    // Clear has already reset the slip, so accept closes it without the unsaved-lines question.
    accept();
}

void frmLinenCharge::forgetPostedLines()
{
    // With Save disabled, reject no longer asks before closing.
    cmdSave->setEnabled(false);
    txtEnter->clear();
    txtEnter->hide();
    InitChargeGrid();
}

void frmLinenCharge::Clear()
{
    // The new preview number replaces the posted one.
    txtChargeSlip->setText(store().nextSlipNumber());
    for (QLineEdit *box : {txtName, txtHospNum, txtDateAdmitted, txtAdmNum, txtRoom})
        box->clear();
    // Empties the patient that pricing, posting and the charged-items list read.
    m_patient = {};
    txtEnter->clear();
    txtEnter->hide();
    InitChargeGrid();
    cmdSave->setEnabled(false);
    txtTotal->setText(QStringLiteral("0.00"));
}

void frmLinenCharge::ListOfChargedItems()
{
    m_selMode = QStringLiteral("0");
    // The list reads this slip's patient boxes, and exec keeps the slip blocked until the list
    // closes.
    frmChargedItem list(*this);
    list.exec();
}

bool frmLinenCharge::hasFirstLine() const
{
    // The first line counts only when it has an item code, and the column check keeps an
    // unformatted grid from being read.
    return flgQuery->rows() > 1 && flgQuery->cols() > Code && !flgQuery->textMatrix(1, Code).trimmed().isEmpty();
}

frmLinenCharge *frmLinenCharge::openNurseRequests(QWidget *parent, const QString &admission)
{
    // The same charge check as open(), made before any slip is built.
    if (!startup::allowed(startup::chargeStore().canCharge(admission)))
        return nullptr;
    auto *slip = new frmLinenCharge(parent, admission, true);
    // The constructor has already run Load: no admission or no first line means no request is
    // pending, so the slip is deleted without being shown.
    if (slip->txtAdmNum->text().isEmpty() || !slip->hasFirstLine()) {
        delete slip;
        ui::MsgBox(QStringLiteral("There is no pending request for this patient: it was served or revoked already."),
                   ui::MsgIcon::Information, QStringLiteral("Message"));
        return nullptr;
    }
    slip->setAttribute(Qt::WA_DeleteOnClose);
    slip->show();
    return slip;
}

void frmLinenCharge::reject()
{
    // The question comes only when lines exist and Save is still enabled; any answer but Yes keeps
    // the slip open.
    if (hasFirstLine() && cmdSave->isEnabled()
        && ui::MsgBox(QStringLiteral("Entered Charges will not be saved. Do you want to exit?"),
                      ui::MsgButtons::YesNo | ui::MsgIcon::Information, QStringLiteral("MESSAGE"))
               != ui::MsgResult::Yes)
        return;
    QDialog::reject();
}

} // namespace hk::charging
