/*
 * Lets the room log pick a room. The list opens on every room in mode "1"; Search or Enter looks
 * up the trimmed number in mode "2"; a double click copies the row's four cells into the chosen
 * room and accepts the dialog. The procedure is the room log's own, so the columns after the
 * accommodation are hidden each time the grid is filled.
 */
#include "frmRoomList.h"

#include "db/Connection.h"
#include "core/RoomLists.h"
#include "startup/Program.h"
#include "ui/FieldLabel.h"
#include "ui/Grid.h"
#include "ui/GuardedProcedure.h"
#include "ui/KeyRules.h"
#include "ui/TitleStrip.h"
#include "ui/Twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace hk::rooms {

namespace {

// Cell positions of a room row; column 0 is the margin.
enum Column { RoomNumber = 1, Description, Station, Accomodation };

} // namespace

frmRoomList::frmRoomList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRoomList"));
    setWindowTitle(QStringLiteral("HOUSEKEEPING"));

    auto *search = new QGroupBox(QStringLiteral("Search Room :"), this);
    txtRoomNumber = new QLineEdit(search);
    txtRoomNumber->setObjectName(QStringLiteral("txtRoomNumber"));
    new ui::NoApostrophe(txtRoomNumber);
    // Enter searches as the Search button does, with the trimmed number in mode "2".
    new ui::EnterKey(txtRoomNumber,
                     [this] { ui::unguarded([this] { ShowRooms(QStringLiteral("2"), txtRoomNumber->text().trimmed()); }); });
    cmdSearch = new QPushButton(search);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    cmdSearch->setAccessibleName(QStringLiteral("Search"));
    cmdSearch->setAutoDefault(false);
    auto *searchRow = new QHBoxLayout(search);
    searchRow->addWidget(ui::fieldLabel(QStringLiteral("Room No. :"), txtRoomNumber, search));
    searchRow->addWidget(txtRoomNumber, 1);
    searchRow->addWidget(cmdSearch);

    flgChargedItemGrid = new ui::Grid(this);
    flgChargedItemGrid->setObjectName(QStringLiteral("flgChargedItemGrid"));
    flgChargedItemGrid->setEmptyText(QStringLiteral("No rooms match."));
    flgChargedItemGrid->setAccessibleName(QStringLiteral("Rooms"));
    flgChargedItemGrid->setSelectionByRow(true);
    flgChargedItemGrid->setFormatString(QStringLiteral(" | Room Number | Room Description | Station "));
    // Widths in twips; the accommodation column, at 1 and with no heading, is carried for the
    // chosen room but kept out of sight.
    flgChargedItemGrid->setColWidths({110, 1100, 2700, 2700, 1});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ui::TitleStrip(QStringLiteral("Room List"), this));
    layout->addWidget(search);
    layout->addWidget(flgChargedItemGrid, 1);

    connect(cmdSearch, &QPushButton::clicked, this,
            [this] { ui::unguarded([this] { ShowRooms(QStringLiteral("2"), txtRoomNumber->text().trimmed()); }); });
    connect(flgChargedItemGrid, &ui::Grid::cellDoubleClicked, this, [this](int row) { ChooseRoom(row); });

    resize(ui::Twips::toPixels(QSize(7400, 6000), this));
    // The picker opens on every room.
    ui::unguarded([this] { ShowRooms(QStringLiteral("1"), {}); });
}

void frmRoomList::ShowRooms(const QString &mode, const QString &roomNumber)
{
    const db::ResultSet rs = core::RoomLists(startup::program().connection()).logRooms(mode, roomNumber);
    flgChargedItemGrid->bind(rs, 1);
    // The procedure also carries the room log's history columns, which a room list leaves empty.
    for (int col = Accomodation + 1; col < flgChargedItemGrid->cols(); ++col)
        flgChargedItemGrid->setColWidth(col, 0);
}

void frmRoomList::ChooseRoom(int row)
{
    // A double click above the first room row leaves the picker open with nothing chosen.
    if (row < 1)
        return;
    m_chosen = {flgChargedItemGrid->textMatrix(row, RoomNumber), flgChargedItemGrid->textMatrix(row, Description),
                flgChargedItemGrid->textMatrix(row, Station), flgChargedItemGrid->textMatrix(row, Accomodation)};
    // Accepting closes the picker; its opener reads chosenRoom only after that.
    accept();
}

} // namespace hk::rooms
