/*
 * Builds a fixed-size dialog that lists recent admissions in a grid, with a read-only record
 * count, and loads them once while it is constructed. The constructor creates the widgets and
 * layout. Load then resets the grid's columns through InitAdmissionGrid, reads the rows from the
 * program's connection through core::PatientList::recentAdmissions, binds them and shows how many
 * there are. Close only accepts the dialog, because nothing in it can be edited.
 */
#include "frmRecentAdmission.h"

#include "db/Connection.h"
#include "core/PatientList.h"
#include "startup/Program.h"
#include "ui/FieldLabel.h"
#include "ui/Grid.h"
#include "ui/GuardedProcedure.h"
#include "ui/TitleStrip.h"
#include "ui/Twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hk::patients {

using startup::program;

frmRecentAdmission::frmRecentAdmission(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRecentAdmission"));
    setWindowTitle(QStringLiteral("Housekeeping"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    flgNewAdmissionGrid = new ui::Grid(this);
    flgNewAdmissionGrid->setObjectName(QStringLiteral("flgNewAdmissionGrid"));
    flgNewAdmissionGrid->setEmptyText(QStringLiteral("No recent admissions."));
    flgNewAdmissionGrid->setAccessibleName(QStringLiteral("Recent admissions"));
    flgNewAdmissionGrid->setSelectionByRow(true);
    txtTotalRecords = new QLineEdit(this);
    txtTotalRecords->setObjectName(QStringLiteral("txtTotalRecords"));
    txtTotalRecords->setReadOnly(true);
    txtTotalRecords->setFrame(false);
    // Bold and dark blue text make the read-only count stand out from an ordinary entry field.
    QFont bold = txtTotalRecords->font();
    bold.setBold(true);
    txtTotalRecords->setFont(bold);
    QPalette blue = txtTotalRecords->palette();
    blue.setColor(QPalette::Text, QColor(0, 0, 128));
    txtTotalRecords->setPalette(blue);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(ui::fieldLabel(QStringLiteral("Total No. of Records : "), txtTotalRecords, this));
    bottom->addWidget(txtTotalRecords);
    bottom->addStretch();
    bottom->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ui::TitleStrip(QStringLiteral("List of Recent Admission"), this));
    layout->addWidget(flgNewAdmissionGrid, 1);
    layout->addLayout(bottom);
    // The size is given in twips and converted to pixels for this widget, so the fixed dialog is
    // sized in the same units as the column widths below.
    setFixedSize(ui::Twips::toPixels(QSize(8800, 6000), this));

    // Loading is the constructor's last step, so the grid and the count field it fills already
    // exist.
    ui::unguarded([this] { Load(); });
}

void frmRecentAdmission::InitAdmissionGrid()
{
    // Clearing before setting the format means that every Load starts from an empty grid with
    // exactly these six columns. The first, blank column is the narrow one of width 90.
    flgNewAdmissionGrid->clear();
    flgNewAdmissionGrid->setFormatString(
        QStringLiteral(" | Admission # | Hospital # | Patients Name | Room # | Admission Date "));
    flgNewAdmissionGrid->setColWidths({90, 1100, 1100, 2500, 1100, 2100});
}

void frmRecentAdmission::Load()
{
    InitAdmissionGrid();
    const db::ResultSet admissions =
        core::PatientList::recentAdmissions(program().connection());
    flgNewAdmissionGrid->bind(admissions, 1);
    // The count comes from the result set itself, so it matches the rows that were just bound, and
    // it is 0 when nothing was returned.
    txtTotalRecords->setText(QString::number(admissions.rowCount()));
}

} // namespace hk::patients
