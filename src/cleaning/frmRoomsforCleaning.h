#pragma once

#include <QDialog>

#include <functional>

namespace hk::ui {
class Grid;
}

namespace hk::cleaning {

// The rooms that a discharge or transfer left waiting for the cleaning crew. A double click on
// a room closes the list and opens the cleaning update for it.
class frmRoomsforCleaning : public QDialog
{
    Q_OBJECT
public:
    explicit frmRoomsforCleaning(QWidget *parent = nullptr);

    // Shows the list modal on `owner`, then the cleaning update of the room double-clicked;
    // `afterCleanedSave` recounts the frame's notices after a cleaned save.
    static void open(QWidget *owner, const std::function<void()> &afterCleanedSave);

    // The "Room #" of the row double-clicked.
    QString RoomtoClean;

    ui::Grid *flgRoomsGrid = nullptr;

private:
    void InitRoomsGrid();
    void LoadRooms();
    void ChooseRoom(int row);
};

} // namespace hk::cleaning
