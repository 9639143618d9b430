#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace hk::ui {
class Grid;
}

namespace hk::core {
class CheckListStore;
}

namespace hk::rooms {

// The master list of room checklist items: each with a code, a description, the section of
// the room it belongs to and a status. The frame shows it modal.
class frmRmCheckList : public QDialog
{
    Q_OBJECT
public:
    explicit frmRmCheckList(QWidget *parent = nullptr);

    ui::Grid *grdRoomCheckList = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdEdit = nullptr;
    QGroupBox *fraEntry = nullptr;
    QLineEdit *txtCode = nullptr;
    QLineEdit *txtDescription = nullptr;
    QComboBox *txtSection = nullptr;
    QRadioButton *optActive = nullptr;
    QRadioButton *optInActive = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdExit = nullptr;

private:
    void ShowCheckList();
    void AddItem();
    void EditItem();
    void SaveItem();
    void startEntry();

    // The section codes the checklist table keeps: "1" for "BedRoom", "2" for "CR", and the
    // empty code for any other section typed.
    core::CheckListStore store() const;

    // Whether the entry form holds a new item rather than one picked from the list.
    bool m_isNew = false;
};

} // namespace hk::rooms
