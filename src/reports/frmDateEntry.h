#pragma once

#include <QDialog>

class QPushButton;

namespace hk::ui {
class DateField;
}

namespace hk::reports {

// The income report's range: "&Ok" accepts the two dates; "&Cancel" and the close box reject
// them, so that no report runs.
class frmDateEntry : public QDialog
{
    Q_OBJECT
public:
    explicit frmDateEntry(QWidget *parent = nullptr);

    ui::DateField *dtpStartDate = nullptr;
    ui::DateField *dtpEndDate = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;
};

} // namespace hk::reports
