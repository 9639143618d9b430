/*
 * Lists, for each station, the median and slowest turnaround of its rooms for patients who left a
 * room between two dates, and charts one kind of turnaround. ViewTurnarounds checks the dates and
 * runs the query. It refills the grid with one row per result row and keeps each row's station,
 * kind and minutes in m_figures. ShowChart then draws bars only for the figures whose kind matches
 * the combo's text. Changing the combo redraws the chart from m_figures without a new query; only
 * View and the constructor query.
 */
#include "frmStationTurnaround.h"

#include "Turnaround.h"
#include "TurnaroundChart.h"

#include "db/Connection.h"
#include "core/RoomLists.h"
#include "startup/Program.h"
#include "ui/FieldLabel.h"
#include "ui/DatePicker.h"
#include "ui/Grid.h"
#include "ui/GuardedProcedure.h"
#include "ui/MsgBox.h"
#include "ui/TitleStrip.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

namespace hk::rooms {

namespace {

const QString stationHeadings = QStringLiteral(" | Station | Turnaround | >Cycles | >Median | >Slowest | Slowest Room");
const QList<int> stationWidths{100, 3000, 2200, 900, 1800, 1800, 1400};

} // namespace

frmStationTurnaround::frmStationTurnaround(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStationTurnaround"));
    setWindowTitle(QStringLiteral("HOUSEKEEPING"));

    StartDate = ui::datePicker(this, QStringLiteral("StartDate"));
    // The start date opens one month before today, so the first view covers the last month.
    StartDate->setDate(QDate::currentDate().addMonths(-1));
    EndDate = ui::datePicker(this, QStringLiteral("EndDate"));
    cmdView = new QPushButton(QStringLiteral("&View"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdView->setAutoDefault(false);
    cboTurnaround = new QComboBox(this);
    cboTurnaround->setObjectName(QStringLiteral("cboTurnaround"));
    // ShowChart compares these texts with each row's Turnaround text, so a station gets a bar only
    // when the query returns exactly these words.
    cboTurnaround->addItems({QStringLiteral("Discharge to cleaned"), QStringLiteral("Cleaned to ready"),
                             QStringLiteral("Ready to admission")});

    auto *dates = new QHBoxLayout;
    dates->addWidget(ui::fieldLabel(QStringLiteral("Patients who left a room from"), StartDate, this));
    dates->addWidget(StartDate);
    dates->addWidget(ui::fieldLabel(QStringLiteral("To"), EndDate, this));
    dates->addWidget(EndDate);
    dates->addWidget(cmdView);
    dates->addStretch(1);
    dates->addWidget(ui::fieldLabel(QStringLiteral("Chart"), cboTurnaround, this));
    dates->addWidget(cboTurnaround);

    grdStations = new ui::Grid(this);
    grdStations->setObjectName(QStringLiteral("grdStations"));
    grdStations->setEmptyText(QStringLiteral("No stations."));
    grdStations->setAccessibleName(QStringLiteral("Stations"));
    grdStations->setSelectionByRow(true);
    grdStations->setFormatString(stationHeadings);
    grdStations->setColWidths(stationWidths);
    // Only the heading row exists until a view fills the grid.
    grdStations->setRows(1);

    chtStations = new TurnaroundChart(this);
    auto *chartArea = new QScrollArea(this);
    chartArea->setWidget(chtStations);
    chartArea->setAccessibleName(QStringLiteral("Turnaround chart"));
    chartArea->setWidgetResizable(true);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(grdStations);
    split->addWidget(chartArea);
    split->setChildrenCollapsible(false);

    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ui::TitleStrip(QStringLiteral("Room Turnaround by Station"), this));
    layout->addLayout(dates);
    layout->addWidget(split, 1);
    layout->addLayout(bottom);

    connect(cmdView, &QPushButton::clicked, this, [this] { ui::unguarded([this] { ViewTurnarounds(); }); });
    // Choosing another kind only redraws the chart from the figures already loaded.
    connect(cboTurnaround, &QComboBox::currentIndexChanged, this, &frmStationTurnaround::ShowChart);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);

    resize(ui::Twips::toPixels(QSize(12600, 10800), this));
    // The list and the chart share the room the window gives them.
    split->setSizes({height() / 2, height() / 2});
    // The last month is what a supervisor asks about first; it shows without a click.
    ui::unguarded([this] { ViewTurnarounds(); });
}

void frmStationTurnaround::ViewTurnarounds()
{
    // A single day, where start equals end, is allowed. When the start is later than the end, the
    // grid and chart keep the figures of the last good view.
    if (StartDate->date() > EndDate->date()) {
        ui::MsgBox(QStringLiteral("The first day comes after the last day."), ui::MsgIcon::Exclamation);
        return;
    }
    // Both dates go to the query as text, with a two-digit month and day and a four-digit year.
    const QString dateFormat = QStringLiteral("MM/dd/yyyy");
    db::ResultSet rs = core::RoomLists(startup::program().connection()).stationTurnaround(StartDate->date().toString(dateFormat), EndDate->date().toString(dateFormat));
    // The figures are cleared together with the grid, so the list and the chart always come from
    // the same query.
    m_figures.clear();
    grdStations->setRows(1);
    for (; !rs.eof(); rs.moveNext()) {
        // Minutes that are not a number become 0, both in the chart and in the formatted cells.
        const Figure figure{rs.text(QStringLiteral("Station")), rs.text(QStringLiteral("Turnaround")),
                            rs.text(QStringLiteral("MedianMinutes")).toDouble(),
                            rs.text(QStringLiteral("SlowestMinutes")).toDouble()};
        m_figures << figure;
        // The first cell is blank to match the blank first heading. Median and slowest are
        // formatted by turnaroundText, while the cycles and slowest room are shown as the query
        // returns them.
        grdStations->addRow({QString(), figure.station, figure.turnaround, rs.text(QStringLiteral("Cycles")),
                             turnaroundText(figure.medianMinutes), turnaroundText(figure.slowestMinutes),
                             rs.text(QStringLiteral("SlowestRoom"))});
    }
    // The chart is redrawn after every query. With no rows, it receives an empty list of bars.
    ShowChart();
}

void frmStationTurnaround::ShowChart()
{
    QList<TurnaroundChart::Bar> bars;
    for (const Figure &figure : m_figures)
        if (figure.turnaround == cboTurnaround->currentText())
            bars << TurnaroundChart::Bar{figure.station, figure.medianMinutes, figure.slowestMinutes};
    chtStations->setBars(bars);
}

} // namespace hk::rooms
