#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace hk::db {
class Connection;
}
namespace hk::ui {
class Grid;
}

namespace hk::startup {

// The room search: rooms by number as the user types, each with whether it is occupied and by
// whom. Choosing an occupied room hands back its admission.
class frmRoomSearch : public QDialog
{
    Q_OBJECT
public:
    explicit frmRoomSearch(db::Connection &connection, QWidget *parent = nullptr);

    void setRoom(const QString &room);
    // The admission number of the chosen room's patient; empty when none was chosen.
    QString selectedAdmission() const { return m_admission; }

    QLineEdit *txtRoom = nullptr;
    ui::Grid *grdRooms = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void search();
    void choose();
    void chooseTyped();
    void rowChanged();

    db::Connection &m_connection;
    QLabel *m_status = nullptr;
    QString m_admission;
};

} // namespace hk::startup
