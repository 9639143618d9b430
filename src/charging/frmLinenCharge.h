#pragma once

#include "core/ChargeSlip.h"
#include "db/Money.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class QLineEdit;
class QPushButton;

namespace hk::ui {
class Grid;
}

namespace hk::core {
class ChargeStore;
}

namespace hk::charging {

// The patient's accountability slip: linen and laundry supplies charged to one admitted
// patient on one numbered slip. In entry mode the user types the lines (item code, then
// quantity); in nurse-request mode the lines are the patient's pending requests and the user
// only saves them. Save/Print posts every line in one transaction, previews the slip and
// closes the form.
class frmLinenCharge : public QDialog
{
    Q_OBJECT
public:
    // The charge grid's columns.
    enum Column { RowHead, Code, Description, Quantity, Amount, RequestReference };

    // Loads the slip for `admission`, the patient the user picked (none: an empty slip that
    // finds its patient by name); `NurseCommuncation` opens it on that admission's pending
    // nurse requests. Open it through open() or openNurseRequests(), which ask first whether
    // the patient may be charged.
    frmLinenCharge(QWidget *parent, const QString &admission, bool NurseCommuncation = false);
    ~frmLinenCharge() override;

    // Opens the slip for the picked admission, modal or not. A patient who may not be charged
    // is refused with the reason, and no slip opens.
    static void open(QWidget *parent, const QString &admission, bool modal);
    // Opens the slip, modeless, on the pending nurse requests of `admission`. With none pending
    // (served or revoked meanwhile) or a patient who may not be charged, it says so and opens
    // nothing: returns null.
    static frmLinenCharge *openNurseRequests(QWidget *parent, const QString &admission);

    // The admission the slip charges now.
    QString AdmNum() const;

    const QString &SelMode() const { return m_selMode; }
    // The amount of the line completed last.
    db::Money myStrChargeAmt;

    QLineEdit *txtName = nullptr;
    QLineEdit *txtHospNum = nullptr;
    QLineEdit *txtAdmNum = nullptr;
    QLineEdit *txtDateAdmitted = nullptr;
    QLineEdit *txtRoom = nullptr;
    QLineEdit *txtChargeSlip = nullptr;
    QLineEdit *txtChargedBy = nullptr;
    QLineEdit *txtIssuedBy = nullptr;
    ui::Grid *flgQuery = nullptr;
    QLineEdit *txtEnter = nullptr;
    QLineEdit *txtTotal = nullptr;
    QPushButton *cmdList = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdClose = nullptr;

    // Close, Esc and the close box: asks before entered charges are dropped.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHeader();
    // Whether row 1 holds an item code.
    bool hasFirstLine() const;
    void Load(const QString &admission);
    // Shows the admission on the slip; false when the patient search does not know it.
    bool ValidatePatient(const QString &admission);
    void showPatient();
    // The patient is on the slip: its lines may be typed, from the first cell.
    void startLines();
    void InitChargeGrid();
    void placeEditor();
    void moveEditor(int key);
    // Tab and Shift+Tab in the cell editor: through the cells a user types in, then out of the grid.
    void tabFromCell(bool forward);
    // Enter in "Name of Patient:": the patient search, then the chosen patient as from the list.
    void SearchPatient();
    // The slip takes the keyboard back, into its cell editor.
    void focusEditor();
    void codeEntered();
    void quantityEntered();
    bool IsItemSelected(const QString &code) const;
    // The slip's total as the TOTAL box shows it; nullopt when it leaves the range of money.
    std::optional<db::Money> slipTotal() const;
    void DisplayTotal();
    QList<core::TypedLine> typedLines() const;
    // Runs the Enter of the cell being edited; false when its value was refused.
    bool commitOpenCell();
    void Save();
    void forgetPostedLines();
    void Clear();
    void ListOfChargedItems();
    void refuseQuantity(const QString &message);

    core::ChargeStore store() const;

    bool m_nurseMode;
    // The patient on the slip; empty until one is shown.
    core::SlipPatient m_patient;
    QString m_selMode;
};

} // namespace hk::charging
