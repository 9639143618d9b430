#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace hk::ui {
class DateField;
class Grid;
}

namespace hk::rooms {

class TurnaroundChart;

// The median and the slowest turnarounds of the rooms of each station, for the patients who
// left a room between two dates, as a list and as a chart of the turnaround chosen.
class frmStationTurnaround : public QDialog
{
    Q_OBJECT
public:
    explicit frmStationTurnaround(QWidget *parent = nullptr);

    enum Column { ColStation = 1, ColTurnaround, ColCycles, ColMedian, ColSlowest, ColSlowestRoom };

    ui::DateField *StartDate = nullptr;
    ui::DateField *EndDate = nullptr;
    QPushButton *cmdView = nullptr;
    QComboBox *cboTurnaround = nullptr;
    ui::Grid *grdStations = nullptr;
    TurnaroundChart *chtStations = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    struct Figure
    {
        QString station;
        QString turnaround;
        double medianMinutes;
        double slowestMinutes;
    };

    void ViewTurnarounds();
    void ShowChart();

    QList<Figure> m_figures;
};

} // namespace hk::rooms
