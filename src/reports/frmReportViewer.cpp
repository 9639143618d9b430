/*
 * Shows one report's pages in a ReportPageView, with a tool bar for paging, zoom, print, PDF
 * export and closing, and an optional group tree beside them. Layout starts with the report's
 * first slice. A zero-interval single-shot timer then asks the report for one more slice per pass
 * of the event loop, updating the page count after each, until the report says it is done.
 * Printing and exporting first finish the layout at once. Once every page exists the group tree is
 * filled, and picking a group jumps to its page.
 */
#include "frmReportViewer.h"

#include "Report.h"
#include "ReportPageView.h"

#include "db/DbError.h"
#include "ui/MsgBox.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hk::reports {

frmReportViewer::frmReportViewer(std::shared_ptr<Report> report, QWidget *parent)
    : QWidget(parent), m_report(std::move(report))
{
    m_pageView = new ReportPageView(m_report->startLayout());
    connect(m_pageView, &ReportPageView::currentPageChanged, this, &frmReportViewer::showPagePosition);

    m_groupTree = new QTreeWidget;
    m_groupTree->header()->hide();
    // Hidden until setShowGroupTree asks for it.
    m_groupTree->setVisible(false);
    connect(m_groupTree, &QTreeWidget::itemClicked, this, &frmReportViewer::onGroupChosen);
    // Both signals are needed: clicking the item that is already current emits no
    // currentItemChanged, and moving with the arrow keys emits no itemClicked.
    connect(m_groupTree, &QTreeWidget::currentItemChanged, this, &frmReportViewer::onGroupChosen);

    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(m_groupTree);
    splitter->addWidget(m_pageView);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 800});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Called before the splitter is added, so the tool bar is the layout's first widget and sits
    // above the pages.
    buildToolBar();
    layout->addWidget(splitter, 1);

    // With no interval set, the timer fires as soon as the event loop has handled pending events.
    m_layout = new QTimer(this);
    m_layout->setSingleShot(true);
    connect(m_layout, &QTimer::timeout, this, &frmReportViewer::layOutMore);
    // A report whose start already laid out every page gets its group tree now and never starts
    // the timer.
    if (laidOut())
        layoutFinished();
    else
        m_layout->start();
    showPagePosition();
}

bool frmReportViewer::laidOut() const
{
    return m_pageView->document().isComplete();
}

void frmReportViewer::layOutMore()
{
    // A slice at a time, so that the viewer and the rest of the frame answer meanwhile.
    if (m_report->layOutMore())
        layoutFinished();
    else
        m_layout->start();
    m_pageView->pagesAdded();
    showPagePosition();
}

void frmReportViewer::finishLayout()
{
    if (laidOut())
        return;
    // Stopped so that no queued slice runs after the rest is laid out.
    m_layout->stop();
    // Called only for its effect: asking the report for its document is what completes the layout
    // here.
    m_report->document();
    layoutFinished();
    m_pageView->pagesAdded();
    showPagePosition();
}

void frmReportViewer::layoutFinished()
{
    // The groups' pages are known once every page is.
    fillGroupTree();
}

frmReportViewer::~frmReportViewer() = default;

void frmReportViewer::buildToolBar()
{
    auto *bar = new QToolBar;
    layout()->addWidget(bar);
    const QStyle *s = style();
    bar->addAction(s->standardIcon(QStyle::SP_MediaSkipBackward), QStringLiteral("First Page"), this, &frmReportViewer::firstPage);
    bar->addAction(s->standardIcon(QStyle::SP_MediaSeekBackward), QStringLiteral("Previous Page"), this, &frmReportViewer::previousPage);
    // Pages count from 1; showPagePosition raises the maximum as pages arrive.
    m_page = new QSpinBox;
    m_page->setMinimum(1);
    m_page->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_page->setAlignment(Qt::AlignRight);
    connect(m_page, &QSpinBox::valueChanged, this, &frmReportViewer::goToPage);
    bar->addWidget(m_page);
    m_pageCount = new QLabel;
    m_pageCount->setContentsMargins(4, 0, 4, 0);
    bar->addWidget(m_pageCount);
    bar->addAction(s->standardIcon(QStyle::SP_MediaSeekForward), QStringLiteral("Next Page"), this, &frmReportViewer::nextPage);
    bar->addAction(s->standardIcon(QStyle::SP_MediaSkipForward), QStringLiteral("Last Page"), this, &frmReportViewer::lastPage);
    bar->addSeparator();
    bar->addAction(QStringLiteral("Page Width"), m_pageView, &ReportPageView::fitToWidth);
    bar->addAction(QStringLiteral("100%"), this, [this] { m_pageView->setZoomFactor(1.0); });
    bar->addAction(QStringLiteral("Zoom In"), m_pageView, &ReportPageView::zoomIn);
    bar->addAction(QStringLiteral("Zoom Out"), m_pageView, &ReportPageView::zoomOut);
    bar->addSeparator();
    QAction *print = bar->addAction(QStringLiteral("Print..."), this, &frmReportViewer::printReport);
    // Several viewers can be open in the frame: the shortcut prints the one the user works in.
    print->setShortcut(QKeySequence::Print);
    print->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Added to the viewer too, so the shortcut works wherever the focus is inside it, not only on
    // the tool bar.
    addAction(print);
    bar->addAction(QStringLiteral("Export to PDF..."), this, &frmReportViewer::exportPdf);
    bar->addSeparator();
    QAction *closeViewer = bar->addAction(s->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Close"), this,
                                          &frmReportViewer::closeViewer);
    closeViewer->setObjectName(QStringLiteral("cmdClose"));
    // Esc closes the viewer the user works in. Inside the frame its child window takes the
    // closing keys of the platform (Ctrl+F4, Ctrl+W); a viewer of its own takes them here.
    closeViewer->setShortcut(QKeySequence(Qt::Key_Escape));
    closeViewer->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(closeViewer);
    // Kept so that showInFrame can add the platform's close keys when the viewer has no frame.
    m_close = closeViewer;
}

