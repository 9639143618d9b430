/*
 * Shows a patient browser inside an MDI area. A tree of stations, accommodations, services and
 * room groups sits on the left, a grid of patients or rooms on the right, and a search bar on top.
 * open places the sub-window from a given rectangle or from stored settings and ties its
 * activation to activated. buildTree fills the tree once. A node click sets m_nodeGroup and
 * m_nodeCode and reloads the grid; Find reloads it with the search text. LoadPatientList picks one
 * of three statements by the node's letter. A click on a patient row keeps its admission, and
 * postChargesAllowed tells listeners whether one is chosen.
 */
#include "frmList.h"

#include "db/Connection.h"
#include "core/PatientList.h"
#include "startup/Program.h"
#include "startup/clsCurrentUser.h"
#include "ui/Grid.h"
#include "ui/ChangeWatch.h"
#include "ui/GuardedProcedure.h"
#include "ui/KeyRules.h"
#include "ui/LoadToTreeView.h"
#include "ui/MsgBox.h"
#include "ui/TreeNodes.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hk::patients {

using startup::program;

namespace {

// Each string holds first letters of tree keys. The patient set is the Patient List root A with
// its branches B, C and D. The availability set is the root R with E and F. The status set holds
// the root S with its branch V.
const QString patientModes = QStringLiteral("ABCD");
const QString availabilityModes = QStringLiteral("REF");
const QString statusModes = QStringLiteral("SVG");


// The order matters. LoadPatientList matches the combo's text against these entries by index, and
// any text beyond the fourth searches by card. tvTreeView_NodeClick sets Last Name or Room #,
// which must match these entries as written.
const QStringList criteria{QStringLiteral("Last Name"), QStringLiteral("Hospital #"), QStringLiteral("Admission #"),
                           QStringLiteral("Room #"), QStringLiteral("Card #")};

// Applied by LoadPatientList to the search box's text before the text is used.
QString withoutApostrophes(QString text) { return text.remove(QLatin1Char('\'')); }

} // namespace

frmList *frmList::open(QMdiArea *area, const QRect &place)
{
    // addSubWindow makes the sub-window the list's parent, and WA_DeleteOnClose deletes that
    // window, and the list with it, when it is closed.
    auto *list = new frmList;
    QMdiSubWindow *window = area->addSubWindow(list);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The viewport can still be empty if the area has not been laid out; the fallbacks below then
    // use a size given in twips.
    const QSize room = area->viewport()->size();
    // The place a user gave the last list, else the user's settings; with neither, the list
    // fills the frame's work area.
    QSettings store;
    store.beginGroup(QStringLiteral("Settings"));
    QRect wanted = place;
    // Stored values are in twips and read only when no valid place was given and a width is
    // stored; a key that is missing takes its default on its own.
    if (!wanted.isValid() && store.contains(QStringLiteral("MainWidth")))
        wanted = ui::Twips::toPixels(QRect(store.value(QStringLiteral("MainLeft"), 1000).toInt(),
                                           store.value(QStringLiteral("MainTop"), 1000).toInt(),
                                           store.value(QStringLiteral("MainWidth"), 6500).toInt(),
                                           store.value(QStringLiteral("MainHeight"), 6500).toInt()),
                                     list);
    if (!wanted.isValid())
        wanted = QRect(QPoint(0, 0), room.isEmpty() ? ui::Twips::toPixels(QSize(6500, 6500), list) : room);
    // Each side is clamped between a minimum and the area. qBound lets the minimum win when the
    // area is smaller: with a 200 px minimum and a 100 px area, the width is 200, while with a
    // 1200 px wish and an 800 px area it is 800.
    const QSize bounds = room.isEmpty() ? wanted.size() : room;
    const QSize size(qBound(ui::Twips::toPixelsX(3000, list), wanted.width(), qMax(bounds.width(), 1)),
                     qBound(ui::Twips::toPixelsY(1500, list), wanted.height(), qMax(bounds.height(), 1)));
    window->resize(size);
    // The position is clamped so the window stays inside the area: with an area 1000 px wide, a
    // window 600 px wide and a wish of x = 700, x becomes 400.
    window->move(qBound(0, wanted.x(), qMax(0, bounds.width() - size.width())),
                 qBound(0, wanted.y(), qMax(0, bounds.height() - size.height())));
    // Only activation of this list's own sub-window calls activated; the connection is tied to the
    // list, so it ends when the list is deleted.
    QObject::connect(area, &QMdiArea::subWindowActivated, list, [list, window](QMdiSubWindow *active) {
        if (active == window)
            list->activated();
    });
    window->show();
    return list;
}

