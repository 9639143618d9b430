/*
 * Shows active rooms and closed rooms together and lets the user close or update them. The station
 * and accommodation tree on the left, or the search row, fills the room list through
 * RoomLists::roomsOfBranch. The mode and code of the last list are kept so that list can be shown
 * again. Double-clicking an unoccupied room opens frmTagRoomClosed modally, and double-clicking a
 * closed room opens frmCloseRoom with that row's values. After either, ShowChangedRooms reloads
 * the closed rooms and the last room list.
 */
#include "frmCloseRooms.h"

#include "frmCloseRoom.h"
#include "frmTagRoomClosed.h"

#include "db/Connection.h"
#include "core/RoomLists.h"
#include "startup/Program.h"
#include "ui/FieldLabel.h"
#include "ui/Grid.h"
#include "ui/GuardedProcedure.h"
#include "ui/KeyRules.h"
#include "ui/LoadToTreeView.h"
#include "ui/MsgBox.h"
#include "ui/TitleStrip.h"
#include "ui/TreeNodes.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hk::rooms {

namespace {

// The room list, from its first column on.
enum RoomColumn { RoomNumber = 1, RoomStatus = 8 };
// The closed-rooms list: the seven columns of its headings, then the housekeeper named for
// the room, which the list does not show.
enum ClosedColumn { ClosedRoom = 1, ClosedStation = 3, ClosedDate = 5, ClosedRemarks = 6, ClosedHousekeeper = 7 };

// The search row finds active rooms by what the drop-down names, each a mode of the room search.
struct SearchKind
{
    QString name;
    // The mode sent to roomsOfBranch for this kind. It is stored as the drop-down item's data and
    // read back by FindRooms.
    QString mode;
};
const SearchKind searchKinds[] = {{QStringLiteral("Lastname"), QStringLiteral("2")},
                                  {QStringLiteral("Hospital #"), QStringLiteral("3")},
                                  {QStringLiteral("Admission #"), QStringLiteral("4")},
                                  {QStringLiteral("Room #"), QStringLiteral("6")}};

// The root node passes this mode with an empty code, and a station node passes it with the
// station's code.
const QString stationsOrAll = QStringLiteral("5");
// The mode passed for an accommodation node, with the accommodation's code.
const QString accomodations = QStringLiteral("1");

// Neither side of the splitter is squeezed narrower than this.
constexpr int paneMinimumTwips = 1500;

} // namespace

