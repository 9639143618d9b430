/*
 * A dialog for granting rights to employees, opened with a supervisor pass: a last-name search
 * over an employee grid, one checkbox per right of the rights catalogue in group frames, and Save
 * and Exit. Moving to a row reads that employee's rights into the boxes through UserSettingsStore,
 * and Save writes every box back and closes the dialog. Each store call builds a new store from
 * the program's connection and the pass. While an employee is chosen, Save is enabled only after
 * that employee's rights were read, and ChooseEmployee uses this to skip or repeat a read.
 */
#include "frmUserSettings.h"

#include "core/Rights.h"
#include "core/UserSettingsStore.h"
#include "startup/Program.h"
#include "ui/Grid.h"
#include "ui/GuardedProcedure.h"
#include "ui/KeyRules.h"
#include "ui/MsgBox.h"
#include "ui/TitleStrip.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace hk::admin {

frmUserSettings::frmUserSettings(core::SupervisorPass pass, QWidget *parent)
    : QDialog(parent), m_pass(std::move(pass))
{
    setObjectName(QStringLiteral("frmUserSettings"));
    setWindowTitle(QStringLiteral(" Housekeeping"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setPlaceholderText(QStringLiteral("Last name"));
    txtSearch->setAccessibleName(QStringLiteral("Last name"));
    cmdSearch = new QPushButton(this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    cmdSearch->setAccessibleName(QStringLiteral("Search"));
    cmdSearch->setAutoDefault(false);
    auto *search = new QHBoxLayout;
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);

    grdEmployee = new ui::Grid(this);
    grdEmployee->setObjectName(QStringLiteral("grdEmployee"));
    grdEmployee->setEmptyText(QStringLiteral("No employees."));
    grdEmployee->setAccessibleName(QStringLiteral("Employees"));
    grdEmployee->setSelectionByRow(true);
    new ui::DownToList(txtSearch, grdEmployee);

    auto *groups = new QGridLayout;
    QHash<QString, QVBoxLayout *> groupLayouts;
    for (const core::Right &r : core::rightsCatalogue()) {
        const QString &group = r.group;
        if (!groupLayouts.contains(group)) {
            auto *frame = new QGroupBox(group, this);
            auto *boxes = new QVBoxLayout(frame);
            boxes->setAlignment(Qt::AlignTop);
            // Frames fill three to a row in the order their groups first appear in the catalogue:
            // the n-th new group goes to row n / 3, column n % 3, so the fifth (n = 4) sits at row
            // 1, column 1.
            const int n = int(groupLayouts.size());
            groups->addWidget(frame, n / 3, n % 3);
            groupLayouts.insert(group, boxes);
        }
        auto *box = new QCheckBox(r.caption, this);
        box->setObjectName(QStringLiteral("chk") + r.column);
        groupLayouts.value(group)->addWidget(box);
        // Each box is named chk plus its right's column, and rights keeps the column beside the
        // box for reading, saving and lookup.
        rights.append({r.column, box});
    }

    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setAutoDefault(false);
    // Stays off until ChooseEmployee has run for the current row.
    cmdSave->setEnabled(false);
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(9, 9, 9, 9);
    body->addLayout(search);
    body->addWidget(grdEmployee, 1);
    body->addLayout(groups);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ui::TitleStrip(QStringLiteral("User Settings"), this));
    layout->addLayout(body, 1);

    // Every keystroke searches again, as the button does.
    connect(txtSearch, &QLineEdit::textChanged, this, &frmUserSettings::cmdSearch_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmUserSettings::cmdSearch_Click);
    connect(grdEmployee, &ui::Grid::currentCellChanged, this, [this] { ui::unguarded([this] { ChooseEmployee(); }); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { ui::unguarded([this] { SaveSettings(); }); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);

    resize(ui::Twips::toPixels(QSize(12600, 9600), this));
    // Loads last, once every widget exists: showing the list calls ChooseEmployee, which touches
    // Save and the boxes.
    ui::unguarded([this] { LoadEmployees(); });
}

core::UserSettingsStore frmUserSettings::store() const
{
    // A fresh store for each call, on the program's connection with the supervisor pass given to
    // the dialog.
    return core::UserSettingsStore(startup::program().connection(), m_pass);
}

QCheckBox *frmUserSettings::checkBox(const QString &column) const
{
    // Matches the column regardless of case; an unknown column gives nullptr.
    for (const Right &r : rights)
        if (r.column.compare(column, Qt::CaseInsensitive) == 0)
            return r.box;
    return nullptr;
}

void frmUserSettings::showEmployees(const db::ResultSet &rs)
{
    grdEmployee->bind(rs, 1);
    // A list without the chosen employee leaves nobody chosen; otherwise the current row is.
    ChooseEmployee();
}

void frmUserSettings::LoadEmployees()
{
    // Column 0 has width 0 and stays hidden; column 1 holds the code that ChooseEmployee reads as
    // the employee.
    grdEmployee->setFormatString(QStringLiteral(" | Employee Code | Employee Name "));
    grdEmployee->setColWidths({0, 2000, 10000});
    showEmployees(store().employees());
}

void frmUserSettings::cmdSearch_Click()
{
    ui::GuardedProcedure p(QStringLiteral("in prjHousekeeping.frmUserSettings.cmdSearch_Click "));
    p.step(110, [this] { showEmployees(store().employeesNamed(txtSearch->text())); });
}

void frmUserSettings::setRightsEnabled(bool on)
{
    for (const Right &r : rights)
        r.box->setEnabled(on);
}

void frmUserSettings::clearRights()
{
    for (const Right &r : rights)
        r.box->setChecked(false);
}

void frmUserSettings::ChooseEmployee()
{
    // Row 0 is the header, so a row above it gives no employee.
    const int row = grdEmployee->row();
    const QString employee = row > 0 ? grdEmployee->textMatrix(row, 1) : QString();
    // The same employee again reads nothing more, unless the last read failed.
    if (employee == m_employee && !employee.isEmpty() && cmdSave->isEnabled())
        return;
    m_employee = employee;
    // Save waits for the employee's rights: a form that failed to read them would wipe them.
    // With nobody picked the boxes rest and Save says to pick a row.
    cmdSave->setEnabled(false);
    clearRights();
    setRightsEnabled(false);
    if (m_employee.trimmed().isEmpty()) {
        cmdSave->setEnabled(true);
        return;
    }
    // If this read throws, Save and the boxes stay off, so choosing the same employee again reads
    // anew.
    const db::ResultSet rs = store().rightsOf(m_employee);
    // Null is a right nobody gave, as the frame reads it.
    if (!rs.isEmpty())
        for (const Right &r : rights)
            r.box->setChecked(rs.flag(r.column));
    // An empty answer leaves every box cleared but editable.
    setRightsEnabled(true);
    cmdSave->setEnabled(true);
}

void frmUserSettings::SaveSettings()
{
    // With nobody chosen, Save hands over to the grid's rowToActOn instead of saving.
    if (m_employee.trimmed().isEmpty()) {
        grdEmployee->rowToActOn();
        return;
    }
    // Every right is sent, unchecked ones as false, so the save sets the whole set of rights.
    QHash<QString, bool> granted;
    for (const Right &r : rights)
        granted.insert(r.column, r.box->isChecked());
    store().save(m_employee, granted);
    ui::MsgBox(QStringLiteral("User Settings Has Been Saved."), ui::MsgIcon::Information, QStringLiteral("Message"));
    // Closes the dialog only after the store's save has returned and the message has been shown.
    accept();
}

} // namespace hk::admin
