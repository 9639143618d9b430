/*
 * Builds the closed-room update screen on RoomRecordDialog by adding the ACTIVATE choice in its
 * own frame and supplying the save statements and the confirmation text. saveRoom reads the stored
 * state first. It then either activates the room or keeps it closed with the remarks and
 * housekeeper, and logs the change against that earlier state.
 */
#include "frmCloseRoom.h"

#include "core/RoomStates.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace hk::rooms {

frmCloseRoom::frmCloseRoom(QWidget *parent)
    : RoomRecordDialog(QStringLiteral("frmCloseRoom"), QStringLiteral("Update Room Status"), QStringLiteral("ACTIVATE"),
                       parent)
{
    auto *frame = new QGroupBox(QStringLiteral("Close Room Status"), this);
    // optActivate is created by the base class; it is moved into the frame before the frame joins
    // the base's choice area.
    optActivate->setParent(frame);
    (new QVBoxLayout(frame))->addWidget(optActivate);
    choiceArea()->addWidget(frame);
}

void frmCloseRoom::setRoomWithoutRecord(const QString &roomID, const QString &station, const QString &dateTagged)
{
    setRoom(roomID, station, QString(), dateTagged, QString());
    // Cleared after setRoom, so only rooms opened this way fall back to the stored record.
    m_recordShown = false;
}

void frmCloseRoom::saveRoom(const core::RoomStates &states, const QString &room)
{
    // Remarks and housekeeper go as they stand in their boxes; boxes the opener could not fill
    // and the user left empty keep the stored values.
    QString remarks = txtRemarks->toPlainText();
    QString housekeeper = txtHousekeeper->text();
    if (!m_recordShown && (remarks.isEmpty() || housekeeper.isEmpty())) {
        // Read only when a box is empty, and only for what that box lacks.
        const core::RoomStates::ClosingRecord stored = states.closingRecord(room);
        if (remarks.isEmpty())
            remarks = stored.remarks;
        if (housekeeper.isEmpty())
            housekeeper = stored.housekeeper;
    }
    // Read before the write, so logChange can compare the code stored before with the one stored
    // after.
    const QString before = states.storedState(room);
    if (optActivate->isChecked())
        states.activateClosed(room, remarks, housekeeper);
    else
        states.keepClosed(room, remarks, housekeeper);
    states.logChange(room, before);
}

QString frmCloseRoom::savedMessage(const QString &room) const
{
    return QStringLiteral("Room Number %1 is updated").arg(room);
}

} // namespace hk::rooms
