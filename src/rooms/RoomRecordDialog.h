#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace hk::core {
class RoomStates;
}

namespace hk::ui {
class TitleStrip;
}

namespace hk::rooms {

// The screens that edit one room record handed over by the room screen that opens them: the
// closed-room update and the defective-room screen. The opener fills the fields with setRoom;
// Save checks the room, asks for the sign-off and writes; the screen then closes and discards
// itself, so it is always made with new (shown modal with exec(), or without waiting).
class RoomRecordDialog : public QDialog
{
    Q_OBJECT
public:
    void setRoom(const QString &roomID, const QString &station, const QString &housekeeper,
                 const QString &dateTagged, const QString &remarks);

    ui::TitleStrip *lblTitle = nullptr;
    QLineEdit *txtRoomID = nullptr;
    QLineEdit *txtStation = nullptr;
    QLineEdit *txtHousekeeper = nullptr;
    QLineEdit *txtDateTagged = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;
    QRadioButton *optActivate = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    RoomRecordDialog(const QString &name, const QString &title, const QString &activateCaption, QWidget *parent);

    // Where the screen places the activation choice.
    QVBoxLayout *choiceArea() const { return m_choiceArea; }

    // The statements of a signed-off save for the room (its number trimmed), and the message
    // that confirms them. Save runs them in one transaction, so they stand or fall together.
    virtual void saveRoom(const core::RoomStates &states, const QString &room) = 0;
    virtual QString savedMessage(const QString &room) const = 0;

private:
    void Save();

    QVBoxLayout *m_choiceArea = nullptr;
    // The room's state when the screen was given it.
    QString m_shownState;
};

} // namespace hk::rooms
