/*
 * Shows the log of one room between two dates. Enter in the room box looks the number up: a known
 * room fills the three detail fields, an unknown one opens the room picker, and a room chosen
 * there fills them the same way; both paths enable View and Timeline. Editing the number empties
 * the details. View reads the history for the trimmed number between the two dates and rebinds the
 * grid, and the column widths are set again after each bind because the result brings its own
 * columns.
 */
#include "frmRoomLog.h"

#include "frmRoomList.h"
#include "frmRoomTimeline.h"

#include "db/Connection.h"
#include "core/RoomLists.h"
#include "startup/Program.h"
#include "ui/FieldLabel.h"
#include "ui/Grid.h"
#include "ui/DatePicker.h"
#include "ui/GuardedProcedure.h"
#include "ui/KeyRules.h"
#include "ui/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hk::rooms {

namespace {

// Where the history shows the room's own columns.
enum HistoryColumn { HistoryRoomDescription = 2, HistoryStation, HistoryAccomodation };

// What the grid shows above its rows before the first View; the history's own columns replace it.
const QString historyHeadings =
    QStringLiteral(" | RoomID | RoomDescription | Station | Accomodation | Date | Time | User ID | Updated By | Remarks");

// A field the user neither types in nor tabs to; the lookup or the picker fills it.
QLineEdit *readOnlyField(QWidget *parent, const QString &name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

} // namespace

frmRoomLog::frmRoomLog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRoomLog"));
    setWindowTitle(QStringLiteral("HOUSEKEEPING"));

