#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace hk::ui {
class DateField;
class Grid;
}

namespace hk::rooms {

// The history of one room between two dates. A room number the hospital does not know opens
// the room picker. The frame shows it modal.
class frmRoomLog : public QDialog
{
    Q_OBJECT
public:
    explicit frmRoomLog(QWidget *parent = nullptr);

    QLineEdit *txtRoom = nullptr;
    QLineEdit *txtRoomDesc = nullptr;
    QLineEdit *txtStation = nullptr;
    QLineEdit *txtAccomodation = nullptr;
    ui::DateField *StartDate = nullptr;
    ui::DateField *EndDate = nullptr;
    QPushButton *cmdView = nullptr;
    // The timeline of the room, over all its days; enabled with View.
    QPushButton *cmdTimeline = nullptr;
    ui::Grid *MSHFlexGrid1 = nullptr;

private:
    // Confirms the typed room number, or opens the picker when the hospital has no such room.
    void LookUpRoom();
    void PickRoom();
    void ViewHistory();
    void setHistoryWidths();
    void ShowTimeline();
    void clearRoomDetails();
};

} // namespace hk::rooms
