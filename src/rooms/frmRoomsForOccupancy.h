#pragma once

#include <QDialog>

class QLineEdit;

namespace hk::ui {
class Grid;
}

namespace hk::rooms {

// The rooms ready for a new patient, with their count. Read only; the frame shows it modal.
class frmRoomsForOccupancy : public QDialog
{
    Q_OBJECT
public:
    explicit frmRoomsForOccupancy(QWidget *parent = nullptr);

    ui::Grid *flgGrid = nullptr;
    QLineEdit *txtNorec = nullptr;

private:
    void ShowRooms();
};

} // namespace hk::rooms
