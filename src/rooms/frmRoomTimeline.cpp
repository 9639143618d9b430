/*
 * Builds the modal timeline window for one room: a read-only header with the room number,
 * description and station, a grid of the room's events, and a summary line under it. The
 * constructor lays out the widgets and then fills the header from the room's log record and the
 * grid from the room's timeline. Both queries use the trimmed room number held in txtRoom.
 * LoadTimeline then appends a formatted turnaround to each row that has minutes, and counts those
 * rows for the summary.
 */
#include "frmRoomTimeline.h"

#include "Turnaround.h"

#include "db/Connection.h"
#include "core/RoomLists.h"
#include "startup/Program.h"
#include "ui/FieldLabel.h"
#include "ui/Grid.h"
#include "ui/GuardedProcedure.h"
#include "ui/TitleStrip.h"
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

// The field shows a value but takes neither typing nor focus, so tabbing passes over it.
QLineEdit *readOnlyField(QWidget *parent, const QString &name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

const QString timelineHeadings = QStringLiteral(" | Date/Time | Event | By | Details | Turnaround | Minutes");
// There is one width for each of the seven headings above. The Minutes column gets zero width, yet
// LoadTimeline still reads its cells.
const QList<int> timelineWidths{100, 2000, 2300, 2900, 3800, 3900, 0};

} // namespace

frmRoomTimeline::frmRoomTimeline(const QString &room, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRoomTimeline"));
    setWindowTitle(QStringLiteral("HOUSEKEEPING"));

    txtRoom = readOnlyField(this, QStringLiteral("txtRoom"));
    // The number is trimmed so that both loads below query with no surrounding spaces.
    txtRoom->setText(room.trimmed());
    txtRoomDesc = readOnlyField(this, QStringLiteral("txtRoomDesc"));
    txtStation = readOnlyField(this, QStringLiteral("txtStation"));

    auto *header = new QGridLayout;
    header->addWidget(ui::fieldLabel(QStringLiteral("Room No."), txtRoom, this), 0, 0);
    header->addWidget(txtRoom, 0, 1);
    header->addWidget(ui::fieldLabel(QStringLiteral("Room Desc."), txtRoomDesc, this), 0, 2);
    header->addWidget(txtRoomDesc, 0, 3);
    header->addWidget(ui::fieldLabel(QStringLiteral("Station"), txtStation, this), 0, 4);
    header->addWidget(txtStation, 0, 5);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 2);
    header->setColumnStretch(5, 2);

    grdTimeline = new ui::Grid(this);
    grdTimeline->setObjectName(QStringLiteral("grdTimeline"));
    grdTimeline->setEmptyText(QStringLiteral("No events in these days."));
    grdTimeline->setSelectionByRow(true);
    grdTimeline->setFormatString(timelineHeadings);
    grdTimeline->setColWidths(timelineWidths);
    // Only the heading row exists until bind fills the grid, which is why LoadTimeline's loop
    // starts at row 1.
    grdTimeline->setRows(1);

    lblSummary = new QLabel(this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblSummary, 1);
    bottom->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ui::TitleStrip(QStringLiteral("Room Timeline"), this));
    layout->addLayout(header);
    layout->addWidget(grdTimeline, 1);
    layout->addLayout(bottom);

    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);

    resize(ui::Twips::toPixels(QSize(15900, 7800), this));
    // The header loads first, then the events; both read the room number set in txtRoom above.
    ui::unguarded([this] {
        LoadRoom();
        LoadTimeline();
    });
}

void frmRoomTimeline::LoadRoom()
{
    const db::ResultSet rs = core::RoomLists(startup::program().connection()).logRecord(txtRoom->text());
    // With no log record, the description and station stay empty, but the timeline still loads.
    if (rs.isEmpty())
        return;
    txtRoomDesc->setText(rs.text(QStringLiteral("RoomDescription")));
    txtStation->setText(rs.text(QStringLiteral("Station")));
}

void frmRoomTimeline::LoadTimeline()
{
    const db::ResultSet rs = core::RoomLists(startup::program().connection()).timeline(txtRoom->text());
    grdTimeline->bind(rs, ColDate);
    // This is turned off after bind so the last column keeps its set width instead of filling the
    // grid.
    grdTimeline->horizontalHeader()->setStretchLastSection(false);
    int turnarounds = 0;
    for (int row = 1; row < grdTimeline->rows(); ++row) {
        const QString minutes = grdTimeline->textMatrix(row, ColMinutes);
        // Rows with no minutes are plain events and keep their text. Minutes that are not a number
        // read as 0.
        if (minutes.isEmpty())
            continue;
        ++turnarounds;
        // Suppose a row's Turnaround cell holds T and its Minutes cell holds 45. The cell becomes
        // "T: " followed by turnaroundText(45.0), shown in bold.
        grdTimeline->setTextMatrix(row, ColTurnaround,
                                   grdTimeline->textMatrix(row, ColTurnaround) + QStringLiteral(": ")
                                       + turnaroundText(minutes.toDouble()));
        grdTimeline->setCellFontBold(row, ColTurnaround, true);
    }
    // The heading row is not counted, so a room with no events gives 0 and the "No events
    // recorded" text.
    const int events = grdTimeline->rows() - 1;
    lblSummary->setText(events == 0 ? QStringLiteral("No events recorded for this room.")
                                    : QStringLiteral("%1 events, %2 turnarounds").arg(events).arg(turnarounds));
}

} // namespace hk::rooms
