#include "frmCloseRoom.h"

#include "db/Connection.h"
#include "startup/Program.h"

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
    optActivate->setParent(frame);
    (new QVBoxLayout(frame))->addWidget(optActivate);
    choiceArea()->addWidget(frame);
}

void frmCloseRoom::saveRoom(const QString &room)
{
    db::Connection &connection = startup::program().connection();
    const QString user = startup::program().UserEmployeeCode;
    // Remarks and housekeeper go as they stand in their boxes.
    const QString remarks = txtRemarks->toPlainText();
    const QString housekeeper = txtHousekeeper->text();
    if (optActivate->isChecked()) {
        connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_SaveRoomClosed {},{},{},{}"),
                                   {QStringLiteral("2"), room, remarks, user}));
        connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_UpdateRoom {},{},{}"),
                                   {room, QStringLiteral("1"), user}));
        connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_SaveRoomCleaned {},{}, {},'' "),
                                   {QStringLiteral("1"), room, housekeeper}));
    } else {
        connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_SaveRoomClosed {},{},{},{}"),
                                   {QStringLiteral("3"), room, remarks, housekeeper}));
        connection.execute(
            db::Sql(QStringLiteral("Update Housekeeping..tbHousekeeping set Updateby = {} where roomid = {}"), {user, room}));
    }
}

QString frmCloseRoom::savedMessage(const QString &room) const
{
    return QStringLiteral("Room Number %1 is updated").arg(room);
}

} // namespace hk::rooms
