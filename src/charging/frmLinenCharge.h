#pragma once

#include "db/Money.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class QLineEdit;
class QPushButton;

namespace hk::ui {
class Grid;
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

    // Loads the slip for the admission in SelectedAdmNum; `NurseCommuncation` opens it on
    // that admission's pending nurse requests.
    explicit frmLinenCharge(QWidget *parent = nullptr, bool NurseCommuncation = false);
    ~frmLinenCharge() override;

    // Opens the slip, modeless, on the pending nurse requests of the admission in
    // SelectedAdmNum. With none pending (served or revoked meanwhile, or the patient
    // discharged) it says so and opens nothing: returns null.
    static frmLinenCharge *openNurseRequests(QWidget *parent);

    // The admission to charge; the program-wide SelectedAdmNum.
    static QString AdmNum();
    static void setAdmNum(const QString &admission);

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
    // One line as the save posts it.
    struct Line
    {
        int row;
        QString code;
        QString quantity;
        QString amount;
        QString request;
    };

    QWidget *buildHeader();
    // Whether row 1 holds an item code.
    bool hasFirstLine() const;
    void Load();
    void ValidatePatient();
    void showPatient();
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
    db::Money GetItemRate(const QString &code) const;
    // The slip's total as the TOTAL box shows it; nullopt when it leaves the range of money.
    std::optional<db::Money> slipTotal() const;
    void DisplayTotal();
    bool collectLines(QList<Line> &lines) const;
    // Runs the Enter of the cell being edited; false when its value was refused.
    bool commitOpenCell();
    void Save();
    // Posts the lines in one transaction; false, with the reason shown, when nothing was saved.
    bool post(const QList<Line> &lines);
    void forgetPostedLines();
    void Clear();
    void ListOfChargedItems();
    void refuseQuantity(const QString &message);

    bool m_nurseMode;
    QString m_employeeCode;
    QString m_roomClass;
    QString m_admissionDate;
    QString m_selMode;
};

} // namespace hk::charging
