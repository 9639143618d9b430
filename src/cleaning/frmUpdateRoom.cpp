/*
 * Records what became of a room waiting for cleaning: cleaned by a housekeeper on a shift, closed
 * for cleaning, or defective. The constructor builds the patient box, the cleaned panel and the
 * remarks panel, hides both panels, then loads the shifts and the room's waiting record. A status
 * button calls chooseOutcome, which shows one panel or the other and resizes the window; the
 * housekeeper comes from the shared frmLoad_HouseKeepers search. Both Save buttons go through
 * RecordOutcome, which writes inside core::save and reports the result, and a saved outcome closes
 * the screen.
 */
#include "frmUpdateRoom.h"

#include "frmLoad_HouseKeepers.h"

#include "core/CleaningStore.h"
#include "startup/Program.h"
#include "startup/Services.h"
#include "ui/FieldLabel.h"
#include "ui/GuardedProcedure.h"
#include "ui/KeyRules.h"
#include "ui/MsgBox.h"
#include "ui/TitleStrip.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace hk::cleaning {

namespace {

struct OutcomeChoice
{
    const char *caption;
    const char *code;
};
// Index i is status button optStatus[i] and the value chooseOutcome receives; the code goes into
// m_outcome, where PostRemarks uses it to tell a closing ("0") from a defect.
constexpr std::array<OutcomeChoice, 3> outcomes{{
    {"Cleaned", "1"},
    {"Clo&sed / For Cleaning", "0"},
    {"&Defective", "2"},
}};

// A read-only field that the code fills and the clerk only reads.
QLineEdit *lockedField(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    ui::showStartOfText(edit);
    ui::showWholeText(edit);
    return edit;
}

QPushButton *command(QWidget *parent, const QString &caption, const char *name)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // In a dialog, an auto-default button takes Enter; with this switched off, Enter in a field is
    // left to that field's own EnterKey rule and saves nothing.
    button->setAutoDefault(false);
    return button;
}

QPlainTextEdit *remarksBox(QWidget *parent, const char *name)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    // Tab moves to the next control instead of typing a tab into the remarks.
    box->setTabChangesFocus(true);
    return box;
}

db::Connection &connection() { return startup::program().connection(); }

} // namespace

// The room is trimmed once here, so the lookup, every save and the saved message use it without
// blanks.
frmUpdateRoom::frmUpdateRoom(const QString &room, std::function<void()> afterCleanedSave, QWidget *parent)
    : QDialog(parent), m_room(room.trimmed()), m_afterCleanedSave(std::move(afterCleanedSave))
{
    setObjectName(QStringLiteral("frmUpdateRoom"));
    setWindowTitle(QStringLiteral("Housekeeping"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The cleaned panel stands beside the patient's box; hidden, it leaves the box the whole width
    // (a layout around it would keep its share empty).
    auto *upper = new QHBoxLayout;
    upper->setSpacing(8);
    upper->addWidget(buildPatientBox(), 2);
    upper->addWidget(buildCleanedPanel(), 1);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 12);
    body->addLayout(upper);
    body->addWidget(buildRemarksPanel());
    body->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new ui::TitleStrip(QStringLiteral("Update Room Status"), this));
    layout->addLayout(body, 1);

    // Neither panel shows until a status is chosen, so neither Save button can be reached before
    // then.
    fraCleaned->hide();
    fraRemarks->hide();
    // In twips: 2000 down, 12540 wide and 4395 tall; the x position stays where the dialog already
    // is.
    setGeometry(QRect(x(), ui::Twips::toPixelsY(2000, this), ui::Twips::toPixelsX(12540, this),
                      ui::Twips::toPixelsY(4395, this)));
    ui::unguarded([this] { LoadShifts(); });
    ui::unguarded([this] { LoadRoom(); });
}

