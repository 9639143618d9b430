#pragma once

#include <QDialog>

class QDateEdit;
class QPushButton;

namespace hk::reports {

// The income report's range: "&Ok" keeps the two dates in ReportStartDate and ReportEndDate;
// "&Cancel" and the close box leave ReportStartDate null, so that no report runs.
class frmDateEntry : public QDialog
{
    Q_OBJECT
public:
    explicit frmDateEntry(QWidget *parent = nullptr);

    QDateEdit *dtpStartDate = nullptr;
    QDateEdit *dtpEndDate = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

public slots:
    void accept() override;
    void reject() override;
};

} // namespace hk::reports
