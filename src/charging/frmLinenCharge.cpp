#include "frmLinenCharge.h"

#include "ChargeSlip.h"
#include "frmChargedItem.h"
#include "frmItemList.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Transaction.h"
#include "reports/ReportRunner.h"
#include "startup/Program.h"
#include "startup/clsCurrentUser.h"
#include "startup/clsPatientSearch.h"
#include "startup/frmTransaction_UserValidation.h"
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

// The largest quantity a charge line holds.
constexpr qlonglong maximumQuantity = 32767;

const QString rateClasses = QStringLiteral("ABCDEF");

QLineEdit *field(QWidget *parent, const char *name, bool locked)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(locked);
    return edit;
}

bool isWholeNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

frmLinenCharge::frmLinenCharge(QWidget *parent, bool NurseCommuncation) : QDialog(parent), m_nurseMode(NurseCommuncation)
{
    setObjectName(QStringLiteral("frmLinenCharge"));
    setWindowTitle(QStringLiteral("Linen Section: Patient's Accountability Slip"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    flgQuery = new ui::Grid(this);
    flgQuery->setObjectName(QStringLiteral("flgQuery"));
    flgQuery->setAccessibleName(QStringLiteral("Slip lines"));
    // The slip walks its own cell cursor through the lines it is typing.
    flgQuery->setPickedRowOnly(false);
    txtEnter = new QLineEdit(flgQuery);
    txtEnter->setObjectName(QStringLiteral("txtEnter"));
    txtEnter->hide();
    new ui::UpperCase(txtEnter);
    txtEnter->installEventFilter(this);
    connect(flgQuery, &ui::Grid::cellClicked, this, [this](int row, int col) {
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
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    // The slip of a nurse's request belongs to that request's patient.
    txtName->setReadOnly(m_nurseMode);
    if (!m_nurseMode)
        new ui::EnterKey(txtName, [this] { ui::unguarded([this] { SearchPatient(); }); });
    move(ui::Twips::toPixels(QPoint(80, 80), this));

    ui::unguarded([this] { Load(); });
}

frmLinenCharge::~frmLinenCharge() = default;

QString frmLinenCharge::AdmNum() { return program().SelectedAdmNum; }

void frmLinenCharge::setAdmNum(const QString &admission) { program().SelectedAdmNum = admission; }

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

void frmLinenCharge::Load()
{
    db::Connection &connection = program().connection();
    txtChargeSlip->setText(ChargeSlipNumbers(connection, program().HousekeepingSetup.isAllowBIRChargeslipSetting).peek());
    m_employeeCode = program().CurrentUser->employeecode();
    if (!m_nurseMode) {
        const db::ResultSet user = connection.open(
            db::Sql(QStringLiteral("Select LastName + ', ' + FirstName + ' ' + Middlename [UserName] from "
                                   "Password..tbPasswordMain where EmployeeId = {}"),
                    {m_employeeCode}),
            db::OpenMode::Read);
        if (!user.bof()) {
            txtChargedBy->setText(user.text(QStringLiteral("username")));
            // A read-only box shows its text from the start, not scrolled to its end.
            txtChargedBy->setCursorPosition(0);
        }
        InitChargeGrid();
        ValidatePatient();
        return;
    }
    QString admission = AdmNum();
    if (!program().PatientSearch->ValidateAdmission(admission))
        return;
    showPatient();
    txtEnter->hide();
    for (QPushButton *button : {cmdSave, cmdClear, cmdList})
        button->setEnabled(true);
    InitChargeGrid();
    const db::ResultSet requests = connection.open(
        db::Sql(QStringLiteral("Housekeeping..sp_Housekeeping_Process_Request {}"), {AdmNum().trimmed()}),
        db::OpenMode::Read);
    flgQuery->bind(requests, 0);
    DisplayTotal();
}

void frmLinenCharge::ValidatePatient()
{
    QString admission = AdmNum();
    if (!program().PatientSearch->ValidateAdmission(admission))
        return;
    showPatient();
    txtEnter->show();
    for (QPushButton *button : {cmdList, cmdSave, cmdClear})
        button->setEnabled(true);
    placeEditor();
    txtEnter->setFocus();
}

void frmLinenCharge::showPatient()
{
    const startup::clsAdmission &admission = program().PatientSearch->Admission();
    txtName->setText(admission.Patient.Lastname.trimmed() + QStringLiteral(", ") + admission.Patient.Firstname.trimmed()
                     + QLatin1Char(' ') + admission.Patient.MiddleName.trimmed());
    txtHospNum->setText(admission.Patient.HospitalNumber);
    txtRoom->setText(admission.room.RoomID);
    m_roomClass = admission.room.RoomClassID;
    m_admissionDate = admission.AdmissionDate;
    txtAdmNum->setText(admission.IDNumber);
    txtDateAdmitted->setText(monthFirstDate(m_admissionDate));
}

void frmLinenCharge::InitChargeGrid()
{
    flgQuery->clear();
    flgQuery->setFormatString(QStringLiteral("  | CODE |  ITEM DESCRIPTION | QUANTITY | AMOUNT"));
    flgQuery->setColWidths({10, 1000, 4500, 1200, 1300});
    flgQuery->setRows(2);
    flgQuery->setCurrentCell(1, Code);
    flgQuery->setRowHeightMin(315);
    if (!txtEnter->isHidden()) {
        placeEditor();
        txtEnter->setFocus();
    }
}

void frmLinenCharge::placeEditor()
{
    ui::GuardedProcedure procedure(QStringLiteral("in prjHousekeeping.frmLinenCharge.flgQuery_Click "));
    procedure.step(10, [&] { txtEnter->setText(flgQuery->textMatrix(flgQuery->row(), flgQuery->col())); });
    procedure.step(20, [&] {
        const QRect cell = flgQuery->cellRect(flgQuery->row(), flgQuery->col());
        txtEnter->setGeometry(cell);
        txtEnter->raise();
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
    if (key == Qt::Key_Down && rows > 2 && row < rows - 1)
        flgQuery->setCurrentCell(row + 1, col);
    else if (key == Qt::Key_Up && rows > 2 && row > 1)
        flgQuery->setCurrentCell(row - 1, col);
    else if (key == Qt::Key_Right && col < flgQuery->cols() - 1)
        flgQuery->setCurrentCell(row, col + 1);
    else if (key == Qt::Key_Left && col > Code)
        flgQuery->setCurrentCell(row, col - 1);
    placeEditor();
}

void frmLinenCharge::tabFromCell(bool forward)
{
    const int row = flgQuery->row();
    const int col = flgQuery->col();
    const int lastRow = flgQuery->rows() - 1;
    if (forward && col < Quantity) {
        flgQuery->setCurrentCell(row, Quantity);
    } else if (forward && row < lastRow) {
        flgQuery->setCurrentCell(row + 1, Code);
    } else if (!forward && col > Code) {
        flgQuery->setCurrentCell(row, col > Quantity ? Quantity : Code);
    } else if (!forward && row > 1) {
        flgQuery->setCurrentCell(row - 1, Quantity);
    } else {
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
    if (flgQuery->col() == Quantity && !typed.isEmpty() && typed.at(0).isPrint() && !isWholeNumber(typed))
        return true;
    return false;
}

void frmLinenCharge::codeEntered()
{
    const QString typed = txtEnter->text();
    QString code;
    QString description;
    const db::ResultSet items = program().connection().open(
        db::Sql(QStringLiteral("Housekeeping..sp_House_ShowItems {},{}"), {QStringLiteral("1"), typed}),
        db::OpenMode::Read);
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
        txtEnter->setText(code);
        focusEditor();
    }
    if (txtEnter->text().isEmpty()) {
        focusEditor();
        return;
    }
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
    if (!search.ValidatePatientName(txtName->text(), this)) {
        activateWindow();
        txtName->setFocus(Qt::OtherFocusReason);
        return;
    }
    setAdmNum(search.Admission().IDNumber);
    activateWindow();
    ValidatePatient();
}

bool frmLinenCharge::IsItemSelected(const QString &code) const
{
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
    // Pasted text can hold anything: only a whole number is a quantity.
    if (!isWholeNumber(typed)) {
        refuseQuantity(QStringLiteral("Quantity to enter should be a whole number"));
        return;
    }
    bool fits = false;
    const qlonglong quantity = typed.toLongLong(&fits);
    if (fits && quantity == 0) {
        refuseQuantity(QStringLiteral("Quantity to enter should be greater than Zero"));
        return;
    }
    if (!fits || quantity > maximumQuantity) {
        refuseQuantity(QStringLiteral("Quantity to enter should not be greater than %1").arg(maximumQuantity));
        return;
    }
    if (quantity > 10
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
    const std::optional<db::Money> amount = GetItemRate(code).times(quantity);
    const QString previousAmount = flgQuery->textMatrix(row, Amount);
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
    myStrChargeAmt = *amount;
    flgQuery->addRow();
    DisplayTotal();
    flgQuery->setCurrentCell(row + 1, Code);
    placeEditor();
    cmdClear->setEnabled(true);
}

db::Money frmLinenCharge::GetItemRate(const QString &code) const
{
    const QString roomClass = m_roomClass.trimmed().toUpper();
    if (roomClass.size() != 1 || !rateClasses.contains(roomClass))
        return {};
    const db::ResultSet rates = program().connection().open(
        db::Sql(QStringLiteral("Housekeeping..sp_House_ItemCharge '%1',{}").arg(roomClass), {code}), db::OpenMode::Read);
    if (rates.bof())
        return {};
    const QString column = QStringLiteral("rate") + (roomClass == QLatin1String("E") || roomClass == QLatin1String("F")
                                                          ? roomClass
                                                          : roomClass.toLower());
    // The rate as the server's money holds it; a Null rate is no rate.
    return db::Money::fromValue(rates.value(column)).value_or(db::Money());
}

std::optional<db::Money> frmLinenCharge::slipTotal() const
{
    db::Money total;
    for (int row = 1; row < flgQuery->rows(); ++row) {
        const std::optional<db::Money> amount = db::Money::parse(flgQuery->textMatrix(row, Amount));
        if (!amount)
            continue;
        // Typed lines count with their amounts rounded to the cent, as they are posted.
        const std::optional<db::Money> sum = total.plus(m_nurseMode ? *amount : amount->roundedToCents());
        if (!sum)
            return std::nullopt;
        total = *sum;
    }
    return total;
}

void frmLinenCharge::DisplayTotal()
{
    const std::optional<db::Money> total = slipTotal();
    if (!total)
        txtTotal->clear();
    else
        txtTotal->setText(m_nurseMode ? total->text() : total->groupedText());
}

bool frmLinenCharge::collectLines(QList<Line> &lines) const
{
    const bool withRequest = m_nurseMode && flgQuery->cols() > RequestReference;
    const auto refuse = [](const QString &message) {
        ui::MsgBox(message, ui::MsgIcon::Exclamation, QStringLiteral("MESSAGE"));
        return false;
    };
    for (int row = 1; row < flgQuery->rows(); ++row) {
        const auto cell = [&](int col) { return flgQuery->textMatrix(row, col).trimmed(); };
        bool empty = true;
        for (int col = Code; col < flgQuery->cols(); ++col)
            empty = empty && cell(col).isEmpty();
        if (empty)
            continue;
        Line line{row, cell(Code), cell(Quantity), cell(Amount), withRequest ? cell(RequestReference) : QString()};
        if (m_nurseMode && line.amount.isEmpty())
            line.amount = QStringLiteral("0");
        if (line.code.isEmpty() || line.quantity.isEmpty() || line.amount.isEmpty() || (withRequest && line.request.isEmpty()))
            return refuse(QStringLiteral("Line %1 is not complete: give it an item code and a quantity, or leave it "
                                         "empty, before saving.")
                              .arg(row));
        const std::optional<db::Money> amount = db::Money::parse(line.amount);
        if (!amount)
            return refuse(QStringLiteral("Line %1 has no amount that can be charged: %2").arg(row).arg(line.amount));
        // A requested quantity comes as the request holds it: its whole part is charged.
        if (m_nurseMode) {
            bool numeric = false;
            const double quantity = line.quantity.toDouble(&numeric);
            if (!numeric || quantity < 1 || quantity >= double(maximumQuantity) + 1)
                return refuse(QStringLiteral("Line %1 has no quantity that can be charged: %2 (a whole number from 1 to %3)")
                                  .arg(row)
                                  .arg(line.quantity)
                                  .arg(maximumQuantity));
            line.quantity = QString::number(qlonglong(quantity));
        }
        line.amount = moneyText(*amount);
        lines << line;
    }
    return true;
}

bool frmLinenCharge::commitOpenCell()
{
    if (txtEnter->isHidden())
        return true;
    const int row = flgQuery->row();
    const int col = flgQuery->col();
    if (row < 1 || txtEnter->text() == flgQuery->textMatrix(row, col))
        return true;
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
    QList<Line> lines;
    if (!collectLines(lines))
        return;
    if (lines.isEmpty()) {
        ui::MsgBox(QStringLiteral("There is nothing to save: the slip has no complete line."), ui::MsgIcon::Information,
                   QStringLiteral("Record Save"));
        return;
    }
    if (!startup::frmTransaction_UserValidation::confirm(this)) {
        QDialog::reject();
        return;
    }
    if (!post(lines))
        return;
    // Posted: whatever fails from here on, the lines are gone from the slip and cannot be
    // posted a second time.
    forgetPostedLines();
    ui::MsgBox(QStringLiteral("Record Has Been Saved."), ui::MsgButtons::OK, QStringLiteral("Record Save"));
    const QString slip = txtChargeSlip->text().trimmed();
    ui::unguarded([&] {
        reports::ShowReport(reports::RunReport(program().programFolder + QStringLiteral("\\Reports\\ChargingLinen.rpt"),
                                               {slip, program().HospitalInfo.Address1}),
                            false, QString(), false);
    });
    Clear();
    accept();
}

bool frmLinenCharge::post(const QList<Line> &lines)
{
    db::Connection &connection = program().connection();
    const QString admission = txtAdmNum->text().trimmed();
    try {
        db::Transaction tx(connection);
        // Drawn here, inside the save, so that two open slips never post under one number.
        const QString slip =
            ChargeSlipNumbers(connection, program().HousekeepingSetup.isAllowBIRChargeslipSetting).draw().trimmed();
        for (const Line &line : lines) {
            const db::ResultSet revenue = connection.open(
                db::Sql(QStringLiteral("Housekeeping..sp_House_GetOtherRevenueID {}"), {line.code}));
            if (revenue.bof())
                throw db::DbError(QStringLiteral("Item %1 is not in the list of items.").arg(line.code));
            connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_UpdateCharging {},{}, {}, {},{},{},{},{},{}"),
                                       {slip, txtHospNum->text().trimmed(), admission, txtRoom->text().trimmed(),
                                        monthFirstDateTime(m_admissionDate), revenue.text(QStringLiteral("OtherRevenueID")),
                                        line.quantity, line.amount, program().CurrentUser->employeecode()}));
            // The procedure refuses a request that is no longer pending, so the whole slip
            // rolls back rather than charging a request another workstation served.
            if (m_nurseMode)
                connection.execute(db::Sql(QStringLiteral("HOUSEKEEPING..sp_House_Update_Nurse_Logbook {}, {}, {}"),
                                           {admission, line.request, slip}));
        }
        tx.commit();
        txtChargeSlip->setText(slip);
    } catch (const db::DbError &e) {
        ui::MsgBox(QStringLiteral("The slip was not saved: %1").arg(e.description()), ui::MsgIcon::Exclamation,
                   QStringLiteral("Record Save"));
        return false;
    }
    return true;
}

void frmLinenCharge::forgetPostedLines()
{
    cmdSave->setEnabled(false);
    txtEnter->clear();
    txtEnter->hide();
    InitChargeGrid();
}

void frmLinenCharge::Clear()
{
    txtChargeSlip->setText(ChargeSlipNumbers(program().connection(), program().HousekeepingSetup.isAllowBIRChargeslipSetting).peek());
    for (QLineEdit *box : {txtName, txtHospNum, txtDateAdmitted, txtAdmNum, txtRoom})
        box->clear();
    m_roomClass.clear();
    m_admissionDate.clear();
    txtEnter->clear();
    txtEnter->hide();
    InitChargeGrid();
    cmdSave->setEnabled(false);
    txtTotal->setText(QStringLiteral("0.00"));
}

void frmLinenCharge::ListOfChargedItems()
{
    m_selMode = QStringLiteral("0");
    frmChargedItem list(*this);
    list.exec();
}

bool frmLinenCharge::hasFirstLine() const
{
    return flgQuery->rows() > 1 && flgQuery->cols() > Code && !flgQuery->textMatrix(1, Code).trimmed().isEmpty();
}

frmLinenCharge *frmLinenCharge::openNurseRequests(QWidget *parent)
{
    auto *slip = new frmLinenCharge(parent, true);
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
    if (hasFirstLine() && cmdSave->isEnabled()
        && ui::MsgBox(QStringLiteral("Entered Charges will not be saved. Do you want to exit?"),
                      ui::MsgButtons::YesNo | ui::MsgIcon::Information, QStringLiteral("MESSAGE"))
               != ui::MsgResult::Yes)
        return;
    QDialog::reject();
}

} // namespace hk::charging
