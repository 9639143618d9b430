#include "frmTagRoomClosed.h"

#include "RoomState.h"

#include "db/Connection.h"
#include "startup/Program.h"
#include "startup/frmTransaction_UserValidation.h"
#include "db/Transaction.h"
#include "ui/FieldLabel.h"
#include "ui/GuardedProcedure.h"
#include "ui/KeyRules.h"
#include "ui/MsgBox.h"
#include "ui/TitleStrip.h"
#include "ui/Twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace hk::rooms {

namespace {

const QString noSuchRoom = QStringLiteral("The Room Number You Entered does not Exist");

} // namespace

frmTagRoomClosed::frmTagRoomClosed(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTagRoomClosed"));
    setWindowTitle(QStringLiteral("Housekeeping"));

    txtRoomNo = new QLineEdit(this);
    txtRoomNo->setObjectName(QStringLiteral("txtRoomNo"));
    new ui::NoApostrophe(txtRoomNo);
    new ui::EnterKey(txtRoomNo, [this] { ui::unguarded([this] { CheckRoom(); }); });
    optClosed = new QRadioButton(QStringLiteral("Close"), this);
    optClosed->setObjectName(QStringLiteral("optClosed"));
    optDefective = new QRadioButton(QStringLiteral("Defective"), this);
    optDefective->setObjectName(QStringLiteral("optDefective"));

    auto *remarks = new QGroupBox(QStringLiteral("Remarks"), this);
    txtRemarks2 = new QPlainTextEdit(remarks);
    txtRemarks2->setObjectName(QStringLiteral("txtRemarks2"));
    txtRemarks2->setTabChangesFocus(true);
    (new QVBoxLayout(remarks))->addWidget(txtRemarks2);

    cmdSave2 = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave2->setObjectName(QStringLiteral("cmdSave2"));
    cmdSave2->setEnabled(false);
    cmdClose2 = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose2->setObjectName(QStringLiteral("cmdClose2"));
    for (QPushButton *button : {cmdSave2, cmdClose2})
        button->setAutoDefault(false);

    auto *room = new QHBoxLayout;
    room->addWidget(ui::fieldLabel(QStringLiteral("Room Number : "), txtRoomNo, this));
    room->addWidget(txtRoomNo, 1);
    auto *choices = new QHBoxLayout;
    choices->addWidget(optClosed);
    choices->addWidget(optDefective);
    choices->addStretch(1);
    auto *commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(cmdSave2);
    commands->addWidget(cmdClose2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ui::TitleStrip(QStringLiteral("Close Room"), this));
    layout->addLayout(room);
    layout->addLayout(choices);
    layout->addWidget(remarks, 1);
    layout->addLayout(commands);

    // Either choice makes the entry complete enough to save.
    connect(optClosed, &QRadioButton::clicked, this, [this] { cmdSave2->setEnabled(true); });
    connect(optDefective, &QRadioButton::clicked, this, [this] { cmdSave2->setEnabled(true); });
    connect(cmdSave2, &QPushButton::clicked, this, [this] { ui::unguarded([this] { SaveTag(); }); });
    connect(cmdClose2, &QPushButton::clicked, this, &QDialog::close);

    resize(ui::Twips::toPixels(QSize(5600, 4600), this));
}

bool frmTagRoomClosed::roomExists(const QString &room) const
{
    return !startup::program()
                .connection()
                .open(db::Sql(QStringLiteral("select RoomID from Build_File..tbCoRoom where RoomID = {}"), {room}),
                      db::OpenMode::Read)
                .isEmpty();
}

bool frmTagRoomClosed::roomOccupied(const QString &room) const
{
    return !startup::program()
                .connection()
                .open(db::Sql(QStringLiteral("select IDNum from PATIENT_DATA..tbPatient where RoomID = {} and DcrDate is null"),
                              {room}),
                      db::OpenMode::Read)
                .isEmpty();
}

void frmTagRoomClosed::CheckRoom()
{
    if (roomExists(txtRoomNo->text().trimmed()))
        cmdSave2->setEnabled(true);
    else
        ui::MsgBox(noSuchRoom, ui::MsgIcon::Information);
    txtRemarks2->setFocus();
}

void frmTagRoomClosed::SaveTag()
{
    // The room is checked again here: the number may have been typed after the check, or
    // never checked, and a tag must never stand for a room the hospital lacks or one a
    // patient lies in.
    const QString room = txtRoomNo->text().trimmed();
    if (room.isEmpty() || !roomExists(room)) {
        ui::MsgBox(noSuchRoom, ui::MsgIcon::Information);
        return;
    }
    if (roomOccupied(room)) {
        ui::MsgBox(QStringLiteral("You cannot close a room which is occupied."), ui::MsgIcon::Information,
                   QStringLiteral("Messgae"));
        return;
    }
    if (!optClosed->isChecked() && !optDefective->isChecked()) {
        ui::MsgBox(QStringLiteral("Please Select if Room is to be Closed or Defective"), ui::MsgIcon::Information);
        return;
    }
    // A cancelled sign-off writes nothing and keeps the entry for another try.
    if (!startup::frmTransaction_UserValidation::confirm(this))
        return;

    const bool close = optClosed->isChecked();
    const QString newCode = close ? QString(RoomStatusCode::Closed) : QString(RoomStatusCode::Defective);
    const QString user = startup::program().UserEmployeeCode;
    const QString remarks = txtRemarks2->toPlainText();
    db::Connection &connection = startup::program().connection();
    db::Transaction save(connection);
    // The log records a change only once it has been made.
    const QString storedCode = CheckOriginalRoomStatus(room);
    connection.execute(db::Sql(close ? QStringLiteral("Housekeeping..sp_House_SaveRoomClosed {},{},{},{}")
                                     : QStringLiteral("Housekeeping..sp_House_SaveDefectiveRoom {},{},{},{}"),
                               {QStringLiteral("1"), room, remarks, user}));
    connection.execute(db::Sql(QStringLiteral("Housekeeping..sp_House_UpdateRoom {},{},{}"),
                               {room, close ? QStringLiteral("0") : QStringLiteral("2"), user}));
    if (storedCode != newCode)
        SaveHKLogFile(room, user,
                      QStringLiteral("Updated Status for Room: ") + room + QStringLiteral(" : from ") + storedCode
                          + QStringLiteral(" to ") + newCode);
    save.commit();
    ui::MsgBox(QStringLiteral("Record Saved"), ui::MsgIcon::Information);
    txtRoomNo->clear();
    txtRemarks2->clear();
}

} // namespace hk::rooms
