#include "frmCloseRoom.h"

#include "RoomState.h"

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

void frmCloseRoom::setRoomWithoutRecord(const QString &roomID, const QString &station, const QString &dateTagged)
{
    setRoom(roomID, station, QString(), dateTagged, QString());
    m_recordShown = false;
}

void frmCloseRoom::saveRoom(const QString &room)
{
    db::Connection &connection = startup::program().connection();
    const QString user = startup::program().UserEmployeeCode;
    // Remarks and housekeeper go as they stand in their boxes; boxes the opener could not fill
    // and the user left empty keep the stored values.
    QString remarks = txtRemarks->toPlainText();
    QString housekeeper = txtHousekeeper->text();
    if (!m_recordShown && (remarks.isEmpty() || housekeeper.isEmpty())) {
        const db::ResultSet stored = connection.open(
            db::Sql(QStringLiteral("select Housekeeper, Remarks from Housekeeping..tbHousekeeping where RoomID = {}"), {room}),
            db::OpenMode::Read);
        if (!stored.isEmpty()) {
            if (remarks.isEmpty())
                remarks = stored.text(QStringLiteral("Remarks"));
            if (housekeeper.isEmpty())
                housekeeper = stored.text(QStringLiteral("Housekeeper"));
        }
    }
    const QString before = CheckOriginalRoomStatus(room);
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
    LogStatusChange(room, before);
}

QString frmCloseRoom::savedMessage(const QString &room) const
{
    return QStringLiteral("Room Number %1 is updated").arg(room);
}

} // namespace hk::rooms
