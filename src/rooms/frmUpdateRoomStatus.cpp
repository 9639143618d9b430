/*
 * Runs the screen that finds a room and changes its status. The tree of stations and
 * accommodations is built from the database when the screen is made. A click on a node sets a
 * filter and reloads the room grid. A click on a grid row, or typing in Room #, loads that room
 * into the program's shared room object and fills the entry. Choosing a status enables the
 * matching date pickers and Save. A save asks the user to confirm, runs the room-state steps in
 * one transaction, updates the room through the room object, commits, then clears the entry and
 * reloads the grid.
 */
#include "frmUpdateRoomStatus.h"

#include "RoomState.h"

#include "db/Connection.h"
#include "db/Transaction.h"
#include "core/RoomLists.h"
#include "startup/Program.h"
#include "startup/Services.h"
#include "startup/clsRoom.h"
#include "startup/frmTransaction_UserValidation.h"
#include "ui/FieldLabel.h"
#include "ui/DatePicker.h"
#include "ui/Grid.h"
#include "ui/GuardedProcedure.h"
#include "ui/KeyRules.h"
#include "ui/LoadToTreeView.h"
#include "ui/MsgBox.h"
#include "ui/TreeNodes.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

namespace hk::rooms {

namespace {

// Holds the one screen instance. As a QPointer it turns null by itself once the screen is
// destroyed, so instance() then makes a new one.
QPointer<frmUpdateRoomStatus> loaded;

// The room list's headings until a station is chosen; its rows bring their own.
const QString roomHeadings = QStringLiteral(
    "StationID|AccomodationID|Room #|Room Description|Station|Accomodation|Beds Left|Status|Remarks");

// Per choice, in the order of optRoomStatus: its caption, the code it saves and the text it
// puts into the remarks.
struct StatusChoice
{
    const char *caption = nullptr;
    // Compared with the room's stored status when a room loads, and saved as the room's new
    // status.
    QLatin1String code;
    const char *remarks = nullptr;
};
// Indexed by Choice, so its rows must stay in the enum's order: Active, OutOfOrder, Inactive,
// OnHold.
constexpr std::array<StatusChoice, 4> statusChoices{{
    {"Active ", RoomStatusCode::Active, "Active"},
    {"Out of Order / Defective", RoomStatusCode::Defective, "Out Of Order"},
    {"Inactive ", RoomStatusCode::Inactive, "In-Active"},
    {"On Hold:", RoomStatusCode::OnHold, "On-Hold"},
}};

// Passed to every failure report of the save, as the place where the failure happened.
const QString location = QStringLiteral("in prjHousekeeping.frmUpdateRoomStatus.cmdOptions_Click ");

// The picker's date as zero-padded month and day and a four-digit year; this is the text the save
// hands to its date steps.
QString mmddyyyy(const ui::DateField *picker) { return picker->date().toString(QStringLiteral("MM/dd/yyyy")); }

// The shared room object of the program's patient class. LoadRoom loads rooms into it, and the
// save's UpdateStatus acts on the room it last loaded.
startup::clsRoom &roomObject() { return startup::program().PatientClass->room(); }

QLineEdit *field(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

// The parent is used only when a new instance is made; an existing instance keeps its own parent.
frmUpdateRoomStatus *frmUpdateRoomStatus::instance(QWidget *parent)
{
    if (!loaded)
        loaded = new frmUpdateRoomStatus(parent);
    return loaded;
}

frmUpdateRoomStatus::frmUpdateRoomStatus(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUpdateRoomStatus"));
    setWindowTitle(QStringLiteral("Housekeeping"));
    setModal(true);

    tvTreeView = new QTreeWidget(this);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView->setAccessibleName(QStringLiteral("Stations"));
    tvTreeView->setHeaderHidden(true);
    tvTreeView->setMinimumWidth(ui::Twips::toPixelsX(3000, this));

    grdRooms = new ui::Grid(this);
    grdRooms->setObjectName(QStringLiteral("grdRooms"));
    grdRooms->setAccessibleName(QStringLiteral("Rooms"));
    grdRooms->setSelectionByRow(true);
    grdRooms->setEmptyText(QStringLiteral("No rooms."));
    // The grid is cleared and sized before its headings are set. LoadRooms repeats the clearing
    // and sizing before each bind.
    FormatRoomGrid();
    grdRooms->setFormatString(roomHeadings);

    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("All Patients"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("All Patients"), this), 0, 1);
    lists->addWidget(tvTreeView, 1, 0);
    lists->addWidget(grdRooms, 1, 1);
    lists->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(buildEntry());

    connect(tvTreeView, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *node) { ui::unguarded([&] { tvTreeView_NodeClick(node); }); });
    connect(grdRooms, &ui::Grid::cellClicked, this,
            [this](int row) { ui::unguarded([&] { grdRooms_Click(row); }); });

