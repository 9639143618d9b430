#pragma once

#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QSpinBox;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace hk::reports {

class Report;
class ReportPageView;

// The report viewer: the pages of one report with a tool bar (pages, zoom, print, export to
// PDF) and, when asked for, the report's group tree beside them. Each viewer keeps its own
// report, so several can be open at once. A long report shows its first page at once; the
// other pages are laid out a slice at a time between the user's events, the page count
// growing as they come, and printing or exporting waits for the rest.
class frmReportViewer : public QWidget
{
    Q_OBJECT
public:
    explicit frmReportViewer(std::shared_ptr<Report> report, QWidget *parent = nullptr);
    ~frmReportViewer() override;

    bool ShowGroupTree() const { return m_showGroupTree; }
    void setShowGroupTree(bool show);

    // A maximized child window of the frame's `area`; a window of its own when there is no frame.
    void showInFrame(QMdiArea *area);

    const std::shared_ptr<Report> &report() const { return m_report; }
    ReportPageView *pageView() const { return m_pageView; }
    QTreeWidget *groupTree() const { return m_groupTree; }
    int currentPage() const;
    // The pages laid out so far.
    int pageCount() const;
    bool laidOut() const;

public slots:
    void goToPage(int page);
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void printReport();
    void exportPdf();
    // Closes the viewer, and its child window in the frame.
    void closeViewer();

private:
    void layOutMore();
    // Lays out what is left at once, for printing or exporting.
    void finishLayout();
    void layoutFinished();
    void buildToolBar();
    void fillGroupTree();
    void showPagePosition();
    void onGroupChosen(QTreeWidgetItem *item);

    std::shared_ptr<Report> m_report;
    bool m_showGroupTree = false;
    ReportPageView *m_pageView = nullptr;
    QTreeWidget *m_groupTree = nullptr;
    QSpinBox *m_page = nullptr;
    QLabel *m_pageCount = nullptr;
    QTimer *m_layout = nullptr;
    QAction *m_close = nullptr;
};

} // namespace hk::reports
