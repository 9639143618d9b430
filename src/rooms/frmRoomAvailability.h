#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace hk::ui {
class Grid;
}

namespace hk::rooms {

// Room availability: all rooms, the available ones, the occupied ones, or the rooms of one
// number, with a count of the rows. Read only; the frame shows it modal.
class frmRoomAvailability : public QDialog
{
    Q_OBJECT
public:
    explicit frmRoomAvailability(QWidget *parent = nullptr);

    QRadioButton *optAvailable = nullptr;
    QRadioButton *optClosed = nullptr;
    QLineEdit *txtRoomNumber = nullptr;
    QPushButton *cmdSearch = nullptr;
    QPushButton *cmdAll = nullptr;
    ui::Grid *flgChargedItemGrid = nullptr;
    QLineEdit *txtNumRecords = nullptr;

private:
    // Runs the availability procedure in `mode` for `roomNumber` and shows its rows and count.
    void ShowRooms(const QString &mode, const QString &roomNumber);
};

} // namespace hk::rooms
