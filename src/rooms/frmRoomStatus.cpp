#include "frmRoomStatus.h"

#include "frmCleanItems.h"
#include "frmCloseRoom.h"
#include "frmDefectiveRoom.h"
#include "frmRoomTimeline.h"

#include "db/Connection.h"
#include "core/RoomBoard.h"
#include "startup/Program.h"
#include "startup/UserRights.h"
#include "ui/Grid.h"
#include "ui/GuardedProcedure.h"
#include "ui/TitleStrip.h"
#include "ui/Twips.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace hk::rooms {

namespace {

// The lists fill their grids from column 0, the grey one, with the room number, as Edit reads
// them: each heading stands over the value of its position. The defective and on-hold lists
// give their remarks fifth (where Edit reads them), before the day the period ends.
const QString roomsCleanedHeadings = QStringLiteral(" Room # | Room Description | Station | Updated By | Date Updated | Remarks ");
const QString roomsForCleaningHeadings = QStringLiteral(" Room # | IDnum | Room Description | Station | Patient Status | "
                                                        "Discharge/Transfer Date | Old Room # | Remarks | Cleaned By            ");
const QString defectiveRoomsHeadings = QStringLiteral(" Room # | Room Description | Station | Updated By | Date Updated | Remarks | "
                                                      "On Hold Until | Close Date Start | Close Date End     ");
const QString onHoldRoomsHeadings = QStringLiteral(" Room # | Room Description | Station | Updated By | Date Updated | Remarks | "
                                                   "On Hold Until | Hold Date Start | Hold Date End     ");
const QList<int> listWidths{1000, 3000, 1000, 3000, 3000, 2500, 2500, 2500, 2500, 2500};

// The date a room was tagged, as the closed-room update shows it: "12 / 05 / 2026". A text
// that reads as no date is kept as it is.
QString taggedDate(const QString &text)
{
    const QString t = text.trimmed();
    for (const char *pattern : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm", "yyyy-MM-dd",
                                "M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(pattern));
        if (dt.isValid())
            return dt.toString(QStringLiteral("MM / dd / yyyy"));
    }
    const QDateTime iso = QDateTime::fromString(t, Qt::ISODateWithMs);
    return iso.isValid() ? iso.toString(QStringLiteral("MM / dd / yyyy")) : text;
}

// The value at a position of the grid's current row; empty when the grid has no rows.
QString rowValue(const ui::Grid *grid, int position)
{
    const int row = grid->row();
    if (row < 1 || position >= grid->cols())
        return {};
    return grid->textMatrix(row, position);
}

ui::Grid *listGridOn(QTabWidget *tabs, const QString &caption, const QString &name)
{
    auto *grid = new ui::Grid(tabs);
    grid->setObjectName(name);
    grid->setAccessibleName(caption);
    grid->setSelectionByRow(true);
    // Edit and Timeline act on the row the user picked, never on one the list chose itself.
    grid->setPickedRowOnly(true);
    grid->setEmptyText(QStringLiteral("No rooms."));
    // Empty until its list is read.
    grid->setRows(1);
    tabs->addTab(grid, caption);
    return grid;
}

} // namespace

