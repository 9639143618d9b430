/*
 * Shows the rooms ready for occupancy in a read-only grid, with their count in a field below it.
 * The constructor builds both and fills them once through ShowRooms; nothing reloads them while
 * the dialog stays open.
 */
#include "frmRoomsForOccupancy.h"

#include "db/Connection.h"
#include "core/RoomLists.h"
#include "startup/Program.h"
#include "ui/FieldLabel.h"
#include "ui/Grid.h"
#include "ui/GuardedProcedure.h"
#include "ui/TitleStrip.h"
#include "ui/Twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace hk::rooms {

frmRoomsForOccupancy::frmRoomsForOccupancy(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRoomsForOccupancy"));
    setWindowTitle(QStringLiteral("Housekeeping"));

    flgGrid = new ui::Grid(this);
    flgGrid->setObjectName(QStringLiteral("flgGrid"));
    flgGrid->setEmptyText(QStringLiteral("No rooms are ready for occupancy."));
    flgGrid->setAccessibleName(QStringLiteral("Rooms ready for occupancy"));
    flgGrid->setSelectionByRow(true);
    flgGrid->setFormatString(QStringLiteral(" | ^Room No. | Date Updated | Updated By "));
    // There is one width for each of the four headings, starting with the narrow blank first
    // column.
    flgGrid->setColWidths({100, 1100, 1900, 2700});
    flgGrid->horizontalHeader()->setStretchLastSection(true);

    txtNorec = new QLineEdit(this);
    txtNorec->setObjectName(QStringLiteral("txtNorec"));
    txtNorec->setReadOnly(true);
    txtNorec->setFocusPolicy(Qt::NoFocus);
    txtNorec->setMaximumWidth(ui::Twips::toPixelsX(1200, this));
    auto *countRow = new QHBoxLayout;
    countRow->addStretch(1);
    countRow->addWidget(ui::fieldLabel(QStringLiteral("No. of Records : "), txtNorec, this));
    countRow->addWidget(txtNorec);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ui::TitleStrip(QStringLiteral("List of Rooms Ready for Occupancy"), this));
    layout->addWidget(flgGrid, 1);
    layout->addLayout(countRow);

    resize(ui::Twips::toPixels(QSize(7000, 5400), this));
    ui::unguarded([this] { ShowRooms(); });
}

void frmRoomsForOccupancy::ShowRooms()
{
    db::ResultSet rs = core::RoomLists(startup::program().connection()).readyForOccupancy();
    flgGrid->bind(rs, 1);
    // The count comes from the result set itself, so an empty result shows 0 next to the grid's
    // empty text.
    txtNorec->setText(QString::number(rs.rowCount()));
    // The set is closed only after the grid has been bound from it and its count read.
    rs.close();
}

} // namespace hk::rooms
