#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace hk::ui {
class Grid;
}

namespace hk::rooms {

// Closing rooms: a tree of stations and accommodations beside the active rooms of the chosen
// branch, and below them the rooms closed. A double click on an active room opens the room
// tagging screen; on a closed room, the closed-room update. The frame shows it modal.
class frmCloseRooms : public QDialog
{
    Q_OBJECT
public:
    explicit frmCloseRooms(QWidget *parent = nullptr);

    // The room number of the row last double-clicked in the room list.
    QString RoomID;

    QLabel *lblAllRooms = nullptr;
    QTreeWidget *tvTreeView = nullptr;
    QSplitter *imgSplitter = nullptr;
    QComboBox *cboSearch = nullptr;
    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdFind = nullptr;
    ui::Grid *GridListing = nullptr;
    ui::Grid *GridRooms = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QPushButton *cmdClose = nullptr;

    // The column widths the closed-rooms list gets: as this screen sets them, or as they are
    // set again when the tagging screen closes.
    enum class ClosedWidths { Screen, AfterTagging };

private:
    void BuildTree();
    void TreeNodeClicked(QTreeWidgetItem *node);
    void FindRooms();
    void ShowRooms(const QString &mode, const QString &code);
    void ShowClosedRooms(ClosedWidths widths);
    void FormatRoomList();
    void FormatClosedRooms(ClosedWidths widths);
    void TagRoom(int row);
    void EditClosedRoom(int row);
    // The two lists afresh after a room changed on another screen.
    void ShowChangedRooms(ClosedWidths widths);

    // The last rooms shown in the room list, to show them afresh after a room was tagged.
    QString m_roomsMode;
    QString m_roomsCode;
};

} // namespace hk::rooms
