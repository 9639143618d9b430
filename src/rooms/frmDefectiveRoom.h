#pragma once

#include "RoomRecordDialog.h"

namespace hk::rooms {

// Shows one room out of order or on hold; "Activate Room (Open Room)" records that it is back
// in service. For an on-hold room the opener sets lblTitle to "Edit/ Activate On-Hold Rooms".
//
// Openers: auto *f = new frmDefectiveRoom(parent); f->setRoom(...); f->exec(). It discards
// itself when it closes.
class frmDefectiveRoom : public RoomRecordDialog
{
    Q_OBJECT
public:
    explicit frmDefectiveRoom(QWidget *parent = nullptr);

protected:
    void saveRoom(const core::RoomStates &states, const QString &room) override;
    QString savedMessage(const QString &room) const override;
};

} // namespace hk::rooms
