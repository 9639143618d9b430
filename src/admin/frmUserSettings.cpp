#include "frmUserSettings.h"

#include "db/Connection.h"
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

namespace {

struct RightBox
{
    const char *group;
    const char *caption;
    const char *column;
};

// In the order of the rights row as the save procedure takes it.
const RightBox rightBoxes[] = {
    {"File", "Search Room", "SR"},
    {"File", "Charge Linen", "CL"},
    {"File", "Close Room", "CR"},
    {"File", "Rooms for Occupancy", "RO"},
    {"File", "With Discharge Notice", "DN"},
    {"Viewing", "Room Availabilty", "RoomAvail"},
    {"Viewing", "Room Status", "RoomStat"},
    {"Viewing", "Recent Admission", "RecentAdm"},
    {"File Maintenance", "Cancellation", "Cancellation"},
    {"File Maintenance", "Reprint ChargeSlip", "Reprint"},
    {"File Maintenance", "Update Room Status", "UpdateRoom"},
    {"Reprot", "Room Availability", "RA"},
    {"Reprot", "Rooms Cleaned", "RC"},
    {"Reprot", "Rooms Closed", "RoomsCleaned"},
    {"Reprot", "Defective Rooms", "Defective"},
    {"Reprot", "Income Report", "Income"},
    {"Communication", "Rooms For Cleaning", "Cleaning"},
    {"Communication", "Engineering", "Engineering"},
    {"Communication", "Activate Room", "Activateroom"},
    {"Others", "Room Log", "RoomLog"},
    {"Others", "Check List", "CheckList"},
};

const QString employeeColumns = QStringLiteral(" Select EmployeeID, LastName+', '+FirstName+''+MiddleName AS Name ");
const QString housekeepingStaff = QStringLiteral(" From password..tbpasswordMain  Where DepartmentID = '00' or DepartmentID = 'HK'");
const QString searchPattern = QStringLiteral(" Select EmployeeID, LastName+', '+FirstName+''+MiddleName AS Name"
                                             " From password..tbpasswordMain"
                                             " Where (DepartmentID = '00' or DepartmentID = 'HK')"
                                             " And LastName like   '%'+{}+'%' ");

// The two rights that the save sends as words rather than digits; the procedure stores both
// kinds as 1 and 0.
bool sentAsWord(const QString &column)
{
    return column == QLatin1String("RoomLog") || column == QLatin1String("CheckList");
}

} // namespace

frmUserSettings::frmUserSettings(QWidget *parent) : QDialog(parent)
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
    for (const RightBox &r : rightBoxes) {
        const QString group = QLatin1String(r.group);
        if (!groupLayouts.contains(group)) {
            auto *frame = new QGroupBox(group, this);
            auto *boxes = new QVBoxLayout(frame);
            boxes->setAlignment(Qt::AlignTop);
            const int n = int(groupLayouts.size());
            groups->addWidget(frame, n / 3, n % 3);
            groupLayouts.insert(group, boxes);
        }
        auto *box = new QCheckBox(QLatin1String(r.caption), this);
        box->setObjectName(QStringLiteral("chk") + QLatin1String(r.column));
        groupLayouts.value(group)->addWidget(box);
        rights.append({QLatin1String(r.column), box});
    }

    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setAutoDefault(false);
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

    connect(txtSearch, &QLineEdit::textChanged, this, &frmUserSettings::cmdSearch_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmUserSettings::cmdSearch_Click);
    connect(grdEmployee, &ui::Grid::currentCellChanged, this, [this] { ui::unguarded([this] { ChooseEmployee(); }); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { ui::unguarded([this] { SaveSettings(); }); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);

    resize(ui::Twips::toPixels(QSize(12600, 9600), this));
    ui::unguarded([this] { LoadEmployees(); });
}

QCheckBox *frmUserSettings::checkBox(const QString &column) const
{
    for (const Right &r : rights)
        if (r.column.compare(column, Qt::CaseInsensitive) == 0)
            return r.box;
    return nullptr;
}

void frmUserSettings::showEmployees(const QString &statementPattern, const QStringList &values)
{
    const db::ResultSet rs = startup::program().connection().open(db::Sql(statementPattern, values), db::OpenMode::Read);
    grdEmployee->bind(rs, 1);
    // A list without the chosen employee leaves nobody chosen; otherwise the current row is.
    ChooseEmployee();
}

void frmUserSettings::LoadEmployees()
{
    grdEmployee->setFormatString(QStringLiteral(" | Employee Code | Employee Name "));
    grdEmployee->setColWidths({0, 2000, 10000});
    showEmployees(employeeColumns + housekeepingStaff, {});
}

void frmUserSettings::cmdSearch_Click()
{
    ui::GuardedProcedure p(QStringLiteral("in prjHousekeeping.frmUserSettings.cmdSearch_Click "));
    p.step(110, [this] { showEmployees(searchPattern, {txtSearch->text()}); });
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
    const db::ResultSet rs = startup::program().connection().open(
        db::Sql(QStringLiteral("Select * from Housekeeping..tbUserSettings Where EmployeeID = {}"), {m_employee.trimmed()}),
        db::OpenMode::Change);
    // Null is a right nobody gave, as the frame reads it.
    if (!rs.isEmpty())
        for (const Right &r : rights)
            r.box->setChecked(rs.flag(r.column));
    setRightsEnabled(true);
    cmdSave->setEnabled(true);
}

void frmUserSettings::SaveSettings()
{
    // The code goes as the grid shows it; the procedure trims it.
    if (m_employee.trimmed().isEmpty()) {
        grdEmployee->rowToActOn();
        return;
    }
    QString pattern = QStringLiteral("Housekeeping..spSave_UserSettings {}");
    QStringList values{m_employee};
    for (const Right &r : rights) {
        const bool tight = r.column == QLatin1String("SR") || r.column == QLatin1String("Engineering");
        pattern += tight ? QStringLiteral(",{}") : QStringLiteral(", {}");
        if (sentAsWord(r.column))
            values << (r.box->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
        else
            values << (r.box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    startup::program().connection().execute(db::Sql(pattern, values));
    ui::MsgBox(QStringLiteral("User Settings Has Been Saved."), ui::MsgIcon::Information, QStringLiteral("Message"));
    accept();
}

} // namespace hk::admin