frmRoomStatus::frmRoomStatus(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRoomStatus"));
    setWindowTitle(QStringLiteral("Housekeeping"));
    setAttribute(Qt::WA_DeleteOnClose);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    flgRoomsCleaned = listGridOn(SSTab1, QStringLiteral("Rooms Cleaned"), QStringLiteral("flgRoomsCleaned"));
    flgRoomsForCleaning = listGridOn(SSTab1, QStringLiteral("Rooms For Cleaning"), QStringLiteral("flgRoomsForCleaning"));
    flgDefectiveRooms = listGridOn(SSTab1, QStringLiteral("Defective Rooms"), QStringLiteral("flgDefectiveRooms"));
    flgRoomsOnHold = listGridOn(SSTab1, QStringLiteral("On Hold Rooms"), QStringLiteral("flgRoomsOnHold"));

    // "&Edit" of the hint shows as the command's caption does, its key underlined; the hint
    // itself takes no key.
    auto *hint = new QLabel(QStringLiteral("Click on the Underlined titles to view the items. To Edit the items double click on "
                                           "the grid. Or select an item and click on <u>E</u>dit."),
                            this);
    hint->setTextFormat(Qt::RichText);
    hint->setWordWrap(true);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), this);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    cmdTimeline = new QPushButton(QStringLiteral("&Timeline"), this);
    cmdTimeline->setObjectName(QStringLiteral("cmdTimeline"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(hint, 1);
    bottom->addWidget(cmdEdit);
    bottom->addWidget(cmdTimeline);
    bottom->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ui::TitleStrip(QStringLiteral("Room Status"), this));
    layout->addWidget(SSTab1, 1);
    layout->addLayout(bottom);

    const std::pair<ui::Grid *, QString> lists[]{
        {flgRoomsCleaned, QStringLiteral("1")},
        {flgRoomsForCleaning, QStringLiteral("2")},
        {flgDefectiveRooms, QStringLiteral("3")},
        {flgRoomsOnHold, QStringLiteral("4")},
    };
    for (const auto &[grid, list] : lists) {
        // A click on any list chooses it, the rooms for cleaning too, so that Edit always acts
        // on the row the user picked last.
        connect(grid, &ui::Grid::cellClicked, this, [this, list = list] { SelectedList = list; });
        connect(grid, &ui::Grid::cellDoubleClicked, this, [this, list = list] {
            SelectedList = list;
            ui::unguarded([this] { Edit(); });
        });
    }
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { ui::unguarded([this] { LoadLists(); }); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { ui::unguarded([this] { Edit(); }); });
    connect(cmdTimeline, &QPushButton::clicked, this, [this] { ui::unguarded([this] { ShowTimeline(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);

    resize(ui::Twips::toPixels(QSize(14400, 6600), this));
    ui::unguarded([this] { LoadLists(); });
}

frmRoomStatus *frmRoomStatus::open(QWidget *parent, bool modal, Tab tab)
{
    auto *board = new frmRoomStatus(parent);
    board->SSTab1->setCurrentIndex(tab);
    if (!modal) {
        board->show();
        return board;
    }
    const QPointer<frmRoomStatus> stillOpen = board;
    board->exec();
    return stillOpen;
}

void frmRoomStatus::LoadLists()
{
    flgRoomsCleaned->setFormatString(roomsCleanedHeadings);
    flgRoomsCleaned->setColWidths(listWidths);
    flgRoomsForCleaning->setFormatString(roomsForCleaningHeadings);
    flgRoomsForCleaning->setColWidths(listWidths);
    flgDefectiveRooms->setFormatString(defectiveRoomsHeadings);
    flgDefectiveRooms->setColWidths(listWidths);
    flgRoomsOnHold->setFormatString(onHoldRoomsHeadings);
    flgRoomsOnHold->setColWidths(listWidths);

    const QString caption = SSTab1->tabText(SSTab1->currentIndex());
    ui::Grid *grid = flgRoomsOnHold;
    core::RoomBoard::List list = core::RoomBoard::List::OnHoldRooms;
    if (caption == QLatin1String("Rooms Cleaned")) {
        grid = flgRoomsCleaned;
        list = core::RoomBoard::List::RoomsCleaned;
    } else if (caption == QLatin1String("Rooms For Cleaning")) {
        grid = flgRoomsForCleaning;
        list = core::RoomBoard::List::RoomsForCleaning;
    } else if (caption == QLatin1String("Defective Rooms")) {
        grid = flgDefectiveRooms;
        list = core::RoomBoard::List::DefectiveRooms;
    }
    db::ResultSet rs = core::RoomBoard(startup::program().connection()).list(list);
    // The grid shows its first rows and room numbers, no row picked.
    grid->bind(rs, 0);
    rs.close();
}

ui::Grid *frmRoomStatus::listGrid(const QString &list) const
{
    if (list == QLatin1String("1"))
        return flgRoomsCleaned;
    if (list == QLatin1String("2"))
        return flgRoomsForCleaning;
    if (list == QLatin1String("3"))
        return flgDefectiveRooms;
    if (list == QLatin1String("4"))
        return flgRoomsOnHold;
    return nullptr;
}

void frmRoomStatus::Edit()
{
    // Before any list was chosen, Edit does nothing; nor for a row picked on a tab now out of sight.
    const ui::Grid *grid = listGrid(SelectedList);
    if (!grid || grid != SSTab1->currentWidget()) {
        ui::Grid::askForARow(this);
        return;
    }

    // The rooms-cleaned list reads no remarks: the remarks of an earlier Edit stay.
    const bool cleaned = SelectedList == QLatin1String("1");
    CleanedRoomID.clear();
    CleanedRoomStation.clear();
    UpdatedBy.clear();
    DateModified.clear();
    if (!cleaned)
        ClosedRoomRemarks.clear();
    if (grid->rowToActOn() < 1)
        return;
    CleanedRoomID = rowValue(grid, 0);
    if (CleanedRoomID.isEmpty())
        return;

    // Each list's editor is the action of a right of its own, refused here as on the frame's menu.
    const QString right = cleaned ? QStringLiteral("CheckList")
                          : SelectedList == QLatin1String("2") ? QStringLiteral("CR")
                                                               : QStringLiteral("Engineering");
    if (!startup::RequireRight(right))
        return;

    if (cleaned) {
        CleanedRoomStation = rowValue(grid, 2);
        UpdatedBy = rowValue(grid, 3);
        DateModified = rowValue(grid, 4);
        openCleanItems();
    } else if (SelectedList == QLatin1String("2")) {
        CleanedRoomStation = rowValue(grid, 3);
        DateModified = taggedDate(rowValue(grid, 5));
        openCloseRoom();
    } else {
        CleanedRoomStation = rowValue(grid, 2);
        UpdatedBy = rowValue(grid, 3);
        DateModified = rowValue(grid, 4);
        ClosedRoomRemarks = rowValue(grid, 5);
        openDefectiveRoom(SelectedList == QLatin1String("4"));
    }
}

void frmRoomStatus::openCleanItems()
{
    QWidget *owner = parentWidget();
    close();
    auto *screen = new frmCleanItems(CleanedRoomID, CleanedRoomStation, UpdatedBy, DateModified, owner);
    screen->show();
}

void frmRoomStatus::openCloseRoom()
{
    QWidget *owner = parentWidget();
    close();
    auto *screen = new frmCloseRoom(owner);
    screen->setRoomWithoutRecord(CleanedRoomID, CleanedRoomStation, DateModified);
    screen->show();
}

void frmRoomStatus::openDefectiveRoom(bool onHold)
{
    auto *screen = new frmDefectiveRoom(parentWidget());
    screen->setRoom(CleanedRoomID, CleanedRoomStation, UpdatedBy, DateModified, ClosedRoomRemarks);
    if (onHold)
        screen->lblTitle->setText(QStringLiteral("Edit/ Activate On-Hold Rooms"));
    // Out of sight while the modal screen is up, unloaded once it has closed.
    hide();
    const auto unload = qScopeGuard([this] { close(); });
    screen->exec();
}

void frmRoomStatus::ShowTimeline()
{
    const auto *grid = qobject_cast<const ui::Grid *>(SSTab1->currentWidget());
    if (!grid || grid->rowToActOn() < 1)
        return;
    const QString room = rowValue(grid, 0).trimmed();
    if (room.isEmpty())
        return;
    frmRoomTimeline timeline(room, this);
    timeline.exec();
}

} // namespace hk::rooms
