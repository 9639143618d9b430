#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace hk::ui {
class Grid;
}

namespace hk::rooms {

// Every event of one room in order, with who did it, and the room's turnaround between a
// patient leaving and the room being cleaned, ready and taken again. Opened modal from the
// room log and the room status board for the room they show.
class frmRoomTimeline : public QDialog
{
    Q_OBJECT
public:
    explicit frmRoomTimeline(const QString &room, QWidget *parent = nullptr);

    // Where the grid shows each part of an event.
    enum Column { ColDate = 1, ColEvent, ColBy, ColDetails, ColTurnaround, ColMinutes };

    QLineEdit *txtRoom = nullptr;
    QLineEdit *txtRoomDesc = nullptr;
    QLineEdit *txtStation = nullptr;
    ui::Grid *grdTimeline = nullptr;
    QLabel *lblSummary = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void LoadRoom();
    void LoadTimeline();
};

} // namespace hk::rooms
