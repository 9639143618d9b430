#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace hk::rooms {

// Tags one room as closed or defective, with remarks, after the user signs off. It stays open
// after a save, ready for the next room. The close-rooms screen opens it modal with the room
// number filled in.
class frmTagRoomClosed : public QDialog
{
    Q_OBJECT
public:
    explicit frmTagRoomClosed(QWidget *parent = nullptr);

    QLineEdit *txtRoomNo = nullptr;
    QRadioButton *optClosed = nullptr;
    QRadioButton *optDefective = nullptr;
    QPlainTextEdit *txtRemarks2 = nullptr;
    QPushButton *cmdSave2 = nullptr;
    QPushButton *cmdClose2 = nullptr;

private:
    // Enter in the room number: tells whether the room master knows the room.
    void CheckRoom();
    void SaveTag();
};

} // namespace hk::rooms
