#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace hk::db {
class Connection;
class ResultSet;
}
namespace hk::ui {
class Grid;
}

namespace hk::startup {

// The patient search: the admitted patients whose last name starts with the typed text
// ("LAST, FIRST" narrows by the first name as well), listed as the user types. A confidential
// patient is found only by the whole admission number, never by name.
class frmPatientSearch : public QDialog
{
    Q_OBJECT
public:
    explicit frmPatientSearch(db::Connection &connection, QWidget *parent = nullptr);

    // The patients that the text finds, in the list's columns: Adm.# first.
    static db::ResultSet find(db::Connection &connection, const QString &text);

    void setName(const QString &name);
    // The admission number of the chosen patient; empty when none was chosen.
    QString selectedAdmission() const { return m_admission; }

    QLineEdit *txtName = nullptr;
    ui::Grid *grdPatients = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void search();
    void choose();
    void rowChanged();

    db::Connection &m_connection;
    QLabel *m_status = nullptr;
    QString m_admission;
};

} // namespace hk::startup
