#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPushButton;

namespace hk::ui {
class Grid;
}

namespace hk::rooms {

// The checklist of one cleaned room: each checklist item is marked in one of two columns and
// may carry a remark. Saving stores every item and records that the room's cleaning was
// checked; "Save/&Print" then prints the room's checklist, "&Save" returns to the room
// status board.
//
// The room status board opens it with the values of its chosen row. Closing it unloads it
// (it deletes itself), so it is always made with new.
class frmCleanItems : public QDialog
{
    Q_OBJECT
public:
    // The grid's columns: 1 the item's code (hidden), 3 its description, 4 and 5 the two
    // marks, 6 the remarks.
    enum Column { ItemCode = 1, Description = 3, MarkOK = 4, MarkNotOK = 5, FreeText = 6 };

    // Loads the checklist of room `CleanedRoomID` (trimmed).
    frmCleanItems(const QString &CleanedRoomID, const QString &CleanedRoomStation, const QString &UpdatedBy,
                  const QString &DateModified, QWidget *parent = nullptr);

    QLineEdit *txtRoomID = nullptr;
    QLineEdit *txtStation = nullptr;
    QLineEdit *txtHousekeeper = nullptr;
    QLineEdit *txtDateTagged = nullptr;
    ui::Grid *grdRoom = nullptr;
    QLineEdit *txtEnter = nullptr;
    QPushButton *cmdPrin = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void LoadChecklist();
    void markRow(int row, int col);
    void startEditing(int row, int col);
    void finishEditing();
    void cancelEditing();
    void Save(bool print);

    QString m_roomNumber;
    // The remarks as loaded, row by row, so that only the ones the user changed are sent.
    QStringList m_loadedRemarks;
    int m_editRow = 0;
};

} // namespace hk::rooms
