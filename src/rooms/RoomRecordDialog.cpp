/*
 * Builds a room record screen: a title strip, the room's fields, an activation choice, an empty
 * layout slot for further choices, and Save and Close. setRoom fills the fields and records the
 * room's stored state as it was shown. Save refuses an unknown room number, then runs core::save,
 * whose step passes that recorded state to states.claim before saveRoom. A cancelled sign-off
 * changes nothing and a refusal is shown. Success shows savedMessage and closes the screen.
 */
#include "RoomRecordDialog.h"

#include "startup/Program.h"
#include "startup/Services.h"
#include "ui/GuardedProcedure.h"
#include "ui/MsgBox.h"
#include "ui/TitleStrip.h"
#include "ui/Twips.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace hk::rooms {

namespace {

QLineEdit *field(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

RoomRecordDialog::RoomRecordDialog(const QString &name, const QString &title, const QString &activateCaption,
                                   QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Housekeeping"));
    // The screen is deleted when it closes, whether by Close or after a successful save.
    setAttribute(Qt::WA_DeleteOnClose);

    lblTitle = new ui::TitleStrip(title, this);
    txtRoomID = field(this, "txtRoomID");
    txtStation = field(this, "txtStation");
    txtHousekeeper = field(this, "txtHousekeeper");
    txtDateTagged = field(this, "txtDateTagged");
    txtRemarks = new QPlainTextEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of typing a tab into the remarks.
    txtRemarks->setTabChangesFocus(true);
    // Sizes are given in twips and converted for this widget's screen.
    txtRemarks->setFixedHeight(ui::Twips::toPixelsY(1100, this));
    optActivate = new QRadioButton(activateCaption, this);
    optActivate->setObjectName(QStringLiteral("optActivate"));
    // Once chosen, the activation cannot be taken back on the screen: the checked button of an
    // exclusive group does not uncheck on a click.
    (new QButtonGroup(this))->addButton(optActivate);

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // No button is auto-default, so Enter in a field does not press Save.
    for (QPushButton *button : {cmdSave, cmdClose})
        button->setAutoDefault(false);
    connect(cmdSave, &QPushButton::clicked, this, &RoomRecordDialog::Save);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Room No. :"), txtRoomID);
    fields->addRow(QStringLiteral("Station :"), txtStation);
    fields->addRow(QStringLiteral("Housekeeper :"), txtHousekeeper);
    fields->addRow(QStringLiteral("Date Tagged :"), txtDateTagged);
    fields->addRow(QStringLiteral("Remarks :"), txtRemarks);

    // Left empty here; it sits between the fields and the command row.
    m_choiceArea = new QVBoxLayout;
    auto *commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(cmdSave);
    commands->addWidget(cmdClose);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 12);
    body->addLayout(fields);
    body->addLayout(m_choiceArea);
    body->addLayout(commands);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(lblTitle);
    layout->addLayout(body);
    resize(ui::Twips::toPixels(QSize(6600, 4600), this));
}

void RoomRecordDialog::setRoom(const QString &roomID, const QString &station, const QString &housekeeper,
                               const QString &dateTagged, const QString &remarks)
{
    txtRoomID->setText(roomID);
    txtStation->setText(station);
    txtHousekeeper->setText(housekeeper);
    txtDateTagged->setText(dateTagged);
    txtRemarks->setPlainText(remarks);
    // The state the user is shown now is the one the save starts from.
    m_shownState = startup::roomStates().storedState(roomID.trimmed());
}

void RoomRecordDialog::Save()
{
    ui::unguarded([this] {
        // The fields can be edited: a number the room master lacks would change nothing and
        // still be confirmed, so it is refused before the sign-off.
        const QString room = txtRoomID->text().trimmed();
        // The same states value serves the existence check and the save step, which captures it by
        // reference.
        const core::RoomStates states = startup::roomStates();
        if (!states.exists(room)) {
            ui::MsgBox(QStringLiteral("The Room Number You Entered does not Exist"), ui::MsgIcon::Information);
            // Focus returns to the number so the user can correct it.
            txtRoomID->setFocus();
            return;
        }
        startup::ScreenAsker asker(this);
        const core::SaveResult saved =
            core::save(asker, startup::program().connection(), {QString(), QString(), QStringLiteral("MESSAGE")},
                       [&](db::Connection &) -> core::Verdict {
                           // Another workstation may have changed the room since it was shown here.
                           states.claim(room, m_shownState);
                           // saveRoom follows claim within the same save step.
                           saveRoom(states, room);
                           return std::nullopt;
                       });
        // A sign-off given up leaves the screen as it was.
        if (saved.cancelled())
            return;
        if (saved.refused()) {
            ui::MsgBox(saved.refusal.text, ui::MsgIcon::Exclamation, saved.refusal.title);
            return;
        }
        ui::MsgBox(savedMessage(room), ui::MsgIcon::Information, QStringLiteral("MESSAGE"));
        // Only a successful save closes the screen; an unknown room or a refusal leaves it open
        // with its edits.
        close();
    });
}

} // namespace hk::rooms
