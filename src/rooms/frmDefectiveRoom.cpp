/*
 * Gives the shared room record dialog its out-of-service behaviour: the constructor supplies the
 * name, the title and the caption of its one choice, and the two overrides decide what a save
 * writes and which message follows it.
 */
#include "frmDefectiveRoom.h"

#include "core/RoomStates.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace hk::rooms {

frmDefectiveRoom::frmDefectiveRoom(QWidget *parent)
    : RoomRecordDialog(QStringLiteral("frmDefectiveRoom"), QStringLiteral("Edit/ Activate Defective Rooms"),
                       QStringLiteral("Activate Room (Open Room)"), parent)
{
    choiceArea()->addWidget(optActivate);
}

void frmDefectiveRoom::saveRoom(const core::RoomStates &states, const QString &room)
{
    if (!optActivate->isChecked()) {
        states.keepDefective(room);
        return;
    }
    // Read before activating, so the log records the state the room leaves rather than the one
    // just written.
    const QString before = states.storedState(room);
    states.activateDefective(room, txtRemarks->toPlainText());
    states.logChange(room, before);
}

QString frmDefectiveRoom::savedMessage(const QString &room) const
{
    // Without the activation the room stays out of service: it must not be announced as ready.
    if (!optActivate->isChecked())
        return QStringLiteral("Room Number %1 was not activated.").arg(room);
    return QStringLiteral("Room Number %1 is now ready to use!").arg(txtRoomID->text());
}

} // namespace hk::rooms