QWidget *frmUpdateRoom::buildPatientBox()
{
    auto *box = new QWidget(this);
    auto *patient = new QGroupBox(box);
    txtIDNum = lockedField(patient, "txtIDNum");
    txtPatientName = lockedField(patient, "txtPatientName");
    txtRoomNumber = lockedField(patient, "txtRoomNumber");
    txtNewRoomNumber = lockedField(patient, "txtNewRoomNumber");
    txtStation = lockedField(patient, "txtStation");
    txtDcrDate = lockedField(patient, "txtDcrDate");
    auto *fields = new QGridLayout(patient);
    // Each call puts a label in column col*2 and its field beside it, so place(2, 1, ...) fills
    // columns 2 and 3 of row 2. The stretches below give the two field columns 2 and 3 shares of
    // the spare width.
    const auto place = [&](int row, int col, const char *label, QLineEdit *field) {
        fields->addWidget(ui::fieldLabel(QLatin1String(label), field, patient), row, col * 2);
        fields->addWidget(field, row, col * 2 + 1);
    };
    place(0, 0, "Admission No. :", txtIDNum);
    place(0, 1, "Patients Name :", txtPatientName);
    place(1, 0, "Room Number :", txtRoomNumber);
    place(1, 1, "New Room Number :", txtNewRoomNumber);
    place(2, 0, "Station:", txtStation);
    place(2, 1, "Discharged/ Transfer Date:", txtDcrDate);
    fields->setColumnStretch(1, 2);
    fields->setColumnStretch(3, 3);

    auto *status = new QHBoxLayout;
    status->addWidget(new QLabel(QStringLiteral("Status :"), box));
    for (int i = 0; i < int(outcomes.size()); ++i) {
        optStatus[i] = new QRadioButton(QLatin1String(outcomes[i].caption), box);
        optStatus[i]->setObjectName(QStringLiteral("optStatus_%1").arg(i));
        // i is captured by value, so each button passes its own index.
        connect(optStatus[i], &QRadioButton::clicked, this, [this, i] { chooseOutcome(i); });
        status->addWidget(optStatus[i]);
    }
    status->addStretch();

    txtHousekeeperID = new QLineEdit(box);
    txtHousekeeperID->setObjectName(QStringLiteral("txtHousekeeperID"));
    new ui::NoApostrophe(txtHousekeeperID);
    new ui::UpperCase(txtHousekeeperID);
    // Enter on a housekeeper's number looks that number up.
    new ui::EnterKey(txtHousekeeperID, [this] {
        // Enter on a last name does nothing; only a number is handed to the search, which looks a
        // number up by the procedure. The ... button searches with strSearchLastName as Enter on a
        // number last set it.
        if (!frmLoad_HouseKeepers::isNumber(txtHousekeeperID->text()))
            return;
        strSearchLastName = txtHousekeeperID->text();
        SearchHousekeeper();
    });
    connect(txtHousekeeperID, &QLineEdit::textChanged, this, &frmUpdateRoom::housekeeperTyped);
    cmdSearch = command(box, QStringLiteral(" ... "), "cmdSearch");
    connect(cmdSearch, &QPushButton::clicked, this, &frmUpdateRoom::SearchHousekeeper);
    txtHousekeeperName = lockedField(box, "txtHousekeeperName");
    txtDisposition = lockedField(box, "txtDisposition");
    cboShift = new QComboBox(box);
    cboShift->setObjectName(QStringLiteral("cboShift"));

    auto *crew = new QGridLayout;
    crew->addWidget(ui::fieldLabel(QStringLiteral("Cleaned by :"), txtHousekeeperID, box), 0, 0);
    cmdSearch->setAccessibleName(QStringLiteral("Search housekeepers"));
    cmdSearch->setToolTip(QStringLiteral("Search housekeepers"));
    txtHousekeeperName->setAccessibleName(QStringLiteral("Housekeeper's name"));
    auto *cleanedBy = new QHBoxLayout;
    cleanedBy->addWidget(txtHousekeeperID);
    cleanedBy->addWidget(cmdSearch);
    cleanedBy->addWidget(txtHousekeeperName, 3);
    crew->addLayout(cleanedBy, 0, 1, 1, 3);
    crew->addWidget(ui::fieldLabel(QStringLiteral("Disposition :"), txtDisposition, box), 1, 0);
    crew->addWidget(txtDisposition, 1, 1);
    crew->addWidget(ui::fieldLabel(QStringLiteral("SHIFT"), cboShift, box), 1, 2);
    crew->addWidget(cboShift, 1, 3);
    crew->setColumnStretch(1, 1);
    crew->setColumnStretch(3, 1);

    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(patient);
    layout->addLayout(status);
    layout->addLayout(crew);
    return box;
}

QWidget *frmUpdateRoom::buildCleanedPanel()
{
    fraCleaned = new QWidget(this);
    fraCleaned->setObjectName(QStringLiteral("fraCleaned"));
    txtRemarks = remarksBox(fraCleaned, "txtRemarks");
    cmdSave = command(fraCleaned, QStringLiteral("&Save"), "cmdSave");
    cmdClose = command(fraCleaned, QStringLiteral("&Close"), "cmdClose");
    connect(cmdSave, &QPushButton::clicked, this, &frmUpdateRoom::PostRoomCleaned);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    auto *commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(cmdSave);
    commands->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(fraCleaned);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ui::fieldLabel(QStringLiteral("Remarks"), txtRemarks, fraCleaned));
    layout->addWidget(txtRemarks, 1);
    layout->addLayout(commands);
    return fraCleaned;
}

