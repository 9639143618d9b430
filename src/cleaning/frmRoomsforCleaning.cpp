/*
 * Lists the rooms waiting for cleaning, as the store's waitingRooms result gives them, and hands
 * the double-clicked room to the cleaning update. The constructor sets the grid's headings and
 * then loads the rooms. ChooseRoom stores the Room # and accepts the dialog. open reads that room
 * once the list is gone and shows frmUpdateRoom for it.
 */
#include "frmRoomsforCleaning.h"

#include "frmUpdateRoom.h"

#include "core/CleaningStore.h"
#include "startup/Program.h"
#include "ui/Grid.h"
#include "ui/GuardedProcedure.h"
#include "ui/TitleStrip.h"
#include "ui/Twips.h"

#include <QVBoxLayout>

namespace hk::cleaning {

frmRoomsforCleaning::frmRoomsforCleaning(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRoomsforCleaning"));
    setWindowTitle(QStringLiteral("Housekeeping"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    flgRoomsGrid = new ui::Grid(this);
    flgRoomsGrid->setObjectName(QStringLiteral("flgRoomsGrid"));
    flgRoomsGrid->setEmptyText(QStringLiteral("No rooms wait for cleaning."));
    flgRoomsGrid->setAccessibleName(QStringLiteral("Rooms for cleaning"));
    flgRoomsGrid->setSelectionByRow(true);
    // The window has a fixed size: the longest descriptions give way, so a discharge's date keeps
    // its time in sight.
    flgRoomsGrid->setFitColumnsToWindow(true);
    connect(flgRoomsGrid, &ui::Grid::cellDoubleClicked, this, [this](int row) { ChooseRoom(row); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new ui::TitleStrip(QStringLiteral("Rooms for Cleaning"), this));
    layout->addWidget(flgRoomsGrid, 1);
    setFixedSize(ui::Twips::toPixels(QSize(10200, 5400), this));

    InitRoomsGrid();
    ui::unguarded([this] { LoadRooms(); });
}

void frmRoomsforCleaning::open(QWidget *owner, const std::function<void()> &afterCleanedSave)
{
    QString room;
    {
        // The list lives only in this scope, so it is destroyed before the update opens; the room
        // is copied out first. Closing the list without a double click returns without showing any
        // update.
        frmRoomsforCleaning list(owner);
        if (list.exec() != QDialog::Accepted)
            return;
        room = list.RoomtoClean;
    }
    frmUpdateRoom update(room, afterCleanedSave, owner);
    update.exec();
}

void frmRoomsforCleaning::InitRoomsGrid()
{
    flgRoomsGrid->setFormatString(
        QStringLiteral(" | Room # | Adm. # | Room Description | Station | Patient Status | Discharge/TransferDate "));
    // Column 0 has no heading and zero width; the six widths after it match the six headings in
    // order.
    flgRoomsGrid->setColWidths({0, 1000, 1000, 3000, 1700, 1500, 1500});
    // Only the heading row until LoadRooms binds; an empty result leaves the grid with just this
    // row.
    flgRoomsGrid->setRows(1);
}

void frmRoomsforCleaning::LoadRooms()
{
    const db::ResultSet rs = core::CleaningStore(startup::program().connection()).waitingRooms();
    if (rs.isEmpty())
        return;
    flgRoomsGrid->bind(rs, 1);
    // The procedure also carries the columns the cleaning update reads; the list shows six.
    for (int col = 7; col < flgRoomsGrid->cols(); ++col)
        flgRoomsGrid->setColWidth(col, 0);
}

void frmRoomsforCleaning::ChooseRoom(int row)
{
    // Row 0 is the heading row, and a row with a blank Room # names no room to clean.
    if (row < 1 || flgRoomsGrid->textMatrix(row, 1).trimmed().isEmpty())
        return;
    RoomtoClean = flgRoomsGrid->textMatrix(row, 1);
    accept();
}

} // namespace hk::cleaning
