#pragma once

#include "RoomRecordDialog.h"

namespace hk::rooms {

// Edits one room that is closed or waiting for cleaning: "ACTIVATE" puts it back in service as
// cleaned by the named housekeeper; without it the closed-room record takes the new remarks
// and housekeeper.
//
// Openers: auto *f = new frmCloseRoom(parent); f->setRoom(...); then f->exec() (modal) or
// f->show() (without waiting). It discards itself when it closes.
class frmCloseRoom : public RoomRecordDialog
{
    Q_OBJECT
public:
    explicit frmCloseRoom(QWidget *parent = nullptr);

    // For an opener whose list holds no housekeeper or remarks: both boxes start empty, and a
    // save keeps the stored values of the boxes the user leaves empty.
    void setRoomWithoutRecord(const QString &roomID, const QString &station, const QString &dateTagged);

protected:
    void saveRoom(const core::RoomStates &states, const QString &room) override;
    QString savedMessage(const QString &room) const override;

private:
    bool m_recordShown = true;
};

} // namespace hk::rooms