frmCloseRooms::frmCloseRooms(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCloseRooms"));
    setWindowTitle(QStringLiteral("Housekeeping"));

    auto *treePane = new QWidget(this);
    lblAllRooms = new QLabel(QStringLiteral("All Rooms"), treePane);
    tvTreeView = new QTreeWidget(treePane);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView->setAccessibleName(QStringLiteral("Stations"));
    tvTreeView->setHeaderHidden(true);
    auto *treeLayout = new QVBoxLayout(treePane);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(lblAllRooms);
    treeLayout->addWidget(tvTreeView, 1);

    auto *listPane = new QWidget(this);
    cboSearch = new QComboBox(listPane);
    cboSearch->setObjectName(QStringLiteral("cboSearch"));
    for (const SearchKind &kind : searchKinds)
        cboSearch->addItem(kind.name, kind.mode);
    // Rooms are closed by number; the other kinds find where a patient lies.
    cboSearch->setCurrentText(QStringLiteral("Room #"));
    txtSearch = new QLineEdit(listPane);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setAccessibleName(QStringLiteral("Search"));
    // Enter searches as Find does, even while Find is disabled; FindRooms itself ignores blank
    // text.
    new ui::EnterKey(txtSearch, [this] { ui::unguarded([this] { FindRooms(); }); });
    cmdFind = new QPushButton(QStringLiteral("Find"), listPane);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    // Starts disabled. The textChanged handler enables it only while the search text holds
    // something other than spaces.
    cmdFind->setEnabled(false);
    cmdFind->setAutoDefault(false);
    GridListing = new ui::Grid(listPane);
    GridListing->setObjectName(QStringLiteral("GridListing"));
    GridListing->setAccessibleName(QStringLiteral("Rooms found"));
    GridListing->setSelectionByRow(true);
    GridListing->setEmptyText(QStringLiteral("No rooms. Choose a station on the left or search for a room."));
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(ui::fieldLabel(QStringLiteral("Search Rooms :"), cboSearch, listPane));
    searchRow->addWidget(cboSearch);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmdFind);
    auto *listLayout = new QVBoxLayout(listPane);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addLayout(searchRow);
    listLayout->addWidget(GridListing, 1);

    // The bar shows while the splitter is dragged; the panes follow when it is let go.
    imgSplitter = new QSplitter(Qt::Horizontal, this);
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    imgSplitter->setOpaqueResize(false);
    // With collapsing off, the splitter keeps to the minimum widths set below.
    imgSplitter->setChildrenCollapsible(false);
    imgSplitter->addWidget(treePane);
    imgSplitter->addWidget(listPane);
    treePane->setMinimumWidth(ui::Twips::toPixelsX(paneMinimumTwips, this));
    listPane->setMinimumWidth(ui::Twips::toPixelsX(paneMinimumTwips, this));
    // Extra width from resizing goes to the list pane only.
    imgSplitter->setStretchFactor(1, 1);
    // Starting widths of 3000 and 11000 twips, converted to pixels for this screen.
    imgSplitter->setSizes({ui::Twips::toPixelsX(3000, this), ui::Twips::toPixelsX(11000, this)});

    auto *activeRooms = new QGroupBox(QStringLiteral("ALL ACTIVE ROOMS: "), this);
    (new QVBoxLayout(activeRooms))->addWidget(imgSplitter);

    auto *closedRooms = new QGroupBox(QStringLiteral("Rooms Closed"), this);
    GridRooms = new ui::Grid(closedRooms);
    GridRooms->setObjectName(QStringLiteral("GridRooms"));
    GridRooms->setAccessibleName(QStringLiteral("Rooms"));
    GridRooms->setSelectionByRow(true);
    GridRooms->setEmptyText(QStringLiteral("No rooms are closed."));
    (new QVBoxLayout(closedRooms))->addWidget(GridRooms);

    cmdRefresh = new QPushButton(QStringLiteral("&Refresh"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton *button : {cmdRefresh, cmdClose})
        button->setAutoDefault(false);
    auto *commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(cmdRefresh);
    commands->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ui::TitleStrip(QStringLiteral("Close Room"), this));
    layout->addWidget(activeRooms, 3);
    layout->addWidget(closedRooms, 2);
    layout->addLayout(commands);

    connect(tvTreeView, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *node) { ui::unguarded([this, node] { TreeNodeClicked(node); }); });
    connect(txtSearch, &QLineEdit::textChanged, this,
            [this](const QString &text) { cmdFind->setEnabled(!text.trimmed().isEmpty()); });
    connect(cmdFind, &QPushButton::clicked, this, [this] { ui::unguarded([this] { FindRooms(); }); });
    connect(GridListing, &ui::Grid::cellDoubleClicked, this, [this](int row) { ui::unguarded([this, row] { TagRoom(row); }); });
    connect(GridRooms, &ui::Grid::cellDoubleClicked, this,
            [this](int row) { ui::unguarded([this, row] { EditClosedRoom(row); }); });
    connect(cmdRefresh, &QPushButton::clicked, this,
            [this] { ui::unguarded([this] { ShowClosedRooms(ClosedWidths::Screen); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);

    // Wide enough for both panes' minimums, 2 × 1500 twips, so the splitter can always honour
    // them.
    setMinimumWidth(ui::Twips::toPixelsX(2 * paneMinimumTwips, this));
    resize(ui::Twips::toPixels(QSize(14500, 9600), this));

    // Both grids get their headings before any query, so a failed load still shows headed, empty
    // grids. The tree is built last.
    FormatRoomList();
    FormatClosedRooms(ClosedWidths::Screen);
    ui::unguarded([this] { ShowClosedRooms(ClosedWidths::Screen); });
    BuildTree();
}

void frmCloseRooms::BuildTree()
{
    // TreeNodeClicked tells nodes apart by the first letter of their key: "A" here for the root,
    // and the "B" and "C" passed below for the branches.
    ui::TreeNodes *nodes = ui::TreeNodes::of(tvTreeView);
    QTreeWidgetItem *root = nodes->add({}, QStringLiteral("A"), QStringLiteral("All Rooms"),
                                       {QStringLiteral("CloseFolder"), {}, QStringLiteral("OpenFolder")});
    root->setExpanded(true);
    const ui::BranchLook look{QStringLiteral("ItemDescription"), QStringLiteral("Door")};
    db::Connection &connection = startup::program().connection();
    // A branch that fails to load is reported and left as far as it got; the next one still loads.
    ui::unguarded([&] {
        ui::LoadToTreeView(tvTreeView, connection,
                           core::RoomLists::stationBranch(),
                           QStringLiteral("B"), QStringLiteral("Station"), QStringLiteral("A"), look);
    });
    ui::unguarded([&] {
        ui::LoadToTreeView(tvTreeView, connection,
                           core::RoomLists::accomodationBranch(),
                           QStringLiteral("C"), QStringLiteral("Accomodation"), QStringLiteral("A"), look);
    });
}

void frmCloseRooms::TreeNodeClicked(QTreeWidgetItem *node)
{
    const QString key = ui::TreeNodes::key(node);
    // The code is the key after its first letter, trimmed, so "BICU" gives "ICU". A key with any
    // other first letter leaves the list as it is.
    const QString code = key.mid(1).trimmed();
    if (key.startsWith(QLatin1Char('A')))
        ShowRooms(stationsOrAll, {});
    else if (key.startsWith(QLatin1Char('B')))
        ShowRooms(stationsOrAll, code);
    else if (key.startsWith(QLatin1Char('C')))
        ShowRooms(accomodations, code);
}

void frmCloseRooms::FindRooms()
{
    const QString text = txtSearch->text().trimmed();
    if (text.isEmpty())
        return;
    // currentData is the mode stored with the chosen search kind.
    ShowRooms(cboSearch->currentData().toString(), text);
}

void frmCloseRooms::ShowRooms(const QString &mode, const QString &code)
{
    db::ResultSet rs = core::RoomLists(startup::program().connection()).roomsOfBranch(mode, code);
    // Kept only after the query has returned, so ShowChangedRooms repeats the last list that
    // actually loaded.
    m_roomsMode = mode;
    m_roomsCode = code;
    // An empty branch shows an empty list: rooms of another branch would pass for its own.
    FormatRoomList();
    GridListing->bind(rs, 1);
    rs.close();
}

void frmCloseRooms::ShowClosedRooms(ClosedWidths widths)
{
    db::ResultSet rs = core::RoomLists(startup::program().connection()).closedRooms();
    // No row means no room is closed now, and the list says so.
    FormatClosedRooms(widths);
    GridRooms->bind(rs, 1);
    // Columns from ClosedHousekeeper on get width 0. The housekeeper stays in the row for
    // EditClosedRoom but is not shown.
    for (int col = ClosedHousekeeper; col < GridRooms->cols(); ++col)
        GridRooms->setColWidth(col, 0);
    rs.close();
}

void frmCloseRooms::FormatRoomList()
{
    GridListing->clear();
    GridListing->setRows(1);
    GridListing->setFormatString(QStringLiteral(" | Room No. | Room Description | Station | Accomodation | Total Beds | "
                                                "Additional Beds | Beds Left | Status | Discharge Date | Remarks "));
    // Column 0 has an empty heading and a width of 10, so it barely shows.
    GridListing->setColWidths({10, 1200, 3000, 3000, 3000, 500, 500, 500, 1000, 2300, 1200});
}

void frmCloseRooms::FormatClosedRooms(ClosedWidths widths)
{
    GridRooms->clear();
    GridRooms->setRows(1);
    GridRooms->setFormatString(
        QStringLiteral(" | Room No. | Room Description | Station | Updated by (UserName) | Date Updated | Remarks"));
    // Screen widths suit this dialog. TagRoom asks for the other set after the tagging screen
    // returns.
    if (widths == ClosedWidths::Screen)
        GridRooms->setColWidths({10, 1200, 3000, 3000, 3000, 2200, 1500});
    else
        GridRooms->setColWidths({100, 1300, 1800, 1600, 2200, 2200, 1500});
}

void frmCloseRooms::TagRoom(int row)
{
    // Row 0 is the headings; a double-click there does nothing.
    if (row < 1)
        return;
    // Set before the occupancy check, so RoomID holds the room even when closing it is refused.
    RoomID = GridListing->textMatrix(row, RoomNumber);
    // The room list tells an occupied room by its status column.
    if (GridListing->textMatrix(row, RoomStatus) == QLatin1String("Occupied")) {
        ui::MsgBox(QStringLiteral("You cannot close a room which is occupied."), ui::MsgIcon::Information,
                   QStringLiteral("Messgae"));
        return;
    }
    {
        // The tagging screen lives on the stack and is destroyed when this block ends, before the
        // lists reload.
        frmTagRoomClosed tagging(this);
        tagging.txtRoomNo->setText(RoomID);
        tagging.exec();
    }
    ShowChangedRooms(ClosedWidths::AfterTagging);
}

void frmCloseRooms::EditClosedRoom(int row)
{
    if (row < 1)
        return;
    // The housekeeper is the one named for the closed room, so that saving the update without
    // a change keeps it.
    auto *update = new frmCloseRoom(this);
    update->setRoom(GridRooms->textMatrix(row, ClosedRoom), GridRooms->textMatrix(row, ClosedStation),
                    GridRooms->textMatrix(row, ClosedHousekeeper), GridRooms->textMatrix(row, ClosedDate),
                    GridRooms->textMatrix(row, ClosedRemarks));
    update->exec();
    ShowChangedRooms(ClosedWidths::Screen);
}

void frmCloseRooms::ShowChangedRooms(ClosedWidths widths)
{
    ShowClosedRooms(widths);
    // A room tagged is no longer active; a room activated is active again.
    if (!m_roomsMode.isEmpty())
        ShowRooms(m_roomsMode, m_roomsCode);
}

} // namespace hk::rooms