void frmReportViewer::closeViewer()
{
    // Inside the frame the child window goes with its viewer.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

void frmReportViewer::fillGroupTree()
{
    // A group of level n always follows one of level n - 1, its parent.
    QList<QTreeWidgetItem *> parents;
    for (const ReportGroup &group : m_report->groups()) {
        // Truncating to the level leaves the chain of open ancestors. For levels 0, 1, 2, 1, the
        // fourth group cuts [a, b, c] to [a] and hangs under a. A level 0 empties the list and
        // becomes a top item.
        parents.resize(group.level);
        auto *item = group.level == 0 ? new QTreeWidgetItem(m_groupTree) : new QTreeWidgetItem(parents.last());
        item->setText(0, group.label);
        item->setData(0, Qt::UserRole, group.page);
        parents.append(item);
    }
    m_groupTree->expandAll();
}

void frmReportViewer::setShowGroupTree(bool show)
{
    m_showGroupTree = show;
    m_groupTree->setVisible(show);
}

void frmReportViewer::showInFrame(QMdiArea *area)
{
    if (area) {
        // The frame wraps the viewer in a child window, which closeViewer closes along with it.
        area->addSubWindow(this)->showMaximized();
    } else {
        // As a window of its own, closing it also deletes it.
        setAttribute(Qt::WA_DeleteOnClose);
        m_close->setShortcuts(QList<QKeySequence>{QKeySequence(Qt::Key_Escape)} + QKeySequence::keyBindings(QKeySequence::Close));
        showMaximized();
    }
    // Page Up and Page Down leaf through the pages from the start.
    m_pageView->setFocus();
}

int frmReportViewer::currentPage() const
{
    return m_pageView->currentPage();
}

int frmReportViewer::pageCount() const
{
    return m_pageView->pageCount();
}

void frmReportViewer::goToPage(int page)
{
    m_pageView->setCurrentPage(page);
}

void frmReportViewer::firstPage()
{
    goToPage(1);
}

void frmReportViewer::previousPage()
{
    goToPage(currentPage() - 1);
}

void frmReportViewer::nextPage()
{
    goToPage(currentPage() + 1);
}

void frmReportViewer::lastPage()
{
    goToPage(pageCount());
}

void frmReportViewer::showPagePosition()
{
    // Signals are blocked so that setting the spin box here does not call goToPage back.
    const QSignalBlocker quiet(m_page);
    // Kept at least 1, the minimum, even while no page exists yet.
    m_page->setMaximum(qMax(1, pageCount()));
    m_page->setValue(currentPage());
    // While the pages are still being laid out, the count says there are more to come.
    m_pageCount->setText((laidOut() ? QStringLiteral("of %1") : QStringLiteral("of %1+")).arg(pageCount()));
}

void frmReportViewer::onGroupChosen(QTreeWidgetItem *item)
{
    if (item)
        goToPage(item->data(0, Qt::UserRole).toInt());
}

void frmReportViewer::printReport()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_report->definition().page);
    // The layout is finished before the dialog opens, so its page range covers every page and not
    // only those laid out so far.
    finishLayout();
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        m_report->print(printer);
    } catch (const db::DbError &e) {
        ui::MsgBox(e.description(), ui::MsgIcon::Critical);
    }
}

void frmReportViewer::exportPdf()
{
    const QString suggested = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/')
                              + m_report->definition().title + QStringLiteral(".pdf");
    QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Export to PDF"), suggested, QStringLiteral("PDF files (*.pdf)"));
    if (file.isEmpty())
        return;
    // Checked case-insensitively, so a name ending in .PDF is kept as typed.
    if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    finishLayout();
    try {
        m_report->exportPdf(file);
    } catch (const db::DbError &e) {
        ui::MsgBox(e.description(), ui::MsgIcon::Critical);
    }
}

} // namespace hk::reports