    // 12600 by 8400 twips, turned into pixels for this screen.
    resize(ui::Twips::toPixels(QSize(12600, 8400), this));
    // The tree is built last, once the grid and entry it feeds exist. Building it reads the
    // station, accommodation and service lists from the database.
    buildTree();
}

QWidget *frmUpdateRoomStatus::buildEntry()
{
    auto *entry = new QWidget(this);
    txtRoom = field(entry, "txtRoom");
    txtStation = field(entry, "txtStation");
    txtAccomodation = field(entry, "txtAccomodation");
    txtRemarks = field(entry, "txtRemarks");
    // Every key typed into "Room #" first loads the number typed so far; Enter loads it whole.
    txtRoom->installEventFilter(this);

    // One radio button per statusChoices row. Its index i is the Choice it stands for, and a click
    // hands that index to chooseStatus.
    for (int i = 0; i < int(statusChoices.size()); ++i) {
        auto *choice = new QRadioButton(QLatin1String(statusChoices[i].caption), entry);
        choice->setObjectName(QStringLiteral("optRoomStatus_%1").arg(i));
        // The four choices sit in two frames but act as one group, which the screen keeps itself.
        choice->setAutoExclusive(false);
        connect(choice, &QRadioButton::clicked, this, [this, i] { chooseStatus(i); });
        optRoomStatus[i] = choice;
    }
    // The pickers stay disabled until a choice enables them: From and To for Out of Order, Until
    // for On Hold.
    for (int i = 0; i < int(DTPicker1.size()); ++i) {
        ui::DateField *picker = ui::datePicker(entry, QStringLiteral("DTPicker1_%1").arg(i));
        picker->setEnabled(false);
        DTPicker1[i] = picker;
    }
    // An out-of-order period cannot end before it starts.
    connect(DTPicker1[From], &ui::DateField::dateChanged, DTPicker1[To], &ui::DateField::setMinimumDate);

    const auto command = [&](const QString &caption, const char *name) {
        auto *button = new QPushButton(caption, entry);
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        return button;
    };
    cmdOptions[Save] = command(QStringLiteral("&Save"), "cmdOptions_0");
    cmdOptions[Exit] = command(QStringLiteral("E&xit"), "cmdOptions_1");
    cmdClear = command(QStringLiteral("&Clear"), "cmdClear");
    // Save stays disabled until a status is chosen. cmdClear is hidden, so only the Escape key
    // below reaches it.
    cmdOptions[Save]->setEnabled(false);
    cmdClear->setVisible(false);
    connect(cmdOptions[Save], &QPushButton::clicked, this, &frmUpdateRoomStatus::SaveRoomStatus);
    // Exit only hides the screen, so the next instance() call returns it as it was left.
    connect(cmdOptions[Exit], &QPushButton::clicked, this, &QWidget::hide);
    connect(cmdClear, &QPushButton::clicked, this, &frmUpdateRoomStatus::Clear);
    // Escape clicks the hidden Clear button, which empties the entry.
    new ui::EscapeKey(this, [this] { cmdClear->click(); });

    auto *fields = new QGridLayout;
    fields->addWidget(ui::fieldLabel(QStringLiteral("Room #"), txtRoom, entry), 0, 0);
    fields->addWidget(txtRoom, 0, 1);
    fields->addWidget(ui::fieldLabel(QStringLiteral("Station"), txtStation, entry), 0, 2);
    fields->addWidget(txtStation, 0, 3);
    fields->addWidget(ui::fieldLabel(QStringLiteral("Accomodation"), txtAccomodation, entry), 0, 4);
    fields->addWidget(txtAccomodation, 0, 5);
    fields->addWidget(ui::fieldLabel(QStringLiteral("Remarks"), txtRemarks, entry), 1, 0);
    fields->addWidget(txtRemarks, 1, 1, 1, 5);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 2);
    fields->setColumnStretch(5, 2);

