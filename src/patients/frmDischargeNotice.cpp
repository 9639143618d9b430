/*
 * Lists the discharge notices, each with a status picture, and lets the user pick one for
 * clearance. run drives the loop. On each turn it builds a fresh list, waits for a choice and
 * keeps the admission number. It then destroys the list and runs the clearance window on that
 * admission, and a reject from either window ends the loop. Load reads the notices from the
 * discharge store by column name and marks each one cleared or open. Select, a double click and
 * Enter all lead to the same accept, with the admission kept in m_idNum.
 */
#include "frmDischargeNotice.h"

#include "frmClearPatient.h"

#include "startup/Program.h"
#include "startup/Services.h"
#include "ui/GeneralDate.h"
#include "ui/ColumnWidths.h"
#include "ui/GridExport.h"
#include "ui/GuardedProcedure.h"
#include "ui/TitleStrip.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hk::patients {

using startup::program;

namespace {

// These indexes follow the order of the header labels set in Load; Select reads the admission
// number from Admission, index 2.
enum Column { Patient, Room, Admission, Nurse, NoticeTime };

// The status pictures: a green disc for a cleared notice, an amber one for an open notice.
QIcon statusPicture(bool cleared)
{
    // The pictures are drawn here, and both the rows and the legend take them from this function,
    // so the legend always matches the list.
    QPixmap picture(16, 16);
    // A transparent fill leaves only the disc visible on the row's background.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::darkGray);
    painter.setBrush(cleared ? QColor(0, 160, 0) : QColor(240, 170, 0));
    painter.drawEllipse(2, 2, 12, 12);
    return QIcon(picture);
}

} // namespace

frmDischargeNotice::frmDischargeNotice(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDischargeNotice"));
    setWindowTitle(QStringLiteral("Discharge Notice"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lvwRequest = new QTreeWidget(this);
    lvwRequest->setObjectName(QStringLiteral("lvwRequest"));
    lvwRequest->setAccessibleName(QStringLiteral("Discharge notices"));
    lvwRequest->setRootIsDecorated(false);
    lvwRequest->setAllColumnsShowFocus(true);
    ui::GridExport::attach(lvwRequest);
    connect(lvwRequest, &QTreeWidget::itemDoubleClicked, this, [this] { ui::unguarded([this] { Select(); }); });
    // The filter lets Enter on the list act as Select; see eventFilter.
    lvwRequest->installEventFilter(this);

    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // With auto default off, Enter never presses Select or Close as the default button; Enter on
    // the list is left to the event filter.
    cmdSelect->setAutoDefault(false);
    cmdClose->setAutoDefault(false);
    connect(cmdSelect, &QPushButton::clicked, this, [this] { ui::unguarded([this] { Select(); }); });
    // Close rejects, which run reads as the end of the loop.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    const auto picture = [this](bool cleared) {
        auto *label = new QLabel(this);
        label->setPixmap(statusPicture(cleared).pixmap(16, 16));
        return label;
    };
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Legend:"), this));
    bottom->addWidget(picture(true));
    bottom->addWidget(new QLabel(QStringLiteral("Cleared"), this));
    bottom->addSpacing(12);
    bottom->addWidget(picture(false));
    bottom->addWidget(new QLabel(QStringLiteral("Not Cleared"), this));
    bottom->addStretch();
    bottom->addWidget(cmdSelect);
    bottom->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ui::TitleStrip(QStringLiteral("Discharge Notice"), this));
    layout->addWidget(lvwRequest, 1);
    layout->addLayout(bottom);
    setFixedSize(ui::Twips::toPixels(QSize(10200, 5400), this));

    // Loaded at once, so the list opens already filled.
    ui::unguarded([this] { Load(); });
}

void frmDischargeNotice::run(QWidget *parent)
{
    for (;;) {
        QString admission;
        {
            // The list lives in its own scope, so it is destroyed before the clearance window
            // opens; only the admission number outlives it.
            frmDischargeNotice list(parent);
            if (list.exec() != QDialog::Accepted)
                return;
            // The number is copied out because IDNum returns a reference to a member of the list
            // that is about to be destroyed.
            admission = list.IDNum();
        }
        // Each turn builds a new list, so a notice just cleared shows its green disc when the list
        // comes back.
        frmClearPatient clearance(admission, parent);
        if (clearance.exec() != QDialog::Accepted)
            return;
    }
}

void frmDischargeNotice::Load()
{
    // Cleared so IDNum stays empty unless Select runs after this load.
    m_idNum.clear();
    ui::WaitCursor wait;
    db::ResultSet notices = startup::dischargeStore().notices();
    // Clearing and setting the labels on every load keeps a reload from adding to old rows.
    lvwRequest->clear();
    lvwRequest->setHeaderLabels(
        {QStringLiteral("Patient"), QStringLiteral("Room"), QStringLiteral("Admition No."), QStringLiteral("Discharge Nurse"),
         QStringLiteral("Notice Time")});
    lvwRequest->setColumnWidth(Patient, ui::Twips::toPixelsX(3000, this));
    lvwRequest->setColumnWidth(NoticeTime, ui::Twips::toPixelsX(2100, this));
    const QIcon open = statusPicture(false);
    const QIcon clear = statusPicture(true);
    // Read by name: a column the procedure does not return is an error that names it.
    for (notices.moveFirst(); !notices.eof(); notices.moveNext()) {
        const auto text = [&](const QString &column) { return notices.text(column); };
        auto *item = new QTreeWidgetItem(lvwRequest, {text(QStringLiteral("PatientName")), text(QStringLiteral("RoomID")),
                                                      text(QStringLiteral("IDNum")), text(QStringLiteral("DischargeNurse")),
                                                      ui::generalDateTime(text(QStringLiteral("NoticeDate")))});
        // A notice counts as cleared once its ClearDate has any text; a notice without a clear
        // date gets the amber disc.
        const bool cleared = !text(QStringLiteral("ClearDate")).isEmpty();
        item->setIcon(Patient, cleared ? clear : open);
        // The state is also stored as text on the item, so it can be read without comparing icons.
        item->setData(Patient, Qt::UserRole, cleared ? QStringLiteral("clear") : QStringLiteral("open"));
    }
    ui::showWidestValues(lvwRequest);
}

void frmDischargeNotice::Select()
{
    const QTreeWidgetItem *row = lvwRequest->currentItem();
    // A current item can remain after its selection is gone, so both conditions are required
    // before anything is chosen.
    if (!row || !row->isSelected())
        return;
    // The admission number is taken as the list shows it in the Admission column.
    m_idNum = row->text(Admission);
    accept();
}

bool frmDischargeNotice::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on the list acts as Select, as a double click does.
    if (watched == lvwRequest && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::unguarded([this] { Select(); });
            // Returning true consumes the key, so the list does not act on it as well.
            return true;
        }
    }
    // Every other event takes the dialog's normal path.
    return QDialog::eventFilter(watched, event);
}

} // namespace hk::patients
