#pragma once

#include "core/Access.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace hk::db {
class ResultSet;
}

namespace hk::core {
class UserSettingsStore;
}

namespace hk::ui {
class Grid;
}

namespace hk::admin {

// A supervisor gives each employee of the housekeeping department the rights that the frame
// applies: one check box per flag column of the rights row. The frame shows it modal, after
// the administration gate.
class frmUserSettings : public QDialog
{
    Q_OBJECT
public:
    explicit frmUserSettings(core::SupervisorPass pass, QWidget *parent = nullptr);

    // One right: the column of the rights row and its check box.
    struct Right
    {
        QString column;
        QCheckBox *box = nullptr;
    };

    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    ui::Grid *grdEmployee = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdExit = nullptr;
    // In the order the save sends them, from SR to CheckList.
    QList<Right> rights;

    // The code of the employee chosen last, as the grid shows it; empty while none is chosen.
    const QString &chosenEmployee() const { return m_employee; }
    QCheckBox *checkBox(const QString &column) const;

private:
    void LoadEmployees();
    void cmdSearch_Click();
    void ChooseEmployee();
    void SaveSettings();
    void showEmployees(const db::ResultSet &rs);
    core::UserSettingsStore store() const;
    void clearRights();
    void setRightsEnabled(bool on);

    const core::SupervisorPass m_pass;

    QString m_employee;
};

} // namespace hk::admin
