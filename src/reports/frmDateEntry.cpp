/*
 * Builds a fixed-size tool dialog that asks for a start and an end date: a coloured heading band
 * on top, the two date pickers in a form, then Ok and Cancel. Ok accepts only after
 * ui::DateField::checkDates passes for the dialog; otherwise the dialog stays open for a
 * correction. The caller reads the public pickers once exec returns Accepted.
 */
#include "frmDateEntry.h"

#include "ui/DatePicker.h"
#include "ui/Colour.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace hk::reports {

namespace {

QWidget *headingBand(QWidget *parent)
{
    auto *band = new QWidget(parent);
    band->setObjectName(QStringLiteral("picHeading"));
    // Without automatic fill the band would not paint its palette's Window colour, and the heading
    // would sit on the dialog's own background.
    band->setAutoFillBackground(true);
    QPalette colours = band->palette();
    colours.setColor(QPalette::Window, ui::Colour::fromBgr(0x009C6110));
    colours.setColor(QPalette::WindowText, Qt::yellow);
    band->setPalette(colours);

    auto *calendar = new QLabel(band);
    calendar->setPixmap(parent->style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(24, 24));
    auto *heading = new QLabel(QStringLiteral("Report Date   "), band);
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9.75);
    arial.setBold(true);
    arial.setItalic(true);
    heading->setFont(arial);
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(8, 6, 8, 6);
    row->addWidget(calendar);
    // The stretch gives the heading all the spare width, so the icon stays at the left and the
    // right-aligned text at the right edge.
    row->addWidget(heading, 1);
    return band;
}

} // namespace

frmDateEntry::frmDateEntry(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDateEntry"));
    setWindowTitle(QStringLiteral("Date Entry"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    dtpStartDate = ui::datePicker(this, QStringLiteral("dtpStartDate"));
    dtpEndDate = ui::datePicker(this, QStringLiteral("dtpEndDate"));
    auto *dates = new QFormLayout;
    dates->setContentsMargins(12, 8, 12, 0);
    dates->addRow(QStringLiteral("Start Date"), dtpStartDate);
    dates->addRow(QStringLiteral("End Date"), dtpEndDate);

    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Cancel does not take over the Enter key when it gets focus, so Enter keeps pressing Ok.
    cmdCancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 12);
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(headingBand(this));
    layout->addLayout(dates);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOk, &QPushButton::clicked, this, [this] {
        if (ui::DateField::checkDates(this))
            accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace hk::reports
