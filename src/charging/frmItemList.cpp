/*
 * An item picker that lists the linen and laundry items matching a search text. The constructor
 * searches at once with the text it was given, and Enter in the search box searches again. Select
 * copies the code, description and price from the grid's current row into the members and accepts.
 * The caller reads those members after exec, and they stay empty when the dialog is closed without
 * a choice. An event filter on the grid turns Enter, or any printable character typed on the list,
 * into Select.
 */
#include "frmItemList.h"

#include "startup/Services.h"
#include "ui/Grid.h"
#include "ui/GuardedProcedure.h"
#include "ui/KeyRules.h"
#include "ui/TitleStrip.h"
#include "ui/Twips.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hk::charging {

frmItemList::frmItemList(const QString &searchText, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmItemList"));
    setWindowTitle(QStringLiteral("Housekeeping (List of Items)"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    txtItem = new QLineEdit(searchText, this);
    txtItem->setObjectName(QStringLiteral("txtItem"));
    new ui::NoApostrophe(txtItem);
    // Enter searches again with the edited text.
    new ui::EnterKey(txtItem, [this] { ui::unguarded([this] { Search(); }); });

    flgItemGrid = new ui::Grid(this);
    flgItemGrid->setObjectName(QStringLiteral("flgItemGrid"));
    flgItemGrid->setAccessibleName(QStringLiteral("Items"));
    flgItemGrid->setEmptyText(QStringLiteral("No items match."));
    flgItemGrid->setSelectionByRow(true);
    // The filter watches the grid's key presses; see eventFilter.
    flgItemGrid->installEventFilter(this);
    new ui::DownToList(txtItem, flgItemGrid);

    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    // Select is connected directly, not wrapped like the search.
    connect(cmdSelect, &QPushButton::clicked, this, &frmItemList::Select);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(flgItemGrid, &ui::Grid::cellDoubleClicked, this, [this](int row) {
        // Row 0 is the heading row, so a double-click on it chooses nothing.
        if (row >= 1)
            Select();
    });
    // A click gives the grid keyboard focus, so the keys eventFilter watches reach it.
    connect(flgItemGrid, &ui::Grid::cellClicked, this, [this] { flgItemGrid->setFocus(); });

    auto *searchFrame = new QGroupBox(QStringLiteral("Enter Item to Search"), this);
    (new QVBoxLayout(searchFrame))->addWidget(txtItem);
    auto *listFrame = new QGroupBox(QStringLiteral("Linen and Laundry Supplies"), this);
    (new QVBoxLayout(listFrame))->addWidget(flgItemGrid);
    auto *commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(cmdSelect);
    commands->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ui::TitleStrip(QStringLiteral("Search Supplies"), this));
    layout->addWidget(searchFrame);
    layout->addWidget(listFrame, 1);
    layout->addLayout(commands);
    // A fixed border: the size is fixed here, as the window system does not fix it for a dialog.
    setFixedSize(ui::Twips::toPixels(QSize(7600, 5600), this).expandedTo(minimumSizeHint()));

    InitItemGrid();
    ui::unguarded([this] { Search(); });
}

void frmItemList::InitItemGrid()
{
    flgItemGrid->setFormatString(QStringLiteral(" | ^ItemCode | Item Description | Unit Price "));
    // Column 0 is a 10-twip sliver; code, description and price sit in columns 1 to 3, where
    // Select reads them.
    flgItemGrid->setColWidths({10, 1000, 4500, 1100});
}

void frmItemList::Search()
{
    const db::ResultSet rs = startup::chargeStore().items(txtItem->text().trimmed());
    // With no match, Select and the grid are disabled, so neither a button press nor a key on the
    // list can pick a stale row.
    const bool found = !rs.isEmpty();
    cmdSelect->setEnabled(found);
    flgItemGrid->setEnabled(found);
    InitItemGrid();
    // Unlike the cancellation list, a search without result empties the grid down to its headings.
    flgItemGrid->setRows(1);
    // Binding from column 1 puts the fields where InitItemGrid's headings and Select expect them.
    flgItemGrid->bind(rs, 1);
}

void frmItemList::Select()
{
    // Row 0 is the heading row: nothing is chosen, so the dialog stays open.
    const int row = flgItemGrid->row();
    if (row < 1)
        return;
    m_itemCode = flgItemGrid->textMatrix(row, 1);
    m_itemDescription = flgItemGrid->textMatrix(row, 2);
    m_itemPrice = flgItemGrid->textMatrix(row, 3);
    accept();
}

bool frmItemList::eventFilter(QObject *watched, QEvent *event)
{
    // A character typed on the list, or Enter, picks its current row.
    if (watched == flgItemGrid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        // Typing a letter on the list does not search; it chooses the current row. Returning true
        // keeps the key from the grid.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || (!typed.isEmpty() && typed.at(0).isPrint())) {
            Select();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace hk::charging
