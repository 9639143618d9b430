#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace hk::ui {
class Grid;
}

namespace hk::rooms {

// The room picker of the room log: every room, or the room of one number; a double click
// chooses a room and closes the picker.
class frmRoomList : public QDialog
{
    Q_OBJECT
public:
    struct Room
    {
        QString RoomID;
        QString RoomDescription;
        QString Station;
        QString Accomodation;
    };

    explicit frmRoomList(QWidget *parent = nullptr);

    // The room chosen by a double click; valid once the picker was accepted.
    const Room &chosenRoom() const { return m_chosen; }

    QLineEdit *txtRoomNumber = nullptr;
    QPushButton *cmdSearch = nullptr;
    ui::Grid *flgChargedItemGrid = nullptr;

private:
    void ShowRooms(const QString &mode, const QString &roomNumber);
    void ChooseRoom(int row);

    Room m_chosen;
};

} // namespace hk::rooms