    auto *category = new QGroupBox(QStringLiteral("Room Category:"), entry);
    auto *categoryLayout = new QGridLayout(category);
    // Out of Order and its From/To range take the first row, and On Hold with its Until date takes
    // the second. Active and Inactive sit in the separate status frame.
    categoryLayout->addWidget(optRoomStatus[OutOfOrder], 0, 0);
    categoryLayout->addWidget(ui::fieldLabel(QStringLiteral("From: "), DTPicker1[From], category), 0, 1, Qt::AlignRight);
    categoryLayout->addWidget(DTPicker1[From], 0, 2);
    categoryLayout->addWidget(ui::fieldLabel(QStringLiteral("To: "), DTPicker1[To], category), 0, 3, Qt::AlignRight);
    categoryLayout->addWidget(DTPicker1[To], 0, 4);
    categoryLayout->addWidget(optRoomStatus[OnHold], 1, 0);
    categoryLayout->addWidget(ui::fieldLabel(QStringLiteral("Effective only until:"), DTPicker1[Until], category), 1, 1, 1, 2,
                              Qt::AlignRight);
    categoryLayout->addWidget(DTPicker1[Until], 1, 4);

    auto *status = new QGroupBox(QStringLiteral("Room Status: "), entry);
    auto *statusLayout = new QVBoxLayout(status);
    statusLayout->addWidget(optRoomStatus[Active]);
    statusLayout->addWidget(optRoomStatus[Inactive]);

    auto *commands = new QVBoxLayout;
    commands->addStretch();
    commands->addWidget(cmdOptions[Save]);
    commands->addWidget(cmdOptions[Exit]);
    commands->addWidget(cmdClear);

    auto *choices = new QHBoxLayout;
    choices->addWidget(category, 3);
    choices->addWidget(status, 1);
    choices->addLayout(commands);

    auto *layout = new QVBoxLayout(entry);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(fields);
    layout->addLayout(choices);
    return entry;
}

void frmUpdateRoomStatus::buildTree()
{
    const auto stations = core::RoomLists::Branch::Stations;
    const auto accomodations = core::RoomLists::Branch::Accomodations;
    const auto services = core::RoomLists::Branch::Services;

    ui::TreeNodes *nodes = ui::TreeNodes::of(tvTreeView);
    db::Connection &connection = startup::program().connection();
    // A branch that fails to load is reported and the tree goes on with the next one.
    const auto branch = [&](core::RoomLists::Branch which, const char *key, const char *text, const char *parent) {
        ui::unguarded([&] {
            ui::LoadToTreeView(tvTreeView, connection, core::RoomLists::branch(which), QLatin1String(key),
                               QLatin1String(text), QLatin1String(parent));
        });
    };
    // Keys A and R head the two groups. Branches B, C and D hang under A, and E and F hang under
    // R. tvTreeView_NodeClick reads only the first letter of a key.
    nodes->add({}, QStringLiteral("A"), QStringLiteral("Patient List"),
               {QStringLiteral("CloseFolder"), QStringLiteral("Patient"), QStringLiteral("OpenFolder")});
    branch(stations, "B", "Station", "A");
    branch(accomodations, "C", "Accomodation", "A");
    branch(services, "D", "Service", "A");
    nodes->add({}, QStringLiteral("R"), QStringLiteral("Room Availability"),
               {QStringLiteral("CloseFolder"), QStringLiteral("OpenFolder"), QStringLiteral("OpenFolder")});
    branch(stations, "E", "Station", "R");
    branch(accomodations, "F", "Accomodation", "R");
    nodes->find(QStringLiteral("A"))->setExpanded(true);
    nodes->find(QStringLiteral("R"))->setExpanded(true);
}