frmList::frmList(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmList"));
    // The title says first what the window shows, as the Window menu lists it.
    setWindowTitle(QStringLiteral("Patient List - QUORVEL - Housekeeping System ") + QStringLiteral(" v.%1.%2.%3")
                                                                          .arg(HK_VERSION_MAJOR)
                                                                          .arg(HK_VERSION_MINOR)
                                                                          .arg(HK_VERSION_PATCH));

    auto *titles = new QWidget(this);
    titles->setObjectName(QStringLiteral("picTitles"));
    titles->setAutoFillBackground(true);
    QPalette dark = titles->palette();
    dark.setColor(QPalette::Window, Qt::darkGray);
    dark.setColor(QPalette::WindowText, Qt::white);
    titles->setPalette(dark);
    lblTitle[0] = new QLabel(QStringLiteral("All Patients"), titles);
    lblTitle[0]->setObjectName(QStringLiteral("lblTitle_0"));
    lblTitle[1] = new QLabel(QStringLiteral("Search by:"), titles);
    lblTitle[1]->setObjectName(QStringLiteral("lblTitle_1"));
    QFont bold = lblTitle[0]->font();
    bold.setBold(true);
    lblTitle[0]->setFont(bold);
    cboSearch = new QComboBox(titles);
    cboSearch->setObjectName(QStringLiteral("cboSearch"));
    cboSearch->addItems(criteria);
    txtSearch = new QLineEdit(titles);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setAccessibleName(QStringLiteral("Search"));
    new ui::UpperCase(txtSearch);
    // Enter in the search box runs Find; the filter installed next handles Down.
    new ui::EnterKey(txtSearch, [this] { ui::unguarded([this] { Find(); }); });
    txtSearch->installEventFilter(this);
    cmdFind = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), titles);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setAccessibleName(QStringLiteral("Find"));
    cmdFind->setToolTip(QStringLiteral("Find"));
    connect(cmdFind, &QPushButton::clicked, this, [this] { ui::unguarded([this] { Find(); }); });
    // Any edit records the text and enables Find again. Find greys the button out, so its state
    // shows whether the text changed since the last search.
    connect(txtSearch, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_searchText = text;
        cmdFind->setEnabled(true);
    });
    auto *titleLayout = new QHBoxLayout(titles);
    titleLayout->setContentsMargins(6, 3, 6, 3);
    titleLayout->addWidget(lblTitle[0], 1);
    titleLayout->addWidget(lblTitle[1]);
    titleLayout->addWidget(cboSearch);
    titleLayout->addWidget(txtSearch, 1);
    titleLayout->addWidget(cmdFind);

    tvTreeView = new QTreeWidget(this);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView->setAccessibleName(QStringLiteral("Stations"));
    tvTreeView->setHeaderHidden(true);
    grdPatient = new ui::Grid(this);
    grdPatient->setObjectName(QStringLiteral("grdPatient"));
    grdPatient->setAccessibleName(QStringLiteral("Patients"));
    grdPatient->setSelectionByRow(true);
    // Post Charges charges the patient the user clicked: no line looks chosen before that.
    grdPatient->setPickedRowOnly(true);
    // Column 1 holds the admission number; grdPatient_Click and activated both read it from there.
    grdPatient->setKeyColumn(1);
    // activated reloads only when this watch reports a change on the connection, and marks it
    // again afterwards.
    m_changes = new ui::ChangeWatch(program().connection(), this);
    grdPatient->setEmptyText(QStringLiteral("No patients match."));
    grdPatient->setSortOnHeadingClick(true);
    grdPatient->installEventFilter(this);
    // A click on a cell is how a patient is chosen; see grdPatient_Click.
    connect(grdPatient, &ui::Grid::cellClicked, this, [this] { ui::unguarded([this] { grdPatient_Click(); }); });
    // A heading click only sorts: it chooses no patient, so the one clicked last stays chosen.
    connect(tvTreeView, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *node) { ui::unguarded([&] { tvTreeView_NodeClick(node); }); });

    imgSplitter = new QSplitter(Qt::Horizontal, this);
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    imgSplitter->addWidget(tvTreeView);
    imgSplitter->addWidget(grdPatient);
    // Neither pane can collapse, and each keeps at least 1500 twips, the same edge SizeControls
    // uses.
    imgSplitter->setChildrenCollapsible(false);
    imgSplitter->setStretchFactor(1, 1);
    tvTreeView->setMinimumWidth(ui::Twips::toPixelsX(1500, this));
    grdPatient->setMinimumWidth(ui::Twips::toPixelsX(1500, this));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titles);
    layout->addWidget(imgSplitter, 1);
    setMinimumWidth(ui::Twips::toPixelsX(3000, this));

    // The tree is built once, here; later reloads only change the grid.
    buildTree();
}

