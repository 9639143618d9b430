/*
 * Shows the undischarged patients found by a name or an admission number and hands back the
 * admission number of the one the user picks. Each edit of the name box reruns find and rebinds
 * the grid, after which rowChanged enables Select only for a data row carrying an admission
 * number; choose applies the same test before storing the number and accepting. The event filter
 * links the keyboard between the box and the list. The constructor lists nothing: the first list
 * appears on the first edit or on setName.
 */
#include "frmPatientSearch.h"

#include "db/Connection.h"
#include "ui/FieldLabel.h"
#include "ui/Grid.h"
#include "ui/GuardedProcedure.h"
#include "ui/KeyRules.h"
#include "ui/Twips.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace hk::startup {

namespace {

// Grid column numbers of a result row: column 0 is the leading blank column that the format
// string's first bar and the seven widths reserve, so the data starts at 1, matching bind(rs, 1).
enum Column { AdmissionNo = 1, LastName, FirstName, MiddleName, Room, AdmissionDate };

} // namespace

frmPatientSearch::frmPatientSearch(db::Connection &connection, QWidget *parent) : QDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("frmPatientSearch"));
    setWindowTitle(QStringLiteral("Patient Search"));

    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setMaxLength(60);
    txtName->setPlaceholderText(QStringLiteral("Last name, first name or admission number"));
    // Input is upper-cased as typed, and Enter in the box runs choose on the grid's current row;
    // the filter installed next adds the Down key.
    new ui::UpperCase(txtName);
    new ui::EnterKey(txtName, [this] { choose(); });
    txtName->installEventFilter(this);

    grdPatients = new ui::Grid(this);
    grdPatients->setObjectName(QStringLiteral("grdPatients"));
    grdPatients->setAccessibleName(QStringLiteral("Patients"));
    grdPatients->setSelectionByRow(true);
    grdPatients->setSortOnHeadingClick(true);
    grdPatients->installEventFilter(this);

    m_status = new QLabel(this);
    auto *buttons = new QDialogButtonBox(this);
    cmdSelect = buttons->addButton(QStringLiteral("&Select"), QDialogButtonBox::AcceptRole);
    cmdCancel = buttons->addButton(QDialogButtonBox::Cancel);
    // With auto-default off no button claims Enter, so Enter is left to the box's handler and the
    // event filter instead of pressing Select; Select stays off until rowChanged finds a usable
    // row.
    cmdSelect->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    cmdSelect->setEnabled(false);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(ui::fieldLabel(QStringLiteral("Last Name"), txtName, this));
    searchRow->addWidget(txtName, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(grdPatients, 1);
    layout->addWidget(m_status);
    layout->addWidget(buttons);

    // Every keystroke reruns the query; setName blocks this signal and searches once itself.
    connect(txtName, &QLineEdit::textChanged, this, [this] { ui::unguarded([this] { search(); }); });
    connect(grdPatients, &ui::Grid::currentCellChanged, this, &frmPatientSearch::rowChanged);
    connect(grdPatients, &ui::Grid::cellDoubleClicked, this, &frmPatientSearch::choose);
    connect(cmdSelect, &QPushButton::clicked, this, &frmPatientSearch::choose);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The size is given in twips and converted for the screen.
    resize(ui::Twips::toPixels(QSize(11000, 6000), this));
}

