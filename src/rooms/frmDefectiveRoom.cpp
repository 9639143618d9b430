#include "frmDefectiveRoom.h"

#include "RoomState.h"

#include "db/Connection.h"
#include "startup/Program.h"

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

void frmDefectiveRoom::saveRoom(const QString &room)
{
    db::Connection &connection = startup::program().connection();
    const QString user = startup::program().UserEmployeeCode;
    QString before;
    if (optActivate->isChecked()) {
        before = CheckOriginalRoomStatus(room);
        connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_SaveDefectiveRoom {},{},{},{}"),
                                   {QStringLiteral("3"), room, txtRemarks->toPlainText(), user}));
    }
    // The room state: "2" with the activation, "0" without.
    const QString state = optActivate->isChecked() ? QStringLiteral("2") : QStringLiteral("0");
    connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_UpdateRoom {},{},{}"), {room, state, user}));
    if (optActivate->isChecked())
        LogStatusChange(room, before);
}

QString frmDefectiveRoom::savedMessage(const QString &room) const
{
    // Without the activation the room stays out of service: it must not be announced as ready.
    if (!optActivate->isChecked())
        return QStringLiteral("Room Number %1 was not activated.").arg(room);
    return QStringLiteral("Room Number %1 is now ready to use!").arg(txtRoomID->text());
}

} // namespace hk::rooms
