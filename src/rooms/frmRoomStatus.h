#pragma once

#include <QDialog>

class QPushButton;
class QTabWidget;

namespace hk::ui {
class Grid;
}

namespace hk::rooms {

// The room status board: rooms cleaned, rooms for cleaning, defective rooms and rooms on hold,
// one list to a tab. Edit closes the board and opens the screen that edits the chosen room:
// the cleaning checklist, the closed-room update or the defective-room screen.
//
// Closing the board unloads it (it deletes itself), so it is always made with new; open()
// does that for its callers.
class frmRoomStatus : public QDialog
{
    Q_OBJECT
public:
    // The tabs of SSTab1, in order.
    enum Tab { RoomsCleanedTab, RoomsForCleaningTab, DefectiveRoomsTab, OnHoldRoomsTab };

    // Loads the list of the tab in front (the rooms cleaned).
    explicit frmRoomStatus(QWidget *parent = nullptr);

    // A new board with `tab` in front (turning to it loads its list), shown modal (this returns
    // once the board has closed) or not. Returns the board while it is open, null after a modal
    // one closed.
    static frmRoomStatus *open(QWidget *parent, bool modal, Tab tab = RoomsCleanedTab);

    // Runs the list the user chose on the screen that edits its current row.
    void Edit();
    // Shows the timeline of the room in the current row of the list in front; nothing without
    // a data row.
    void ShowTimeline();

    QTabWidget *SSTab1 = nullptr;
    ui::Grid *flgRoomsCleaned = nullptr;
    ui::Grid *flgRoomsForCleaning = nullptr;
    ui::Grid *flgDefectiveRooms = nullptr;
    ui::Grid *flgRoomsOnHold = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdTimeline = nullptr;
    QPushButton *cmdClose = nullptr;

    // Which list the user last chose: "1" rooms cleaned, "2" rooms for cleaning, "3" defective
    // rooms, "4" rooms on hold; empty until one is chosen.
    QString SelectedList;

    // The row Edit took, as the screen it opens receives it.
    QString CleanedRoomID;
    QString CleanedRoomStation;
    QString UpdatedBy;
    QString DateModified;
    QString ClosedRoomRemarks;

private:
    void LoadLists();
    ui::Grid *listGrid(const QString &list) const;
    void openCleanItems();
    void openCloseRoom();
    void openDefectiveRoom(bool onHold);
};

} // namespace hk::rooms
