/*
 * Prompts for a start and an end date and runs the date report that the selection given at
 * construction names. Enter checks the selection with isDateReport and the dates with
 * ui::DateField::checkDates. A failure of either leaves the prompt open and runs nothing. On
 * success the prompt is accepted and RunDateReport gets the selection and both dates; Close only
 * rejects.
 */
#include "frmReportDate.h"

#include "ReportMenu.h"

#include "startup/Program.h"
#include "ui/DatePicker.h"
#include "ui/GuardedProcedure.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace hk::reports {

namespace {

QLabel *promptLabel(QWidget *parent, const QString &text, QWidget *field)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(field);
    QFont bookman(QStringLiteral("Bookman Old Style"));
    bookman.setPointSizeF(11.25);
    bookman.setBold(true);
    label->setFont(bookman);
    return label;
}

} // namespace

frmReportDate::frmReportDate(const QString &selection, QWidget *parent) : QDialog(parent), m_selection(selection)
{
    setObjectName(QStringLiteral("frmReportDate"));
    setWindowTitle(QStringLiteral("Housekeeping"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    dtpStartDate = ui::datePicker(this, QStringLiteral("dtpStartDate"));
    dtpEndDate = ui::datePicker(this, QStringLiteral("dtpEndDate"));
    auto *dates = new QGridLayout;
    dates->addWidget(promptLabel(this, QStringLiteral("Start Date "), dtpStartDate), 0, 0);
    dates->addWidget(dtpStartDate, 0, 1);
    dates->addWidget(promptLabel(this, QStringLiteral("End Date "), dtpEndDate), 1, 0);
    dates->addWidget(dtpEndDate, 1, 1);
    // Spare width goes to the date fields, not to the labels.
    dates->setColumnStretch(1, 1);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    cmdEnter = new QPushButton(QStringLiteral("&Enter"), this);
    cmdEnter->setObjectName(QStringLiteral("cmdEnter"));
    cmdEnter->setDefault(true);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Only Enter answers the Enter key; Close does not become the default when it is focused.
    cmdClose->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdEnter);
    buttons->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addWidget(line);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdEnter, &QPushButton::clicked, this, [this] { ui::unguarded([this] { Enter(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmReportDate::Enter()
{
    // The selection and both dates are taken into locals first, so the report run uses values read
    // before the dialog is accepted.
    const QString selection = m_selection;
    if (!isDateReport(selection) || !ui::DateField::checkDates(this))
        return;
    const QDate start = dtpStartDate->date();
    const QDate end = dtpEndDate->date();
    // Accepting first hides the prompt before the report runs.
    accept();
    RunDateReport(selection, start, end);
}

} // namespace hk::reports
