#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace hk::ui {
class Grid;
}

namespace hk::patients {

// One discharge notice in full with the patient's linen charges; Save clears the patient for
// discharge and stops the daily charging of an extra bed, whose slip is then previewed.
// Save and Ignore accept (the notice list opens again); the title-bar button rejects.
class frmClearPatient : public QDialog
{
    Q_OBJECT
public:
    // The remarks a clearance keeps.
    static constexpr int remarksLength = 30;

    frmClearPatient(const QString &IDNum, QWidget *parent = nullptr);

    QLineEdit *txtSname = nullptr;
    QLineEdit *txtFname = nullptr;
    QLineEdit *txtMname = nullptr;
    QLineEdit *txtHospNo = nullptr;
    QLineEdit *txtRoomNo = nullptr;
    QLineEdit *txtAdmNo = nullptr;
    QLineEdit *txtAdmDate = nullptr;
    QLineEdit *txtDoctor = nullptr;
    QLineEdit *txtNoticeDate = nullptr;
    QLineEdit *txtOrderDate = nullptr;
    QLineEdit *txtDischargeNurse = nullptr;
    QLineEdit *txtRemarks = nullptr;
    QLineEdit *txtClearedBy = nullptr;
    QLineEdit *txtClearDate = nullptr;
    QPlainTextEdit *txtClearRemarks = nullptr;
    ui::Grid *GridCharges = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdIgnore = nullptr;

private:
    QWidget *buildFrames();
    void Load(const QString &IDNum);
    void LoadLinenCharges();
    void InitChargesGrid();
    void Save();
    void PrintExtraBedCharges(const QString &slip);

    // Where the last change of the clearing remarks ended.
    int m_arrivedEnd = 0;
};

} // namespace hk::patients
