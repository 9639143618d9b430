#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class QTreeWidget;

namespace hk::patients {

// The discharge notices of admitted patients with their clearing state. Select hands the
// chosen notice to the clearance window.
class frmDischargeNotice : public QDialog
{
    Q_OBJECT
public:
    explicit frmDischargeNotice(QWidget *parent = nullptr);

    // The list and the clearance window take turns until one of them is closed for good: the
    // list by Close, the clearance by its title-bar button.
    static void run(QWidget *parent);

    // The admission number of the notice chosen with Select; empty otherwise.
    const QString &IDNum() const { return m_idNum; }

    QTreeWidget *lvwRequest = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Load();
    void Select();

    QString m_idNum;
};

} // namespace hk::patients