    txtRoom = new QLineEdit(this);
    txtRoom->setObjectName(QStringLiteral("txtRoom"));
    new ui::UpperCase(txtRoom);
    new ui::NoApostrophe(txtRoom);
    new ui::EnterKey(txtRoom, [this] { ui::unguarded([this] { LookUpRoom(); }); });
    txtRoomDesc = readOnlyField(this, QStringLiteral("txtRoomDesc"));
    txtStation = readOnlyField(this, QStringLiteral("txtStation"));
    txtAccomodation = readOnlyField(this, QStringLiteral("txtAccomodation"));
    StartDate = ui::datePicker(this, QStringLiteral("StartDate"));
    EndDate = ui::datePicker(this, QStringLiteral("EndDate"));
    cmdView = new QPushButton(QStringLiteral("View"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    // View and Timeline wait until a room has been confirmed, by the lookup or by the picker.
    cmdView->setEnabled(false);
    cmdView->setAutoDefault(false);
    cmdTimeline = new QPushButton(QStringLiteral("&Timeline"), this);
    cmdTimeline->setObjectName(QStringLiteral("cmdTimeline"));
    cmdTimeline->setEnabled(false);
    cmdTimeline->setAutoDefault(false);

    auto *room = new QGridLayout;
    room->addWidget(ui::fieldLabel(QStringLiteral("Room No."), txtRoom, this), 0, 0);
    room->addWidget(txtRoom, 0, 1);
    room->addWidget(ui::fieldLabel(QStringLiteral("Room Desc."), txtRoomDesc, this), 0, 2);
    room->addWidget(txtRoomDesc, 0, 3);
    room->addWidget(ui::fieldLabel(QStringLiteral("Station"), txtStation, this), 1, 0);
    room->addWidget(txtStation, 1, 1);
    room->addWidget(ui::fieldLabel(QStringLiteral("Accomodation"), txtAccomodation, this), 1, 2);
    room->addWidget(txtAccomodation, 1, 3);
    // The description column stretches twice as much as the number column.
    room->setColumnStretch(1, 1);
    room->setColumnStretch(3, 2);

    auto *dates = new QHBoxLayout;
    dates->addWidget(ui::fieldLabel(QStringLiteral("Discharge Date"), StartDate, this));
    dates->addWidget(StartDate);
    dates->addWidget(ui::fieldLabel(QStringLiteral("To"), EndDate, this));
    dates->addWidget(EndDate);
    dates->addStretch(1);
    dates->addWidget(cmdView);
    dates->addWidget(cmdTimeline);

    MSHFlexGrid1 = new ui::Grid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setAccessibleName(QStringLiteral("Room log"));
    MSHFlexGrid1->setSelectionByRow(true);
    MSHFlexGrid1->setEmptyText(QStringLiteral("No log entries."));
    // Until the first View the grid shows these headings over no rows.
    MSHFlexGrid1->setFormatString(historyHeadings);
    MSHFlexGrid1->setRows(1);
    setHistoryWidths();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(room);
    layout->addLayout(dates);
    layout->addWidget(MSHFlexGrid1, 1);

    // A number edited after a room was confirmed no longer belongs to the details shown.
    connect(txtRoom, &QLineEdit::textEdited, this, &frmRoomLog::clearRoomDetails);
    connect(cmdView, &QPushButton::clicked, this, [this] { ui::unguarded([this] { ViewHistory(); }); });
    connect(cmdTimeline, &QPushButton::clicked, this, [this] { ui::unguarded([this] { ShowTimeline(); }); });

    resize(ui::Twips::toPixels(QSize(13500, 7600), this));
}

void frmRoomLog::clearRoomDetails()
{
    txtRoomDesc->clear();
    txtStation->clear();
    txtAccomodation->clear();
}

void frmRoomLog::LookUpRoom()
{
    const db::ResultSet rs = core::RoomLists(startup::program().connection()).logRecord(txtRoom->text().trimmed());
    // When no record matches the number, the picker opens instead.
    if (rs.isEmpty()) {
        PickRoom();
        return;
    }
    // The typed number is replaced by the record's own RoomID.
    txtRoom->setText(rs.text(QStringLiteral("RoomID")));
    txtRoomDesc->setText(rs.text(QStringLiteral("RoomDescription")));
    txtStation->setText(rs.text(QStringLiteral("Station")));
    txtAccomodation->setText(rs.text(QStringLiteral("Accomodation")));
    cmdView->setEnabled(true);
    cmdTimeline->setEnabled(true);
}

void frmRoomLog::PickRoom()
{
    // The picker is modal and lives only for this call; a cancel leaves the fields and buttons as
    // they were.
    frmRoomList picker(this);
    if (picker.exec() != QDialog::Accepted)
        return;
    const frmRoomList::Room &room = picker.chosenRoom();
    txtRoom->setText(room.RoomID);
    txtRoomDesc->setText(room.RoomDescription);
    txtStation->setText(room.Station);
    txtAccomodation->setText(room.Accomodation);
    cmdView->setEnabled(true);
    cmdTimeline->setEnabled(true);
}

void frmRoomLog::ViewHistory()
{
    // Both dates go to the procedure as text with the month first, two digits each for month and
    // day, and a four-digit year.
    const QString dateFormat = QStringLiteral("MM/dd/yyyy");
    const db::ResultSet rs = core::RoomLists(startup::program().connection()).logHistory(txtRoom->text().trimmed(), StartDate->date().toString(dateFormat),
                                                 EndDate->date().toString(dateFormat));
    // The history's own column names become the headings, replacing the ones set at construction.
    MSHFlexGrid1->bind(rs, 1, ui::Grid::Headings::FromColumns);
    // Widths are set again because binding brings in the history's columns.
    setHistoryWidths();
}

void frmRoomLog::setHistoryWidths()
{
    // Widths in twips: a narrow margin, then the room number.
    MSHFlexGrid1->setColWidth(0, 100);
    MSHFlexGrid1->setColWidth(1, 900);
    // Columns 2 to 15 alternate, even ones 2500 and odd ones 1200, so column 2 gets 2500 and
    // column 3 gets 1200; the room's own columns among them are hidden next.
    for (int col = 2; col <= 15; ++col)
        MSHFlexGrid1->setColWidth(col, col % 2 == 0 ? 2500 : 1200);
    // Every row repeats the room's description, station and accommodation, which the fields
    // above already show.
    for (int col : {HistoryRoomDescription, HistoryStation, HistoryAccomodation})
        MSHFlexGrid1->setColWidth(col, 0);
    // What happened comes last and takes the room the grid has left.
    MSHFlexGrid1->horizontalHeader()->setStretchLastSection(true);
}

void frmRoomLog::ShowTimeline()
{
    // Without a room number no timeline is opened.
    if (txtRoom->text().trimmed().isEmpty())
        return;
    // Modal and owned by this call, like the picker.
    frmRoomTimeline timeline(txtRoom->text(), this);
    timeline.exec();
}

} // namespace hk::rooms
