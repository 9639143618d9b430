/*
 * Shows the nurses' pending requests in a searchable grid and lets the user serve or refuse one.
 * The constructor builds a search strip, the grid and a button strip, then loads the list. Every
 * edit of the search box reloads the list from the request service, and rows whose flag column
 * reads Y are painted. Process and Revoke both take their row from requestRow and both require the
 * CL right. Process hands the admission to the linen charge slip and closes once the slip takes
 * it; Revoke asks the service to cancel the request, reports the outcome and reloads whatever the
 * answer.
 */
#include "frmCommunication.h"

#include "charging/frmLinenCharge.h"
#include "startup/Program.h"
#include "startup/Services.h"
#include "startup/UserRights.h"
#include "ui/FieldLabel.h"
#include "ui/Grid.h"
#include "ui/GuardedProcedure.h"
#include "ui/KeyRules.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace hk::patients {

using startup::program;

namespace {

// Builds the dark blue strip with white text that frames the search box above and the buttons
// below; without auto fill the palette's Window colour would not be painted.
QWidget *band(QWidget *parent)
{
    auto *strip = new QWidget(parent);
    strip->setAutoFillBackground(true);
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 128));
    palette.setColor(QPalette::WindowText, Qt::white);
    strip->setPalette(palette);
    return strip;
}

} // namespace