void frmList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The splitter has its width only once the window is laid out.
    if (!m_placed)
        SizeControls(ui::Twips::toPixelsX(2500, this));
    // m_placed keeps later shows from resetting a divider the user has moved.
    m_placed = true;
}

void frmList::buildTree()
{
    // All branch statements are fetched before any node is added.
    const auto stationsA = core::PatientList::branch(core::PatientList::Branch::PatientStations);
    const auto accomodationsA = core::PatientList::branch(core::PatientList::Branch::PatientAccomodations);
    const auto servicesA = core::PatientList::branch(core::PatientList::Branch::PatientServices);
    const auto stationsR = core::PatientList::branch(core::PatientList::Branch::AvailabilityStations);
    const auto accomodationsR = core::PatientList::branch(core::PatientList::Branch::AvailabilityAccomodations);
    const auto stationsS = core::PatientList::branch(core::PatientList::Branch::StatusStations);

    ui::TreeNodes *nodes = ui::TreeNodes::of(tvTreeView);
    // report builds a procedure whose handler shows the failure's description, the given location
    // and the number passed to step.
    const auto report = [](const QString &location) {
        return ui::GuardedProcedure([location](const QString &description, int line) {
            ui::MsgBox(description + QStringLiteral("\r\n") + location + QStringLiteral("at line %1").arg(line),
                       ui::MsgIcon::Exclamation, QStringLiteral("Application Error"));
        });
    };
    ui::GuardedProcedure load = report(QStringLiteral("in Housekeeping.frmList.Form_Load "));
    // Each branch runs as a numbered step of load and again inside its own procedure, whose
    // message names LoadToTreeView. The key letter, B for instance, is what tvTreeView_NodeClick
    // later reads from the first character of a node's key. The last argument names the root node
    // the branch hangs under.
    const auto branch = [&](int line, const auto &statement, const char *key, const char *text, const char *parent) {
        load.step(line, [&] {
            ui::GuardedProcedure branchLoad = report(QStringLiteral("in Housekeeping.frmlist.LoadToTreeView "));
            branchLoad.step(1, [&] {
                ui::LoadToTreeView(tvTreeView, program().connection(), statement, QLatin1String(key), QLatin1String(text),
                                   QLatin1String(parent));
            });
        });
    };
    const ui::NodePictures folder{QStringLiteral("CloseFolder"), QStringLiteral("OpenFolder"), QStringLiteral("OpenFolder")};
    load.step(10, [&] {
        // The Patient List root takes its own set of pictures, with Patient in the middle, while
        // the other two roots share folder.
        nodes->add({}, QStringLiteral("A"), QStringLiteral("Patient List"),
                   {QStringLiteral("CloseFolder"), QStringLiteral("Patient"), QStringLiteral("OpenFolder")});
    });
    branch(20, stationsA, "B", "Station", "A");
    branch(30, accomodationsA, "C", "Accomodation", "A");
    branch(40, servicesA, "D", "Service", "A");
    load.step(50, [&] { nodes->add({}, QStringLiteral("R"), QStringLiteral("Room Availability"), folder); });
    branch(60, stationsR, "E", "Station", "R");
    branch(70, accomodationsR, "F", "Accomodation", "R");
    load.step(80, [&] { nodes->add({}, QStringLiteral("S"), QStringLiteral("Room Status"), folder); });
    branch(90, stationsS, "V", "Station", "S");
    // Only the Patient List root starts expanded.
    load.step(100, [&] { nodes->find(QStringLiteral("A"))->setExpanded(true); });
}

