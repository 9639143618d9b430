/*
 * Lists the rooms whose number starts with the typed text, each with station, accommodation,
 * occupancy and any current patient, and hands back the admission number of the patient in the
 * chosen room. The constructor runs a first search, so the empty box lists every room; each edit,
 * setRoom included, searches again and rebinds the grid. rowChanged and choose both accept only a
 * data row with an admission number, so a vacant room can be seen but never chosen. Enter in the
 * box goes through chooseTyped, which may pick a row for the user first.
 */
#include "frmRoomSearch.h"

#include "db/Connection.h"
#include "ui/FieldLabel.h"
#include "ui/Grid.h"
#include "ui/GuardedProcedure.h"
#include "ui/KeyRules.h"
#include "ui/Twips.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hk::startup {

namespace {

// Grid column numbers: column 0 is the leading blank column of the format string and the seven
// widths, so data is bound from column 1. AdmissionNo is empty for a vacant room, where the left
// join finds no patient.
enum Column { Room = 1, Station, Accommodation, Occupancy, Patient, AdmissionNo };

} // namespace

frmRoomSearch::frmRoomSearch(db::Connection &connection, QWidget *parent) : QDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("frmRoomSearch"));
    setWindowTitle(QStringLiteral("Room Search"));

    txtRoom = new QLineEdit(this);
    txtRoom->setObjectName(QStringLiteral("txtRoom"));
    txtRoom->setMaxLength(20);
    txtRoom->setPlaceholderText(QStringLiteral("Room number"));
    new ui::UpperCase(txtRoom);
    // Apostrophes are kept out of the room number as typed.
    new ui::NoApostrophe(txtRoom);
    new ui::EnterKey(txtRoom, [this] { chooseTyped(); });

    grdRooms = new ui::Grid(this);
    grdRooms->setObjectName(QStringLiteral("grdRooms"));
    grdRooms->setEmptyText(QStringLiteral("No rooms match."));
    grdRooms->setAccessibleName(QStringLiteral("Rooms"));
    // Headings and widths are set once here; search only rebinds the rows.
    grdRooms->setFormatString(QStringLiteral("|<Room|<Station|<Accommodation|^Status|<Patient|<Adm.#"));
    grdRooms->setColWidths({200, 1000, 2200, 2200, 1100, 3200, 1200});
    grdRooms->setSelectionByRow(true);
    grdRooms->setSortOnHeadingClick(true);
    new ui::DownToList(txtRoom, grdRooms);

    m_status = new QLabel(this);
    auto *buttons = new QDialogButtonBox(this);
    cmdSelect = buttons->addButton(QStringLiteral("&Select"), QDialogButtonBox::AcceptRole);
    cmdCancel = buttons->addButton(QDialogButtonBox::Cancel);
    cmdSelect->setEnabled(false);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(ui::fieldLabel(QStringLiteral("Room No."), txtRoom, this));
    searchRow->addWidget(txtRoom, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(grdRooms, 1);
    layout->addWidget(m_status);
    layout->addWidget(buttons);

    connect(txtRoom, &QLineEdit::textChanged, this, [this] { ui::unguarded([this] { search(); }); });
    connect(grdRooms, &ui::Grid::currentCellChanged, this, &frmRoomSearch::rowChanged);
    connect(grdRooms, &ui::Grid::cellDoubleClicked, this, &frmRoomSearch::choose);
    connect(cmdSelect, &QPushButton::clicked, this, &frmRoomSearch::choose);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    resize(ui::Twips::toPixels(QSize(11500, 6500), this));
    // Runs with the empty box, whose pattern "%" matches every room.
    ui::unguarded([this] { search(); });
}

void frmRoomSearch::setRoom(const QString &room)
{
    // No signal blocker here: the textChanged connection reruns the search for the new text.
    txtRoom->setText(room.trimmed());
}

// The patient join takes only admissions with no DcrDate, so a room whose patients are all
// discharged reads Vacant. A confidential patient shows only the masked last name; others show
// "LAST, FIRST".
void frmRoomSearch::search()
{
    // A confidential patient's name is masked here as in the patient list.
    const db::ResultSet rs = m_connection.open(db::Sql(
        QStringLiteral("Select r.RoomID, s.Station, a.Accomodation, "
                       "Case When p.IDNum is null Then 'Vacant' Else 'Occupied' End AS Occupancy, "
                       "Case When c.Confidential = 1 Then PATIENT_DATA.dbo.ReplaceCharsAsterisks(m.LastName) "
                       "Else m.LastName + ', ' + m.FirstName End AS Patient, p.IDNum "
                       "from Build_File..tbCoRoom r "
                       "left join Build_File..tbCoStation s on s.StationID = r.StationID "
                       "left join Build_File..tbCoAccomodation a on a.AccomodationID = r.AccomodationID "
                       "left join PATIENT_DATA..tbPatient p on p.RoomID = r.RoomID and p.DcrDate is null "
                       "left join PATIENT_DATA..tbMaster m on m.HospNum = p.HospNum "
                       "left join PATIENT_DATA..tbPatient2 c on c.IDNum = p.IDNum "
                       "where r.RoomID like {} order by r.RoomID"),
        {txtRoom->text().trimmed() + QLatin1Char('%')}));
    grdRooms->bind(rs, 1);
    m_status->setText(rs.isEmpty() ? QStringLiteral("No room starts with \"%1\".").arg(txtRoom->text().trimmed())
                                   : QStringLiteral("%1 room(s)").arg(rs.rowCount()));
    // Called directly so Select follows the rebound list.
    rowChanged();
}

void frmRoomSearch::rowChanged()
{
    const int row = grdRooms->row();
    // A vacant room has no admission number, so Select stays off for it.
    cmdSelect->setEnabled(row > 0 && !grdRooms->textMatrix(row, AdmissionNo).isEmpty());
}

void frmRoomSearch::chooseTyped()
{
    // Enter in the box takes the room typed in full, or the only room listed; otherwise the user
    // picks from the list.
    if (grdRooms->row() <= 0 && grdRooms->rows() > 1 &&
        (grdRooms->rows() == 2 || grdRooms->textMatrix(1, Room).compare(txtRoom->text().trimmed(), Qt::CaseInsensitive) == 0))
        grdRooms->setCurrentCell(1, Room);
    // The step above makes row 1 current only when no row is current and a room is listed, and
    // then either just one room is listed (rows() is 2 counting the headings) or row 1 equals the
    // typed text ignoring case: "101" with 101 and 101A listed picks 101. With still no row, an
    // empty list keeps its "No room starts" message.
    if (grdRooms->row() <= 0) {
        m_status->setText(grdRooms->rows() > 1 ? QStringLiteral("Select a row first.") : m_status->text());
        return;
    }
    // choose still refuses a vacant room, so Enter on one leaves the dialog open.
    choose();
}

void frmRoomSearch::choose()
{
    const int row = grdRooms->row();
    // Same test as rowChanged, so a click on Select or a double-click cannot pass a vacant room or
    // the headings.
    if (row <= 0 || grdRooms->textMatrix(row, AdmissionNo).isEmpty())
        return;
    m_admission = grdRooms->textMatrix(row, AdmissionNo);
    accept();
}

} // namespace hk::startup
