#pragma once

#include <QDialog>

class QPushButton;

namespace hk::ui {
class DateField;
}

namespace hk::reports {

// The date prompt of the rooms-cleaned and defective-rooms reports: "&Enter" runs the report
// that `selection` names ("RoomsCleaned" or "DefectiveRooms") for the two dates, "&Close" runs
// nothing.
class frmReportDate : public QDialog
{
    Q_OBJECT
public:
    explicit frmReportDate(const QString &selection, QWidget *parent = nullptr);

    ui::DateField *dtpStartDate = nullptr;
    ui::DateField *dtpEndDate = nullptr;
    QPushButton *cmdEnter = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void Enter();

    QString m_selection;
};

} // namespace hk::reports
