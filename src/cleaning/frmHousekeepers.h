#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace hk::ui {
class Grid;
}

namespace hk::core {
class HousekeeperStore;
}

namespace hk::cleaning {

// The housekeepers' master file: the list of the cleaning crew, and the entry of a new
// housekeeper or a change to one.
class frmHousekeepers : public QDialog
{
    Q_OBJECT
public:
    explicit frmHousekeepers(QWidget *parent = nullptr);

    enum Tab { HousekeepersTab, NewEntryTab };

    QPushButton *cmdNew = nullptr;
    QPushButton *cmdEdit = nullptr;
    QTabWidget *tabHousekeepers = nullptr;
    ui::Grid *grdHousekeepers = nullptr;
    QCheckBox *chkInActive = nullptr;
    QLineEdit *txtRecCount = nullptr;
    QLineEdit *txtFirstName = nullptr;
    QLineEdit *txtMiddleName = nullptr;
    QLineEdit *txtLastName = nullptr;
    QRadioButton *optActive = nullptr;
    QRadioButton *optInActive = nullptr;
    // "Active" and "In-Active": one choice.
    QButtonGroup *grpStatus = nullptr;
    QPushButton *cmdSave = nullptr;

private:
    QWidget *buildEntry();
    void LoadScreen();
    int NextHousekeeperNo();
    void FormatList();
    void ShowInActive(bool on);
    void NewHousekeeper();
    void ShowHousekeeper();
    void showActive(bool active);
    void SaveHousekeeper();
    core::HousekeeperStore store() const;

    // Set by "&New", cleared by a housekeeper shown for editing: a new housekeeper's number
    // is drawn again when it is saved.
    bool m_new = false;
};

} // namespace hk::cleaning
