#pragma once

#include "core/Access.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace hk::ui {
class DateField;
class Grid;
}

namespace hk::admin {

// The log of the changes users made, found by a free text, with the whole text of the
// chosen change below. The frame shows it modal, after the administration gate.
class frmUserUpdate : public QDialog
{
    Q_OBJECT
public:
    explicit frmUserUpdate(core::SupervisorPass pass, QWidget *parent = nullptr);

    QLabel *lblLoading = nullptr;
    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    QPushButton *cmdNewSearch = nullptr;
    QPushButton *cmdExit = nullptr;
    QLabel *lblStartDate = nullptr;
    QLabel *lblEndDate = nullptr;
    ui::DateField *dtpStartDate = nullptr;
    ui::DateField *dtpEndDate = nullptr;
    QCheckBox *chkAll = nullptr;
    QCheckBox *chkSortByDate = nullptr;
    ui::Grid *grdUpdates = nullptr;
    QTextEdit *txtChanges = nullptr;

    const QString &SearchType() const { return m_searchType; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Search();
    void Load_Grid(const QString &strType, const QString &strSearch, const QString &strModules);
    void Grid_Init();
    void NewSearch();
    void AllTicked(bool ticked);
    void clearGrid();
    // Shows the text of `column` of the current row in the changes box.
    void showChanges(int column);

    QString m_searchType;
    const core::SupervisorPass m_pass;
    // The module filter the log search was made for; it is never set.
    QString strModule;
};

} // namespace hk::admin
