#pragma once

#include "core/SaveOrder.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace hk::core {
class RoomStates;
}

namespace hk::cleaning {

// Records what became of a room that a discharge or transfer left for the crew: cleaned by a
// housekeeper on a shift, closed for cleaning, or defective. A save first takes the room off the
// waiting list, which only the first of two workstations can do, so one room is never recorded
// twice.
class frmUpdateRoom : public QDialog
{
    Q_OBJECT
public:
    // `room` is the room picked in the list; `afterCleanedSave` recounts the frame's notices.
    frmUpdateRoom(const QString &room, std::function<void()> afterCleanedSave, QWidget *parent = nullptr);

    // The outcomes, in the order of optStatus, and the codes they stand for.
    enum Outcome { Cleaned, Closed, Defective };

    // The search text handed to the housekeeper search.
    QString strSearchLastName;

    QLineEdit *txtIDNum = nullptr;
    QLineEdit *txtPatientName = nullptr;
    QLineEdit *txtRoomNumber = nullptr;
    QLineEdit *txtNewRoomNumber = nullptr;
    QLineEdit *txtStation = nullptr;
    QLineEdit *txtDcrDate = nullptr;
    std::array<QRadioButton *, 3> optStatus{};
    QLineEdit *txtHousekeeperID = nullptr;
    QPushButton *cmdSearch = nullptr;
    QLineEdit *txtHousekeeperName = nullptr;
    QLineEdit *txtDisposition = nullptr;
    QComboBox *cboShift = nullptr;
    QWidget *fraCleaned = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;
    QGroupBox *fraRemarks = nullptr;
    QPlainTextEdit *txtRemarks2 = nullptr;
    QPushButton *cmdSave2 = nullptr;
    QPushButton *cmdClose2 = nullptr;

    // The outcome code chosen: "1" cleaned, "0" closed for cleaning, "2" defective; empty
    // until a choice is made.
    const QString &outcome() const { return m_outcome; }

private:
    QWidget *buildPatientBox();
    QWidget *buildCleanedPanel();
    QWidget *buildRemarksPanel();
    void LoadShifts();
    void LoadRoom();
    void chooseOutcome(int outcome);
    void SearchHousekeeper();
    void housekeeperTyped();
    bool cleanedEntryComplete();
    void PostRoomCleaned();
    void PostRemarks();
    // Records the outcome in one save (after the sign-off, when it asks one), taking the room
    // off the waiting list first and logging a change of its state code; the refusal of a room
    // that no longer waits, or the success, is shown.
    core::SaveResult RecordOutcome(bool signOff, const std::function<void(const core::RoomStates &)> &outcome);

    QString m_room;
    // The room that the cleaning statements name: the room the patient left.
    QString m_roomLeft;
    QString m_outcome;
    // The number of the housekeeper the search found and the name box shows; empty while the
    // number box holds anything else.
    QString m_housekeeper;
    std::function<void()> m_afterCleanedSave;
};

} // namespace hk::cleaning