void frmUpdateRoomStatus::tvTreeView_NodeClick(QTreeWidgetItem *node)
{
    // An accommodation node under "Patient List" (and the group "C" itself) sets the
    // accommodation filter; every other node sets the station filter.
    const QString key = ui::TreeNodes::key(node);
    // key.mid(1) drops the first letter; clicking the group node B itself, for example, sets an
    // empty station filter. Each click changes one filter only; the other keeps its last value,
    // and LoadRooms applies both.
    if (key.startsWith(QLatin1Char('C')))
        m_accomodationFilter = key.mid(1);
    else
        m_stationFilter = key.mid(1);
    LoadRooms();
}

void frmUpdateRoomStatus::LoadRooms()
{
    // The station filter is trimmed before use; the accommodation filter is passed as stored.
    const db::ResultSet rs = core::RoomLists(startup::program().connection()).admissionRooms(m_stationFilter.trimmed(), m_accomodationFilter, QString(), true);
    // An empty result empties the list: rooms of another node would pass for this one's.
    FormatRoomGrid();
    // The headings come from the result's columns and replace the initial ones.
    grdRooms->bind(rs, 0, ui::Grid::Headings::FromColumns);
}

void frmUpdateRoomStatus::FormatRoomGrid()
{
    grdRooms->clear();
    // Nine widths, one per column of roomHeadings. The two ID columns get the narrowest.
    grdRooms->setColWidths({100, 150, 1000, 2000, 1000, 1000, 1000, 1500, 2500});
}

void frmUpdateRoomStatus::grdRooms_Click(int row)
{
    // Row 0 holds the headings, so only data rows load a room. Column 2 holds the room number,
    // under Room # in the initial headings.
    if (row >= 1)
        LoadRoom(grdRooms->textMatrix(row, 2).trimmed(), false);
}