db::ResultSet frmPatientSearch::find(db::Connection &connection, const QString &text)
{
    // "LAST, FIRST MIDDLE": the part after the comma is matched against the first and middle
    // names together, so the name the slip shows finds its patient again.
    const QString typed = text.trimmed();
    // Example: "SMITH, JOHN A" gives last "SMITH" and first "JOHN A"; "SMITH" with no comma gives
    // an empty first part, whose "%" pattern matches any first name. The whole trimmed text is
    // also compared with the admission number.
    const qsizetype comma = typed.indexOf(QLatin1Char(','));
    const QString last = comma < 0 ? typed : typed.left(comma).trimmed();
    const QString first = comma < 0 ? QString() : typed.mid(comma + 1).trimmed();
    // Only admissions with no DcrDate are returned, at most 1000, ordered by last name, first name
    // and admission number. A confidential patient matches only the exact admission number, and
    // the row then shows the names masked by the server function and no middle name.
    return connection.open(db::Sql(
        QStringLiteral("Select TOP 1000 p.IDNum AS [Adm.#], "
                       "Case When ISNULL(c.Confidential, 0) = 1 Then PATIENT_DATA.dbo.ReplaceCharsAsterisks(m.LastName) "
                       "Else m.LastName End AS [Last Name], "
                       "Case When ISNULL(c.Confidential, 0) = 1 Then PATIENT_DATA.dbo.ReplaceCharsAsterisks(m.FirstName) "
                       "Else m.FirstName End AS [First Name], "
                       "Case When ISNULL(c.Confidential, 0) = 1 Then '' Else ISNULL(m.MiddleName, '') End AS [Middle Name], "
                       "ISNULL(p.RoomID, '') AS Room, CONVERT(varchar(50), p.AdmDate, 100) AS [Adm.Date] "
                       "from PATIENT_DATA..tbPatient p "
                       "inner join PATIENT_DATA..tbMaster m on m.HospNum = p.HospNum "
                       "left join PATIENT_DATA..tbPatient2 c on c.IDNum = p.IDNum "
                       "where p.DcrDate is null and (p.IDNum = {} or (ISNULL(c.Confidential, 0) = 0 "
                       "and m.LastName like {} "
                       "and RTRIM(ISNULL(m.FirstName, '') + ' ' + ISNULL(m.MiddleName, '')) like {})) "
                       "order by m.LastName, m.FirstName, p.IDNum"),
        {typed, last + QLatin1Char('%'), first + QLatin1Char('%')}));
}

void frmPatientSearch::setName(const QString &name)
{
    {
        // The blocker keeps setText from firing textChanged, so the search below runs once rather
        // than twice.
        const QSignalBlocker quiet(txtName);
        txtName->setText(name.trimmed());
    }
    ui::unguarded([this] { search(); });
}

void frmPatientSearch::search()
{
    const db::ResultSet rs = find(m_connection, txtName->text());
    // The list is cleared and its headings and widths set again on every search, before the rows
    // are bound from column 1.
    grdPatients->clear();
    grdPatients->setFormatString(
        QStringLiteral("|<Adm.#|<Last Name|<First Name|<Middle Name|<Room|<Adm.Date"));
    grdPatients->setColWidths({200, 1100, 2000, 2000, 1600, 900, 2000});
    grdPatients->bind(rs, 1);
    m_status->setText(rs.isEmpty() ? QStringLiteral("No admitted patient is found by \"%1\".").arg(txtName->text().trimmed())
                                   : QStringLiteral("%1 patient(s)").arg(rs.rowCount()));
    // Row 1 is the first patient and row 0 the headings, so an empty result leaves no patient
    // current; rowChanged is then called directly so Select follows the new row.
    grdPatients->setRow(rs.isEmpty() ? 0 : 1);
    rowChanged();
}

void frmPatientSearch::rowChanged()
{
    const int row = grdPatients->row();
    // Row 0 is the heading row, and a row without an admission number has nothing to hand back.
    cmdSelect->setEnabled(row > 0 && !grdPatients->textMatrix(row, AdmissionNo).isEmpty());
}

void frmPatientSearch::choose()
{
    const int row = grdPatients->row();
    // Double-clicks on the headings and Enter on an empty list arrive here too and are ignored.
    if (row <= 0 || grdPatients->textMatrix(row, AdmissionNo).isEmpty())
        return;
    m_admission = grdPatients->textMatrix(row, AdmissionNo);
    accept();
}

bool frmPatientSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Down goes from the name to the list; Enter on the list picks its current row.
        if (watched == txtName && key == Qt::Key_Down && grdPatients->rows() > 1) {
            grdPatients->setFocus();
            // Returning true consumes the key so the watched widget does not act on it as well;
            // Down with no patient listed stays in the box.
            return true;
        }
        if (watched == grdPatients && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            choose();
            return true;
        }
    }
    // Other events and keys take the normal path.
    return QDialog::eventFilter(watched, event);
}

} // namespace hk::startup