void frmList::SizeControls(int x)
{
    const int total = qMax(imgSplitter->width(), ui::Twips::toPixelsX(3000, this));
    const int edge = ui::Twips::toPixelsX(1500, this);
    // The left width is clamped so both panes keep the edge. For example, with a 600 px splitter,
    // a 100 px edge and x = 550, the sizes become 500 and 100.
    const int left = qBound(edge, x, qMax(edge, total - edge));
    imgSplitter->setSizes({left, qMax(edge, total - left)});
}

void frmList::activated()
{
    // With no change on the connection, the list is not reloaded; listeners are only told again
    // whether this list has a chosen patient.
    if (!m_changes->changed()) {
        emit postChargesAllowed(!m_chosenAdmission.isEmpty());
        return;
    }
    // LoadPatientList clears the chosen admission, so it is saved first.
    const QString kept = m_chosenAdmission;
    ui::unguarded([this] { Find(); });
    // The watch is marked after the reload, so the next activation compares against the list now
    // shown.
    m_changes->mark();
    // The grid picks the same admission again when the new list still holds it.
    const int row = grdPatient->row();
    // The choice comes back only in a patient list whose current row still shows the same
    // admission in column 1; if that row now shows another admission, nothing is chosen.
    if (!kept.isEmpty() && pblnPatient && row > 0 && grdPatient->textMatrix(row, 1).trimmed() == kept)
        m_chosenAdmission = kept;
    emit postChargesAllowed(!m_chosenAdmission.isEmpty());
}

void frmList::Find()
{
    // The button stays grey until the search text changes again.
    cmdFind->setEnabled(false);
    m_searchText = txtSearch->text();
    LoadPatientList();
}

void frmList::tvTreeView_NodeClick(QTreeWidgetItem *node)
{
    // The key splits into a group letter and a code: "B12" gives group B and code 12.
    const QString key = ui::TreeNodes::key(node);
    const QString letter = key.left(1);
    const QString code = key.mid(1);
    // Only the roots A, R and S are accepted without a code; any other codeless node is ignored.
    if (code.isEmpty() && !QStringLiteral("ARS").contains(letter))
        return;
    // Clicking the node already shown neither reloads nor clears the search.
    if (letter == m_nodeGroup && code == m_nodeCode)
        return;
    m_nodeGroup = letter;
    m_nodeCode = code;
    lblTitle[0]->setText(node->text(0));
    // With m_searchText empty, LoadPatientList skips the criterion, so the node is listed in full
    // even while the box still holds text.
    m_searchText.clear();
    LoadPatientList();
    cmdFind->setEnabled(true);
    // This decides whether a row click can choose an admission. The criterion then switches to
    // Last Name for patient groups and to Room # otherwise.
    pblnPatient = patientModes.contains(letter);
    cboSearch->setCurrentText(pblnPatient ? QStringLiteral("Last Name") : QStringLiteral("Room #"));
}

