/*
 * Tags one room as closed or defective, with remarks. Pressing Enter in the room number runs
 * CheckRoom, which enables Save for a room that exists; clicking either option also enables Save.
 * SaveTag checks the room, its occupancy and the choice again. It then writes the new status, plus
 * a log entry when the status changes, inside core::save, and reports the outcome. After a
 * successful save the number and remarks are cleared for the next room, while the chosen option
 * stays.
 */
#include "frmTagRoomClosed.h"

#include "RoomState.h"

#include "startup/Program.h"
#include "startup/Services.h"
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
    // Enter checks the number without saving; Save stays the only way to write.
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
    // Save stays disabled until a known room is entered or an option is clicked.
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

void frmTagRoomClosed::CheckRoom()
{
    // The trimmed number is checked, so stray spaces do not make a known room look unknown.
    if (startup::roomStates().exists(txtRoomNo->text().trimmed()))
        cmdSave2->setEnabled(true);
    else
        ui::MsgBox(noSuchRoom, ui::MsgIcon::Information);
    // Focus moves to the remarks whether or not the room was found.
    txtRemarks2->setFocus();
}

void frmTagRoomClosed::SaveTag()
{
    // The room is checked again here: the number may have been typed after the check, or
    // never checked, and a tag must never stand for a room the hospital lacks or one a
    // patient lies in.
    const QString room = txtRoomNo->text().trimmed();
    const core::RoomStates states = startup::roomStates();
    // An empty number is refused before any lookup.
    if (room.isEmpty() || !states.exists(room)) {
        ui::MsgBox(noSuchRoom, ui::MsgIcon::Information);
        return;
    }
    // Occupancy is checked only for a room that exists. An occupied room is refused before
    // anything is written.
    if (states.occupied(room)) {
        ui::MsgBox(QStringLiteral("You cannot close a room which is occupied."), ui::MsgIcon::Information,
                   QStringLiteral("Messgae"));
        return;
    }
    // CheckRoom can enable Save before either option is picked, so the choice is checked here.
    if (!optClosed->isChecked() && !optDefective->isChecked()) {
        ui::MsgBox(QStringLiteral("Please Select if Room is to be Closed or Defective"), ui::MsgIcon::Information);
        return;
    }
    const bool close = optClosed->isChecked();
    // This code is both what the room will hold and what the stored code is compared with for the
    // log.
    const QString newCode = close ? QString(RoomStatusCode::Closed) : QString(RoomStatusCode::Defective);
    const QString remarks = txtRemarks2->toPlainText();
    startup::ScreenAsker asker(this);
    const core::SaveResult saved = core::save(asker, startup::program().connection(), {}, [&](db::Connection &) -> core::Verdict {
        // The log records a change only once it has been made.
        const QString storedCode = states.storedState(room);
        if (close)
            states.close(room, remarks);
        else
            states.markDefective(room, remarks);
        if (storedCode != newCode)
            states.log(room, startup::program().UserEmployeeCode,
                       QStringLiteral("Updated Status for Room: ") + room + QStringLiteral(" : from ") + storedCode
                           + QStringLiteral(" to ") + newCode);
        // The body never refuses the save itself; any refusal reported below comes from
        // core::save.
        return std::nullopt;
    });
    // A cancelled sign-off writes nothing and keeps the entry for another try.
    if (saved.cancelled())
        return;
    if (saved.refused()) {
        // The entry is kept after a refusal, so the user can correct it and save again.
        ui::MsgBox(saved.refusal.text, ui::MsgIcon::Exclamation, saved.refusal.title);
        return;
    }
    ui::MsgBox(QStringLiteral("Record Saved"), ui::MsgIcon::Information);
    // Only the number and remarks are cleared. The option stays chosen, so Save remains enabled
    // for the next room.
    txtRoomNo->clear();
    txtRemarks2->clear();
}

} // namespace hk::rooms