QWidget *frmUpdateRoom::buildRemarksPanel()
{
    fraRemarks = new QGroupBox(QStringLiteral("Remarks"), this);
    fraRemarks->setObjectName(QStringLiteral("fraRemarks"));
    txtRemarks2 = remarksBox(fraRemarks, "txtRemarks2");
    cmdSave2 = command(fraRemarks, QStringLiteral("&Save"), "cmdSave2");
    cmdClose2 = command(fraRemarks, QStringLiteral("&Close"), "cmdClose2");
    connect(cmdSave2, &QPushButton::clicked, this, &frmUpdateRoom::PostRemarks);
    connect(cmdClose2, &QPushButton::clicked, this, &QWidget::close);
    auto *commands = new QVBoxLayout;
    commands->addWidget(cmdSave2);
    commands->addWidget(cmdClose2);
    commands->addStretch();
    auto *layout = new QHBoxLayout(fraRemarks);
    layout->addWidget(txtRemarks2, 1);
    layout->addLayout(commands);
    return fraRemarks;
}

void frmUpdateRoom::LoadShifts()
{
    const db::ResultSet rs = core::CleaningStore(connection()).shifts();
    if (rs.isEmpty())
        return;
    for (const QVariantList &row : rs.rows())
        cboShift->addItem(db::ResultSet::textOf(row.value(rs.columnIndex(QStringLiteral("Shift")))));
    // Nobody's shift until the clerk chooses one.
    cboShift->setCurrentIndex(-1);
}

void frmUpdateRoom::LoadRoom()
{
    const db::ResultSet rs = core::CleaningStore(connection()).waitingRoom(m_room);
    // A room without a housekeeping record shows empty fields; a save then finds it not waiting.
    if (rs.isEmpty())
        return;
    txtIDNum->setText(rs.text(QStringLiteral("IDNum")));
    txtPatientName->setText(rs.text(QStringLiteral("PatientName")));
    // The room the patient left is the room to clean; a transfer's new room comes second.
    txtRoomNumber->setText(rs.text(QStringLiteral("OldRoomID")));
    txtNewRoomNumber->setText(rs.text(QStringLiteral("NewRoomID")));
    // Kept trimmed and apart from the box, because the cleaned save names this as the room left.
    m_roomLeft = rs.text(QStringLiteral("OldRoomID")).trimmed();
    txtStation->setText(rs.text(QStringLiteral("Station")));
    txtDcrDate->setText(rs.text(QStringLiteral("Dcrdate")));
    txtDisposition->setText(rs.text(QStringLiteral("Disposition")));
    // Long names and dates show from their beginning.
    for (QLineEdit *field : {txtIDNum, txtPatientName, txtRoomNumber, txtNewRoomNumber, txtStation, txtDcrDate, txtDisposition})
        field->setCursorPosition(0);
}

void frmUpdateRoom::chooseOutcome(int choice)
{
    m_outcome = QLatin1String(outcomes[choice].code);
    const bool cleaned = choice == Cleaned;
    fraCleaned->setVisible(cleaned);
    fraRemarks->setVisible(!cleaned);
    // Cleaned keeps the width and becomes 4350 twips tall; the other choices move the window to
    // 2500 twips down and size it to 12570 by 6540 twips for the remarks group.
    if (cleaned)
        resize(width(), ui::Twips::toPixelsY(4350, this));
    else
        setGeometry(QRect(x(), ui::Twips::toPixelsY(2500, this), ui::Twips::toPixelsX(12570, this),
                          ui::Twips::toPixelsY(6540, this)));
}

void frmUpdateRoom::SearchHousekeeper()
{
    // When the search is first loaded here, it gets this screen's parent as its own parent if
    // there is one, so destroying this dialog does not destroy the search. The search is centred
    // on this screen.
    frmLoad_HouseKeepers *search = frmLoad_HouseKeepers::instance(parentWidget() ? parentWidget() : this);
    // Closed without a click, the search names nobody: the boxes keep what they showed.
    if (!search->choose(this, strSearchLastName))
        return;
    // The number first: the name box then shows the name of the number it names.
    m_housekeeper = QString::number(search->intID);
    // Example: the search picks 42, so m_housekeeper is "42" before setText fires
    // housekeeperTyped; that handler finds the text equal and keeps the name.
    txtHousekeeperID->setText(m_housekeeper);
    txtHousekeeperName->setText(search->strName);
}