void frmList::LoadPatientList()
{
    QString statementText;
    // On failure the user sees the description and the statement text goes to the user's log. Only
    // the patient statement fills statementText.
    ui::GuardedProcedure load([&](const QString &description, int) {
        ui::MsgBox(QStringLiteral("Load PatientList ") + description);
        program().CurrentUser->addlog(statementText);
    });
    // Whatever fails below, the pointer and the grid come back.
    const ui::WaitCursor wait;
    grdPatient->hide();
    const auto showAgain = qScopeGuard([this] { grdPatient->show(); });
    // A new list: no patient of it is chosen until the user clicks one.
    m_chosenAdmission.clear();
    // Listeners lose Post Charges until a row of the new list is clicked.
    emit postChargesAllowed(false);
    grdPatient->setCols(17);

    QString station, accomodation, service, statusStation;
    // The group letter picks one filter. B or E gives a station, C or F an accommodation, D a
    // service and V a status station. The roots A, R and S set none.
    if (m_nodeGroup == QLatin1String("B") || m_nodeGroup == QLatin1String("E"))
        station = m_nodeCode;
    else if (m_nodeGroup == QLatin1String("C") || m_nodeGroup == QLatin1String("F"))
        accomodation = m_nodeCode;
    else if (m_nodeGroup == QLatin1String("D"))
        service = m_nodeCode;
    else if (m_nodeGroup == QLatin1String("V"))
        statusStation = m_nodeCode;

    // The cleaned text is written back without counting as a change of the search box, so a
    // tree click lists the whole node.
    {
        const QSignalBlocker quiet(txtSearch);
        txtSearch->setText(withoutApostrophes(txtSearch->text()));
    }
    QString lastName, hospitalNumber, admission, room, card;
    // The criterion applies only when m_searchText is set, as Find and typing do and a node click
    // does not.
    if (!m_searchText.isEmpty()) {
        // The value is read after the apostrophes were removed, not from m_searchText.
        const QString value = txtSearch->text();
        const QString criterion = cboSearch->currentText();
        if (criterion == criteria[0])
            lastName = value;
        else if (criterion == criteria[1])
            hospitalNumber = value;
        else if (criterion == criteria[2])
            admission = value;
        else if (criterion == criteria[3])
            room = value;
        else
            card = value;
    }

    const bool availability = availabilityModes.contains(m_nodeGroup);
    const bool status = statusModes.contains(m_nodeGroup);
    db::Sql statement;
    if (availability) {
        // Without the menu action, only the default room set is asked for.
        const bool all = mnuViewRoomAll && mnuViewRoomAll->isChecked();
        statement = core::PatientList::roomAvailability(station.trimmed(), accomodation.trimmed(), room.trimmed(), all);
    } else if (status) {
        statement = core::PatientList::roomStatus(room, statusStation);
    } else {
        statement = core::PatientList::patients(
            {hospitalNumber, admission, card, room, station, service, accomodation, lastName});
        // Only this branch records its text for the failure log.
        statementText = statement.text();
    }

    db::ResultSet rs;
    // The statement is opened read-only in step 10 and bound in step 20; if the open fails,
    // binding is skipped.
    load.step(10, [&] { rs = program().connection().open(statement, db::OpenMode::Read); });
    if (rs.isOpen()) {
        load.step(20, [&] { grdPatient->bind(rs, 0, ui::Grid::Headings::FromColumns); });
        rs.close();
    }
    const bool patients = !availability && !status;
    // Fewer than two rows means no data under the headings. The grid is disabled, so
    // grdPatient_Click ignores clicks, and an empty patient list gets fixed headings and widths.
    if (grdPatient->rows() < 2) {
        grdPatient->setEnabled(false);
        if (patients) {
            grdPatient->clear();
            // The leading bar leaves column 0 without a heading and puts Adm.# in column 1, where
            // the admission is read.
            grdPatient->setFormatString(QStringLiteral(
                "|<Adm.# |<Last Name |<FirstName |<Middle Name |<Room |<Birth |<Sex |<Adm.Date |<Dcr.Date |<Hosp.# "
                "|<Attending Doctor |<Billing Date"));
            grdPatient->setColWidths({600, 1500, 1500, 1500, 1500, 1000, 1500, 1500, 1500, 1500, 1500, 1500});
            grdPatient->setColWidth(13, 0);
            grdPatient->setColWidth(14, 1500);
            grdPatient->setColWidth(15, 1500);
        }
    } else {
        grdPatient->setEnabled(true);
        if (patients) {
            // Sixteen widths are given, with column 13 at zero width.
            grdPatient->setColWidths({100, 1000, 2000, 2000, 2000, 1200, 2000, 800, 2000, 2000, 1500, 2000, 2000, 0, 400, 400});
            // The marks' column comes back unnamed: its heading is short, its tooltip reads the
            // marks, and it is wide enough for all three.
            grdPatient->setColWidth(0, 800);
            grdPatient->setTextMatrix(0, 0, QStringLiteral("Flag"));
            grdPatient->setHeadingToolTip(0, QStringLiteral("* discharged, ! confidential, B billed"));
        }
        else if (availability)
            grdPatient->setColWidths({2300, 1500, 800, 2000, 900, 1200, 2000});
        else
            grdPatient->setColWidths({800, 1800, 2300, 1500, 1200, 1000, 3000, 1800, 2000});
    }
}

