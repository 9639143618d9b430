#pragma once

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace hk::ui {
class DateField;
class Grid;
}

namespace hk::rooms {

// Finds any room through a tree of stations and accommodations and sets its status: active,
// inactive, out of order for a date range, or on hold until a date.
//
// Exit hides the screen, so the next opening finds its tree, filters, grid and entry as they
// were; closing it by its close box discards it. The frame opens it modal:
// frmUpdateRoomStatus::instance(frame)->exec().
class frmUpdateRoomStatus : public QDialog
{
    Q_OBJECT
public:
    // The one loaded instance; loads it (with `parent`) when there is none.
    static frmUpdateRoomStatus *instance(QWidget *parent = nullptr);

    // The status choices, in the order of optRoomStatus.
    enum Choice { Active, OutOfOrder, Inactive, OnHold };
    // The date pickers, in the order of DTPicker1.
    enum Picker { Until, From, To };
    // The commands, in the order of cmdOptions.
    enum Command { Save, Exit };

    QTreeWidget *tvTreeView = nullptr;
    ui::Grid *grdRooms = nullptr;
    QLineEdit *txtRoom = nullptr;
    QLineEdit *txtStation = nullptr;
    QLineEdit *txtAccomodation = nullptr;
    QLineEdit *txtRemarks = nullptr;
    std::array<QRadioButton *, 4> optRoomStatus{};
    std::array<ui::DateField *, 3> DTPicker1{};
    std::array<QPushButton *, 2> cmdOptions{};
    QPushButton *cmdClear = nullptr;

    // Set by clicks in the tree; every reload of the room grid uses them.
    const QString &StationFilter() const { return m_stationFilter; }
    const QString &AccomodationFilter() const { return m_accomodationFilter; }

    void FormatRoomGrid();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    explicit frmUpdateRoomStatus(QWidget *parent);
    QWidget *buildEntry();
    void buildTree();

    void tvTreeView_NodeClick(QTreeWidgetItem *node);
    void LoadRooms();
    void grdRooms_Click(int row);
    void LoadRoom(const QString &number, bool fromKeyPress);
    void chooseStatus(int choice);
    void showStatus(int choice, bool on);
    int chosenStatus() const;
    void SaveRoomStatus();
    void Clear();

    QString m_stationFilter;
    QString m_accomodationFilter;
    // The room whose details the entry shows: a save acts on it only.
    QString m_loadedRoom;
};

} // namespace hk::rooms