void frmUpdateRoom::housekeeperTyped()
{
    // A number typed over the one the search found names nobody until it is searched for.
    if (txtHousekeeperID->text() == m_housekeeper)
        return;
    // Typing 421 over a found 42 clears both the number and the name, so cleanedEntryComplete asks
    // for a search again.
    m_housekeeper.clear();
    txtHousekeeperName->clear();
}

bool frmUpdateRoom::cleanedEntryComplete()
{
    // A cleaning records the housekeeper the search found (or nobody) on the shift the clerk chose.
    if (!txtHousekeeperID->text().trimmed().isEmpty() && m_housekeeper.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please choose the housekeeper from the search."), ui::MsgIcon::Exclamation,
                   QStringLiteral("MESSAGE"));
        txtHousekeeperID->setFocus();
        return false;
    }
    // A shift is required only when shifts were loaded; with none, the save goes on with an empty
    // shift text.
    if (cboShift->count() > 0 && cboShift->currentIndex() < 0) {
        ui::MsgBox(QStringLiteral("Please choose the SHIFT."), ui::MsgIcon::Exclamation, QStringLiteral("MESSAGE"));
        cboShift->setFocus();
        return false;
    }
    return true;
}

core::SaveResult frmUpdateRoom::RecordOutcome(bool signOff, const std::function<void(const core::RoomStates &)> &outcome)
{
    const core::RoomStates states = startup::roomStates();
    startup::ScreenAsker asker(this);
    core::SaveSteps steps;
    steps.refusalTitle = QStringLiteral("MESSAGE");
    // signOff also picks the title of the success message below: MESSAGE for a sign-off, and an
    // empty title otherwise.
    steps.signOff = signOff;
    const core::SaveResult saved = core::save(asker, connection(), steps, [&](db::Connection &) -> core::Verdict {
        // The first write decides: of two workstations, only the first still finds the room
        // waiting; the other is refused before it wrote anything.
        states.endForCleaning(m_room);
        // The state is read after endForCleaning and before the outcome, so logChangeIfAny
        // compares what the outcome wrote against that state.
        const QString before = states.storedState(m_room);
        outcome(states);
        states.logChangeIfAny(m_room, before);
        return std::nullopt;
    });
    // A refusal is shown with its own title and text; a result that is neither refused nor saved
    // shows nothing here.
    if (saved.refused())
        ui::MsgBox(saved.refusal.text, ui::MsgIcon::Exclamation, saved.refusal.title);
    else if (saved.saved())
        ui::MsgBox(QStringLiteral("Room Number %1 is updated").arg(m_room), ui::MsgIcon::Information,
                   signOff ? QStringLiteral("MESSAGE") : QString());
    return saved;
}

void frmUpdateRoom::PostRoomCleaned()
{
    if (!cleanedEntryComplete())
        return;
    const QString housekeeper = m_housekeeper;
    bool saved = false;
    ui::unguarded([&] {
        // true asks core::save for the sign-off step. The cleaned record takes the room, the room
        // left, the searched housekeeper (empty for nobody), the shift text and the remarks.
        saved = RecordOutcome(true, [&](const core::RoomStates &states) {
                    states.cleaned(m_room, m_roomLeft, housekeeper, cboShift->currentText(), txtRemarks->toPlainText());
                }).saved();
    });
    // A given-up sign-off, a refusal or a failed statement leaves the screen open with nothing
    // written, as it was.
    if (!saved)
        return;
    // The recount runs after the close, and only for a cleaned save; remarks saves never call it.
    close();
    if (m_afterCleanedSave)
        ui::unguarded(m_afterCleanedSave);
}

void frmUpdateRoom::PostRemarks()
{
    // The remarks of a closing or a defect go as typed.
    const bool closed = m_outcome == QLatin1String("0");
    const QString remarks = txtRemarks2->toPlainText();
    bool saved = false;
    ui::unguarded([&] {
        saved = RecordOutcome(false, [&](const core::RoomStates &states) {
                    // Any code other than "0" is recorded as a defect.
                    if (closed)
                        states.closedForCleaning(m_room, remarks);
                    else
                        states.markedDefective(m_room, remarks);
                }).saved();
    });
    // A failed or refused remarks save keeps the screen open with what was typed.
    if (saved)
        close();
}

} // namespace hk::cleaning