QString frmList::selectedAdmission() const
{
    // This is the admission clicked last, not the grid's current row, so sorting leaves it
    // unchanged.
    return m_chosenAdmission;
}

void frmList::grdPatient_Click()
{
    // A disabled grid holds an empty list, so there is nothing to choose.
    if (!grdPatient->isEnabled())
        return;
    // Only a patient row names an admission; a room row would charge a room number.
    const int row = grdPatient->row();
    // Rows below 1 and any row in a room list are refused.
    if (!pblnPatient || row < 1)
        return;
    const QString admission = grdPatient->textMatrix(row, 1).trimmed();
    if (admission.isEmpty())
        return;
    m_chosenAdmission = admission;
    emit postChargesAllowed(true);
}

bool frmList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Down in the search box moves to the grid when the grid is shown, and the key is consumed.
    if (watched == txtSearch && key->key() == Qt::Key_Down && grdPatient->isVisible()) {
        grdPatient->setFocus();
        return true;
    }
    if (watched == grdPatient) {
        // Enter on the grid is swallowed; it neither moves nor chooses.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true;
        const QString typed = key->text().toUpper();
        // A single letter or digit, upper-cased, starts a new search. Typing "s" on the grid puts
        // "S" in the box and focuses it. textChanged then stores it and enables Find, but nothing
        // is searched until Enter or Find.
        if (typed.size() == 1
            && ((typed[0] >= QLatin1Char('0') && typed[0] <= QLatin1Char('9'))
                || (typed[0] >= QLatin1Char('A') && typed[0] <= QLatin1Char('Z')))) {
            // Typing on the list starts a new search text.
            txtSearch->setFocus();
            txtSearch->setText(typed);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmList::closeEvent(QCloseEvent *event)
{
    // The parent here is the sub-window, so the rectangle sent is where the list sat, in the form
    // open accepts as a place.
    emit closing(parentWidget() ? parentWidget()->geometry() : geometry());
    // Post Charges goes off, since the closing list can no longer name a patient.
    emit postChargesAllowed(false);
    QWidget::closeEvent(event);
}

} // namespace hk::patients
