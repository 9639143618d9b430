#pragma once

#include <QWidget>

#include <array>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace hk::ui {
class ChangeWatch;
class Grid;
}

namespace hk::patients {

// The patient list inside the frame: admitted patients, narrowed by a tree of stations,
// accommodations and services and by one search criterion; the same window lists room
// availability and room status. A click on a patient row makes that admission the one that
// "Post Charges" charges (SelectedAdmNum).
class frmList : public QWidget
{
    Q_OBJECT
public:
    // Opens a new list as a child window of `area`: at `place` when valid (where the user had
    // the last list), else as the user's settings say, else filling the area.
    static frmList *open(QMdiArea *area, const QRect &place = {});

    explicit frmList(QWidget *parent = nullptr);

    // The frame's "&Show ALL Room": checked, room availability lists every room.
    QAction *mnuViewRoomAll = nullptr;

    // True while the list shows patients (tree branch "A" to "D").
    bool pblnPatient = true;

    // The admission of the patient row the user clicked last, since the list was last loaded;
    // empty when none was clicked (a load, a Find or a tree click clears the choice).
    QString selectedAdmission() const;

    // Every time the window becomes the active child. The first time it loads the list; later it
    // keeps the picked row and where the list stood, and reads again (with the search text) only
    // when the data may have changed since, picking the same patient again when it is still listed.
    void activated();

    const QString &nodeGroup() const { return m_nodeGroup; }
    const QString &nodeCode() const { return m_nodeCode; }

    std::array<QLabel *, 2> lblTitle{};
    QComboBox *cboSearch = nullptr;
    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdFind = nullptr;
    QTreeWidget *tvTreeView = nullptr;
    ui::Grid *grdPatient = nullptr;
    QSplitter *imgSplitter = nullptr;

    void SizeControls(int x);

signals:
    // Whether the frame's "Post Charges" button is enabled.
    void postChargesAllowed(bool allowed);
    // The window closes, standing at `place` in the frame's work area.
    void closing(const QRect &place);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildTree();
    void Find();
    void tvTreeView_NodeClick(QTreeWidgetItem *node);
    void LoadPatientList();
    void grdPatient_Click();

    QString m_nodeGroup = QStringLiteral("A");
    QString m_nodeCode;
    QString m_searchText;
    QString m_chosenAdmission;
    bool m_placed = false;
    ui::ChangeWatch *m_changes = nullptr;
};

} // namespace hk::patients
