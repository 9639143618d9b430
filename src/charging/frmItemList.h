#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace hk::ui {
class Grid;
}

namespace hk::charging {

// The item picker: lists the linen and laundry items that match a search text and hands the
// chosen one back through its properties. The charge slip shows it modal.
class frmItemList : public QDialog
{
    Q_OBJECT
public:
    // `searchText`: the slip's cell editor text, searched at once.
    explicit frmItemList(const QString &searchText, QWidget *parent = nullptr);

    // Empty while nothing was chosen.
    const QString &ItemCode() const { return m_itemCode; }
    const QString &ItemDescription() const { return m_itemDescription; }
    const QString &ItemPrice() const { return m_itemPrice; }

    QLineEdit *txtItem = nullptr;
    ui::Grid *flgItemGrid = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InitItemGrid();
    void Search();
    void Select();

    QString m_itemCode;
    QString m_itemDescription;
    QString m_itemPrice;
};

} // namespace hk::charging
