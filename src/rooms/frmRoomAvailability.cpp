/*
 * Shows room availability through one procedure. Every choice and button calls ShowRooms with a
 * mode and an optional room number, and ShowRooms fills both the grid and the row count from the
 * same result. Available and Occupied list rooms by state, Search and Enter look up the typed
 * number in the available mode, and the all-rooms button lists every room, as the opening does.
 */
#include "frmRoomAvailability.h"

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
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace hk::rooms {

namespace {

// The mode codes the availability procedure takes; the occupied code is sent by the choice named
// optClosed.
const QString allRooms = QStringLiteral("1");
const QString occupiedRooms = QStringLiteral("2");
const QString availableRooms = QStringLiteral("3");

// Builds a button with an icon and no caption: the tooltip and accessible name carry its meaning,
// and autoDefault off keeps Enter from pressing it.
QPushButton *pictureButton(QWidget *parent, const QString &name, QStyle::StandardPixmap picture, const QString &hint)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setAutoDefault(false);
    return button;
}

} // namespace

frmRoomAvailability::frmRoomAvailability(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRoomAvailability"));
    setWindowTitle(QStringLiteral("Housekeeping"));

    auto *search = new QGroupBox(QStringLiteral("Search Room :"), this);
    optAvailable = new QRadioButton(QStringLiteral("Available"), search);
    optAvailable->setObjectName(QStringLiteral("optAvailable"));
    optClosed = new QRadioButton(QStringLiteral("Occupied"), search);
    optClosed->setObjectName(QStringLiteral("optClosed"));
    txtRoomNumber = new QLineEdit(search);
    txtRoomNumber->setObjectName(QStringLiteral("txtRoomNumber"));
    new ui::NoApostrophe(txtRoomNumber);
    // Enter searches as the Search button does, with the same mode and the trimmed number.
    new ui::EnterKey(txtRoomNumber, [this] { ui::unguarded([this] { ShowRooms(availableRooms, txtRoomNumber->text().trimmed()); }); });
    cmdSearch = pictureButton(search, QStringLiteral("cmdSearch"), QStyle::SP_FileDialogContentsView, QStringLiteral("Search"));
    cmdAll = pictureButton(search, QStringLiteral("cmdAll"), QStyle::SP_FileDialogListView, QStringLiteral("All Rooms"));

    auto *searchRow = new QHBoxLayout(search);
    searchRow->addWidget(optAvailable);
    searchRow->addWidget(optClosed);
    // Sizes are given in twips and turned into pixels for this window.
    searchRow->addSpacing(ui::Twips::toPixelsX(300, this));
    searchRow->addWidget(ui::fieldLabel(QStringLiteral("Room No. :"), txtRoomNumber, search));
    searchRow->addWidget(txtRoomNumber, 1);
    searchRow->addWidget(cmdSearch);
    searchRow->addWidget(cmdAll);

    flgChargedItemGrid = new ui::Grid(this);
    flgChargedItemGrid->setObjectName(QStringLiteral("flgChargedItemGrid"));
    flgChargedItemGrid->setEmptyText(QStringLiteral("No rooms."));
    flgChargedItemGrid->setAccessibleName(QStringLiteral("Room availability"));
    flgChargedItemGrid->setSelectionByRow(true);
    // Headings for columns 0 to 4; column 0 is a narrow margin and the four named columns follow.
    flgChargedItemGrid->setFormatString(QStringLiteral(" | Room Number | Room Description | Station | Status "));
    flgChargedItemGrid->setColWidths({110, 1100, 2700, 1500, 1300});
    // The state of a ward ("Occupied (2 of 6)") takes what room the window has left.
    flgChargedItemGrid->horizontalHeader()->setStretchLastSection(true);

    txtNumRecords = new QLineEdit(this);
    txtNumRecords->setObjectName(QStringLiteral("txtNumRecords"));
    txtNumRecords->setReadOnly(true);
    txtNumRecords->setFocusPolicy(Qt::NoFocus);
    // Read-only and skipped by Tab; only ShowRooms writes the count.
    txtNumRecords->setMaximumWidth(ui::Twips::toPixelsX(1200, this));
    auto *countRow = new QHBoxLayout;
    countRow->addStretch(1);
    countRow->addWidget(ui::fieldLabel(QStringLiteral("No. of Records : "), txtNumRecords, this));
    countRow->addWidget(txtNumRecords);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ui::TitleStrip(QStringLiteral("Room Availability"), this));
    layout->addWidget(search);
    layout->addWidget(flgChargedItemGrid, 1);
    layout->addLayout(countRow);

    // The choices act only when clicked; the buttons leave them as they are.
    connect(optAvailable, &QRadioButton::clicked, this, [this] { ui::unguarded([this] { ShowRooms(availableRooms, {}); }); });
    connect(optClosed, &QRadioButton::clicked, this, [this] { ui::unguarded([this] { ShowRooms(occupiedRooms, {}); }); });
    connect(cmdSearch, &QPushButton::clicked, this,
            [this] { ui::unguarded([this] { ShowRooms(availableRooms, txtRoomNumber->text().trimmed()); }); });
    connect(cmdAll, &QPushButton::clicked, this, [this] { ui::unguarded([this] { ShowRooms(allRooms, {}); }); });

    resize(ui::Twips::toPixels(QSize(8200, 6600), this));
    // The first list shows every room, and neither choice is checked at first.
    ui::unguarded([this] { ShowRooms(allRooms, {}); });
}

void frmRoomAvailability::ShowRooms(const QString &mode, const QString &roomNumber)
{
    db::ResultSet rs = core::RoomLists(startup::program().connection()).availability(mode, roomNumber);
    // The count is the number of rows returned, set before the grid is filled; an empty result
    // gives 0.
    txtNumRecords->setText(QString::number(rs.rowCount()));
    flgChargedItemGrid->bind(rs, 1);
    rs.close();
}

} // namespace hk::rooms