bool frmUpdateRoomStatus::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in Room # are handled here; every other event goes to QDialog.
    if (watched != txtRoom || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Keys that type nothing, such as arrows or Shift, go on to the field untouched.
    if (key->text().isEmpty())
        return false;
    // The filter runs before the field takes the key, so the lookup uses the text as it was before
    // this key.
    ui::unguarded([this] { LoadRoom(txtRoom->text().trimmed(), true); });
    // Enter is consumed here. Any other key returns false and goes on to be typed into the field.
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

void frmUpdateRoomStatus::LoadRoom(const QString &number, bool fromKeyPress)
{
    startup::clsRoom &room = roomObject();
    QString roomNumber = number;
    // A number the room master does not know leaves the entry as it is.
    if (!room.LoadRoom(roomNumber))
        return;
    // Set only after the room master has the room. SaveRoomStatus refuses to save unless Room #
    // still shows this number.
    m_loadedRoom = room.RoomID;
    // Rewriting the same text would move the cursor while the user types.
    if (txtRoom->text() != room.RoomID)
        txtRoom->setText(room.RoomID);
    txtStation->setText(room.Station.Description);
    txtAccomodation->setText(room.Accomodation.Description);
    // These remarks stay only when no choice matches the room's status. A matching choice is
    // turned on through chooseStatus, which replaces the remarks with its own text.
    txtRemarks->setText(room.Remarks);
    // "On Hold:" is left as it was: a room on hold or closed turns the other three off.
    for (const Choice choice : {Active, OutOfOrder, Inactive})
        showStatus(choice, room.RoomStatus == statusChoices[choice].code);
    // Station and Accomodation become read-only only for a room typed in; a click in the grid
    // leaves them as they were.
    if (fromKeyPress) {
        txtStation->setReadOnly(true);
        txtAccomodation->setReadOnly(true);
    }
}

void frmUpdateRoomStatus::showStatus(int choice, bool on)
{
    // Turning a choice on goes through chooseStatus, which also unchecks the others, writes the
    // remarks and enables Save. Turning a choice off unchecks that button alone.
    if (on)
        chooseStatus(choice);
    else
        optRoomStatus[choice]->setChecked(false);
}

void frmUpdateRoomStatus::chooseStatus(int choice)
{
    // Keeps the four buttons exclusive by hand, since they are not auto-exclusive.
    for (int i = 0; i < int(optRoomStatus.size()); ++i)
        optRoomStatus[i]->setChecked(i == choice);
    txtRemarks->setText(QLatin1String(statusChoices[choice].remarks));
    // Only Out of Order and On Hold change the pickers. For example, choosing Active after Out of
    // Order leaves From and To enabled.
    if (choice == OutOfOrder || choice == OnHold) {
        DTPicker1[From]->setEnabled(choice == OutOfOrder);
        DTPicker1[To]->setEnabled(choice == OutOfOrder);
        DTPicker1[Until]->setEnabled(choice == OnHold);
    }
    // Any choice enables Save; SaveRoomStatus still checks the room on its own.
    cmdOptions[Save]->setEnabled(true);
}

int frmUpdateRoomStatus::chosenStatus() const
{
    // Returns the first checked choice in this order, or -1 when none is checked.
    for (const Choice choice : {Active, OutOfOrder, OnHold, Inactive})
        if (optRoomStatus[choice]->isChecked())
            return choice;
    return -1;
}

void frmUpdateRoomStatus::SaveRoomStatus()
{
    // A save acts on the room the entry shows, with the status the user chose for it.
    if (m_loadedRoom.isEmpty() || txtRoom->text().trimmed().compare(m_loadedRoom, Qt::CaseInsensitive) != 0) {
        ui::MsgBox(QStringLiteral("Please choose a room first: click it in the list, or type its number in "
                                  "Room # and press Enter."),
                   ui::MsgIcon::Exclamation);
        txtRoom->setFocus();
        return;
    }
    const int choice = chosenStatus();
    if (choice < 0) {
        ui::MsgBox(QStringLiteral("Please choose the new status of room %1.").arg(m_loadedRoom), ui::MsgIcon::Exclamation);
        return;
    }
    // The user must confirm through the validation dialog. A refusal returns before anything is
    // written.
    if (!startup::frmTransaction_UserValidation::confirm(this))
        return;

    // The values are read once, before any step, so every step records the same room, code,
    // remarks and user.
    const QString room = m_loadedRoom;
    const QString newCode = statusChoices[choice].code;
    const QString remarks = txtRemarks->text();
    const QString user = startup::program().UserEmployeeCode;
    db::Connection &connection = startup::program().connection();
    const core::RoomStates states = startup::roomStates();

    // A failing step ends the save: the steps after it would record a change that did not
    // happen. What the earlier steps wrote is undone before the failure is reported.
    struct Failure
    {
        QString description;
        int line = 0;
    };
    std::optional<Failure> failure;
    bool committed = false;
    // Before the commit, a failure is only stored, so the transaction can be rolled back first and
    // the failure reported afterwards. After the commit the handler reports a failure at once.
    // Either way, storing it makes every later step skip.
    ui::GuardedProcedure procedure([&](const QString &description, int line) {
        if (committed)
            ui::GuardedProcedure::applicationError(location)(description, line);
        failure = Failure{description, line};
    });
    // Once a step fails, every later step is skipped. The line number tags the statement in any
    // failure report.
    const auto step = [&](int line, const std::function<void()> &statement) {
        if (!failure)
            procedure.step(line, statement);
    };

    // Stays empty until step 5 opens the transaction, so a failure there leaves nothing to roll
    // back.
    std::optional<db::Transaction> save;
    step(5, [&] { save.emplace(connection); });
    // The stored code is read before the room-state procedures change it.
    QString original;
    step(10, [&] { original = states.storedState(room); });
    // Inactive has no room-state step of its own; it gets only the log entry and the room update
    // below.
    if (newCode == RoomStatusCode::Defective) {
        step(20, [&] { states.recordDefect(room, remarks); });
        step(21, [&] { states.setDefectiveState(room, QStringLiteral("2")); });
        step(22, [&] { states.setDefectDates(room, mmddyyyy(DTPicker1[From]), mmddyyyy(DTPicker1[To])); });
    } else if (newCode == RoomStatusCode::OnHold) {
        step(30, [&] { states.recordHold(room, remarks); });
        step(31, [&] { states.setDefectiveState(room, QStringLiteral("2")); });
        step(32, [&] { states.setHoldDate(room, mmddyyyy(DTPicker1[Until])); });
    } else if (newCode == RoomStatusCode::Active) {
        step(40, [&] { states.recordActivation(room, remarks); });
        step(41, [&] { states.setDefectiveState(room, QStringLiteral("1")); });
    }
    // A log entry is written only when the code changes; saving Active over Active, for example,
    // writes none.
    if (original != newCode) {
        step(50, [&] {
            states.log(room, user, QStringLiteral("Updated Status for Room : %1 : from %2 to %3").arg(room, original, newCode));
        });
    }
    bool stored = false;
    // UpdateStatus takes no room number. It acts on the room roomObject last loaded, which is the
    // one LoadRoom loaded as m_loadedRoom.
    step(60, [&] { stored = roomObject().UpdateStatus(newCode, remarks); });
    // The transaction is committed only when the room update reports success.
    if (stored)
        step(65, [&] {
            save->commit();
            committed = true;
        });
    // A failed step and a refused update both undo the transaction. Only a failed step has a
    // description and line to report.
    if (failure || !stored) {
        if (save)
            save->rollback();
        if (failure)
            ui::GuardedProcedure::applicationError(location)(failure->description, failure->line);
        else
            ui::MsgBox(QStringLiteral("Room %1 could not be updated.").arg(room), ui::MsgIcon::Exclamation);
        return;
    }
    // After the commit these steps still stop at the first failure, which the handler has already
    // reported.
    step(70, [&] {
        ui::MsgBox(QStringLiteral("Room record successfully updated."), ui::MsgIcon::Information,
                   QStringLiteral("MESSAGE"));
    });
    // Clear and then LoadRooms, so the grid shows the new status and no room looks chosen.
    step(80, [&] { Clear(); });
    step(90, [&] { LoadRooms(); });
}

void frmUpdateRoomStatus::Clear()
{
    txtRoom->clear();
    txtStation->clear();
    txtAccomodation->clear();
    txtRemarks->clear();
    for (QRadioButton *choice : optRoomStatus)
        choice->setChecked(false);
    // The pickers keep their dates; they are only disabled until a choice enables them again.
    for (ui::DateField *picker : DTPicker1)
        picker->setEnabled(false);
    // The form is empty: no room of the list looks chosen (Save says to choose one).
    grdRooms->setRow(0);
    m_loadedRoom.clear();
}

void frmUpdateRoomStatus::closeEvent(QCloseEvent *event)
{
    // The base class settles whether the close is accepted before anything is discarded.
    QDialog::closeEvent(event);
    // Closed by its close box the screen is discarded and the next opening loads it afresh.
    // (Not by WA_DeleteOnClose: exec() would then discard it when Exit merely hides it.)
    if (!event->isAccepted())
        return;
    // A newer instance may already be held in loaded, so the pointer is cleared only when it is
    // this one.
    if (loaded == this)
        loaded = nullptr;
    // deleteLater, not delete, because the screen is still inside its own close event.
    deleteLater();
}

} // namespace hk::rooms
