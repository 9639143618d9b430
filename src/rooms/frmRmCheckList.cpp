/*
 * Keeps the master list of checklist items. The grid is filled from the store, Add or Edit opens
 * the entry frame, and Save hands the frame's values to the store, which may refuse them. Add asks
 * the store for the next code and marks the entry as new; Edit copies the picked row's cells into
 * the frame and marks it as existing, so m_isNew tells the store which kind of entry it gets.
 * After a save that goes through, the frame is emptied, Save is disabled and the list is read
 * again.
 */
#include "frmRmCheckList.h"

#include "core/CheckListStore.h"
#include "startup/Program.h"
#include "ui/Grid.h"
#include "ui/GuardedProcedure.h"
#include "ui/MsgBox.h"
#include "ui/TitleStrip.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace hk::rooms {

namespace {

// Cell positions of an item row; column 0 holds no item field, so the cells start at 1.
enum Column { Code = 1, Description, Section, Status };

// The two sections offered in the Section box; the box is editable, so other text can still be
// typed.
const QString bedRoom = QStringLiteral("BedRoom");
const QString comfortRoom = QStringLiteral("CR");

} // namespace

frmRmCheckList::frmRmCheckList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRmCheckList"));
    setWindowTitle(QStringLiteral("HouseKeeping"));

    grdRoomCheckList = new ui::Grid(this);
    grdRoomCheckList->setObjectName(QStringLiteral("grdRoomCheckList"));
    grdRoomCheckList->setAccessibleName(QStringLiteral("Room checklist"));
    grdRoomCheckList->setSelectionByRow(true);
    // Edit takes the item the user picked.
    grdRoomCheckList->setPickedRowOnly(true);
    grdRoomCheckList->setEmptyText(QStringLiteral("No checklist items."));

    cmdAdd = new QPushButton(QStringLiteral("Add"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdEdit = new QPushButton(QStringLiteral("Edit"), this);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(cmdAdd);
    listButtons->addWidget(cmdEdit);
    listButtons->addStretch(1);

    fraEntry = new QGroupBox(this);
    fraEntry->setObjectName(QStringLiteral("fraEntry"));
    // The frame stays disabled until Add or Edit starts an entry, so nothing can be typed for no
    // item.
    fraEntry->setEnabled(false);
    txtCode = new QLineEdit(fraEntry);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    // The code comes from the store or from the picked row, never from typing.
    txtCode->setReadOnly(true);
    txtCode->setFocusPolicy(Qt::NoFocus);
    txtCode->setMaximumWidth(ui::Twips::toPixelsX(1200, this));
    txtDescription = new QLineEdit(fraEntry);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtSection = new QComboBox(fraEntry);
    txtSection->setObjectName(QStringLiteral("txtSection"));
    txtSection->setEditable(true);
    txtSection->setInsertPolicy(QComboBox::NoInsert);
    txtSection->addItems({bedRoom, comfortRoom});
    // No section is chosen at first, and typed text is not added to the list, so only the two
    // fixed sections are offered.
    txtSection->setCurrentIndex(-1);
    optActive = new QRadioButton(QStringLiteral("Active"), fraEntry);
    optActive->setObjectName(QStringLiteral("optActive"));
    optActive->setChecked(true);
    optInActive = new QRadioButton(QStringLiteral("In-Active"), fraEntry);
    optInActive->setObjectName(QStringLiteral("optInActive"));
    auto *status = new QHBoxLayout;
    status->addWidget(optActive);
    status->addWidget(optInActive);
    status->addStretch(1);
    auto *entry = new QFormLayout(fraEntry);
    entry->addRow(QStringLiteral("Code"), txtCode);
    entry->addRow(QStringLiteral("Description"), txtDescription);
    entry->addRow(QStringLiteral("Section"), txtSection);
    entry->addRow(QStringLiteral("Status"), status);

    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setEnabled(false);
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    auto *commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(cmdSave);
    commands->addWidget(cmdExit);
    // With autoDefault off, Enter in a text box does not press one of these buttons.
    for (QPushButton *button : {cmdAdd, cmdEdit, cmdSave, cmdExit})
        button->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ui::TitleStrip(QStringLiteral("Build Room Checklist"), this));
    layout->addWidget(grdRoomCheckList, 1);
    layout->addLayout(listButtons);
    layout->addWidget(fraEntry);
    layout->addLayout(commands);

    connect(cmdAdd, &QPushButton::clicked, this, [this] { ui::unguarded([this] { AddItem(); }); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { ui::unguarded([this] { EditItem(); }); });
    connect(grdRoomCheckList, &ui::Grid::cellDoubleClicked, this, [this] { ui::unguarded([this] { EditItem(); }); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { ui::unguarded([this] { SaveItem(); }); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);

    resize(ui::Twips::toPixels(QSize(7000, 7200), this));
    ui::unguarded([this] { ShowCheckList(); });
}

void frmRmCheckList::ShowCheckList()
{
    db::ResultSet rs = store().items();
    grdRoomCheckList->bind(rs, 1, ui::Grid::Headings::FromColumns);
    // Widths in twips for columns 0 to 4: the margin and Status get 1, so Status is out of sight
    // though Edit still reads it.
    grdRoomCheckList->setColWidths({1, 1000, 3000, 2000, 1});
    rs.close();
}

void frmRmCheckList::startEntry()
{
    fraEntry->setEnabled(true);
    cmdSave->setEnabled(true);
    txtDescription->setFocus();
}

void frmRmCheckList::AddItem()
{
    // Save waits for the new code: an earlier code left in the box would be overwritten.
    cmdSave->setEnabled(false);
    txtCode->clear();
    txtCode->setText(store().nextCode());
    m_isNew = true;
    startEntry();
}

void frmRmCheckList::EditItem()
{
    // Anything below row 1 means no item was picked, and Edit then does nothing.
    const int row = grdRoomCheckList->rowToActOn();
    if (row < 1)
        return;
    // The frame is enabled before it is filled; the code taken from the row is what marks this as
    // an existing item.
    startEntry();
    m_isNew = false;
    txtCode->setText(grdRoomCheckList->textMatrix(row, Code));
    txtDescription->setText(grdRoomCheckList->textMatrix(row, Description));
    txtSection->setCurrentText(grdRoomCheckList->textMatrix(row, Section));
    // Status "A" shows as Active; any other value, empty included, shows as In-Active.
    if (grdRoomCheckList->textMatrix(row, Status) == QLatin1String("A"))
        optActive->setChecked(true);
    else
        optInActive->setChecked(true);
}

void frmRmCheckList::SaveItem()
{
    // The store gets the code, description, section text, whether Active is checked and whether
    // the item is new; a set verdict is a refusal with its own title and text, and the entry is
    // left as typed so it can be corrected.
    const core::Verdict refusal = store().save(
        {txtCode->text(), txtDescription->text(), txtSection->currentText(), optActive->isChecked(), m_isNew});
    if (refusal) {
        ui::MsgBox(refusal->text, ui::MsgIcon::Critical, refusal->title);
        return;
    }
    ui::MsgBox(QStringLiteral("Data Already Saved."), ui::MsgIcon::Information, QStringLiteral("Message Alert"));
    txtCode->clear();
    txtDescription->clear();
    // The section is left with no item chosen and no typed text.
    txtSection->setCurrentIndex(-1);
    txtSection->clearEditText();
    // Save stays off until the next Add or Edit; the frame itself stays enabled.
    cmdSave->setEnabled(false);
    ShowCheckList();
}

// Each call builds a fresh store over the program's connection, so this dialog keeps none between
// uses.
core::CheckListStore frmRmCheckList::store() const { return core::CheckListStore(startup::program().connection()); }

} // namespace hk::rooms