frmCommunication::frmCommunication(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCommunication"));
    setWindowTitle(QStringLiteral("List of Pending Request/s"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    QWidget *top = band(this);
    txtSearch = new QLineEdit(top);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    new ui::NoApostrophe(txtSearch);
    // The list follows the text as it stands after each key, Enter included.
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { ui::unguarded([this] { LoadPendingRequests(); }); });
    new ui::EnterKey(txtSearch, [this] { ui::unguarded([this] { LoadPendingRequests(); }); });
    auto *topLayout = new QHBoxLayout(top);
    topLayout->addWidget(ui::fieldLabel(QStringLiteral("SEARCH By LastName:"), txtSearch, top));
    topLayout->addWidget(txtSearch, 1);

    grdPending = new ui::Grid(this);
    grdPending->setObjectName(QStringLiteral("grdPending"));
    grdPending->setAccessibleName(QStringLiteral("Pending requests"));
    grdPending->setSelectionByRow(true);
    // Process and Revoke act on the request the user picked; every column, the quantity too,
    // stays in sight.
    grdPending->setPickedRowOnly(true);
    grdPending->setFitColumnsToWindow(true);
    grdPending->setEmptyText(QStringLiteral("No pending requests."));
    new ui::DownToList(txtSearch, grdPending);
    // A double click on a row does what the Process button does.
    connect(grdPending, &ui::Grid::cellDoubleClicked, this, [this] { ui::unguarded([this] { Process(); }); });

    QWidget *bottom = band(this);
    const auto command = [bottom](const QString &caption, const char *name) {
        auto *button = new QPushButton(caption, bottom);
        button->setObjectName(QLatin1String(name));
        // With auto default off, Enter in the search box reloads the list instead of pressing one
        // of these buttons as the dialog's default.
        button->setAutoDefault(false);
        return button;
    };
    cmdProcess = command(QStringLiteral("Process"), "cmdProcess");
    cmdRevoke = command(QStringLiteral("Revoke"), "cmdRevoke");
    cmdClose = command(QStringLiteral("Close"), "cmdClose");
    connect(cmdProcess, &QPushButton::clicked, this, [this] { ui::unguarded([this] { Process(); }); });
    connect(cmdRevoke, &QPushButton::clicked, this, [this] { ui::unguarded([this] { Revoke(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->addWidget(new QLabel(QStringLiteral("Note: Select Patient to Process."), bottom), 1);
    for (QPushButton *button : {cmdProcess, cmdRevoke, cmdClose})
        bottomLayout->addWidget(button);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(grdPending, 1);
    layout->addWidget(bottom);
    // The size is given in twips and converted for this screen, so the window keeps its
    // proportions at any resolution.
    setFixedSize(ui::Twips::toPixels(QSize(13000, 6000), this));

    // Loaded once here, with the search box still empty, so the window opens already filled.
    ui::unguarded([this] { LoadPendingRequests(); });
}

void frmCommunication::LoadPendingRequests()
{
    // Painting is held off while the grid is cleared, reshaped and refilled, so it is not redrawn
    // step by step.
    grdPending->setUpdatesEnabled(false);
    // Drawing comes back however the load ends, a failing statement included.
    const auto drawAgain = qScopeGuard([this] { grdPending->setUpdatesEnabled(true); });
    grdPending->clear();
    grdPending->setRows(2);
    // Fourteen columns make index 13, the Urgent column, the last one.
    grdPending->setCols(14);
    grdPending->setColWidths({10, 1500, 1500, 3000, 1500, 3000, 2000, 1000, 1500, 0, 0, 0, 0, 1000});
    const db::ResultSet requests = startup::nurseRequests().pending(txtSearch->text());
    grdPending->bind(requests, 0, ui::Grid::Headings::FromColumns);
    // A result without the flag column marks no row.
    if (grdPending->cols() <= Urgent)
        return;
    // A row is marked only when its Urgent cell, trimmed, is exactly Y: " Y " counts, while "y" or
    // "Yes" does not.
    for (int row = 0; row < grdPending->rows(); ++row) {
        if (grdPending->textMatrix(row, Urgent).trimmed() != QLatin1String("Y"))
            continue;
        for (int col = 0; col < grdPending->cols(); ++col) {
            grdPending->setCellBackColor(row, col, QColor(192, 255, 192));
            // A red dark enough to read on the light green (5.6:1).
            grdPending->setCellForeColor(row, col, QColor(192, 0, 0));
            grdPending->setCellFontBold(row, col, true);
        }
    }
}

int frmCommunication::requestRow() const
{
    const int row = grdPending->rowToActOn();
    // Rows below 1, rows past the end and rows with a blank admission or a blank request reference
    // are refused, so neither Process nor Revoke acts on a line that names no request.
    if (row < 1 || row >= grdPending->rows() || grdPending->textMatrix(row, Admission).trimmed().isEmpty()
        || grdPending->textMatrix(row, RequestReference).trimmed().isEmpty())
        return -1;
    return row;
}

void frmCommunication::Process()
{
    const int row = requestRow();
    // The row is checked first, so with no request chosen the right is never asked for.
    if (row < 0 || !startup::RequireRight(QStringLiteral("CL")))
        return;
    // Another workstation may have served or revoked the request since the list was read.
    if (!charging::frmLinenCharge::openNurseRequests(parentWidget(), grdPending->textMatrix(row, Admission).trimmed())) {
        // The list is read again so the stale request drops out; the window stays open.
        LoadPendingRequests();
        return;
    }
    // The window closes only once the slip has taken the request.
    close();
}

void frmCommunication::Revoke()
{
    // Refusing a ward's request is the linen clerk's call as much as serving it.
    const int row = requestRow();
    if (row < 0 || !startup::RequireRight(QStringLiteral("CL")))
        return;
    // A verdict that tests true means the service refused; its own text and title are shown, and
    // the list is read again because the request may have changed.
    if (const core::Verdict refused = startup::nurseRequests().revoke(grdPending->textMatrix(row, Admission),
                                                                       grdPending->textMatrix(row, RequestReference))) {
        ui::MsgBox(refused->text, ui::MsgIcon::Information, refused->title);
        LoadPendingRequests();
        return;
    }
    // On success the list is read again, so the revoked request leaves it.
    ui::MsgBox(QStringLiteral("Data Successfully Revoked!"), ui::MsgIcon::Information, QStringLiteral("Message"));
    LoadPendingRequests();
}

} // namespace hk::patients
