#include "ReportRunner.h"

#include "DirectPrint.h"
#include "Report.h"
#include "frmReportViewer.h"

#include "db/DbError.h"
#include "startup/Program.h"

#include <QDir>

namespace hk::reports {

std::shared_ptr<Report> RunReport(const QString &ReportPath, const QStringList &Parameters)
{
    const startup::Program &p = startup::program();
    auto report = std::make_shared<Report>(QDir::cleanPath(QString(ReportPath).replace(QLatin1Char('\\'), QLatin1Char('/'))));
    report->setCompany(p.HospitalInfo.Company);
    report->setAddress1(p.HospitalInfo.Address1);
    report->logOn(p.connection());
    const qsizetype last = Parameters.size() - 1;
    for (qsizetype i = 0; i <= last && i < report->parameterFieldCount(); ++i)
        report->setParameterValue(i, Parameters.at(i));
    return report;
}

void ShowReport(const std::shared_ptr<Report> &report, bool ShowGroupTree, const QString &Caption, bool DirectPrint)
{
    if (!report)
        throw db::DbError(QStringLiteral("There is no report to show."));
    // The rows are read first: a failing query opens no window and prints nothing. The viewer
    // shows the first page as soon as it is laid out.
    report->startLayout();
    if (DirectPrint) {
        printDirectly(*report);
        return;
    }
    auto *viewer = new frmReportViewer(report);
    viewer->setShowGroupTree(ShowGroupTree);
    // A viewer shown without a caption goes by its report's title, in the Window menu and aloud.
    const QString title = Caption.isEmpty() ? report->definition().title : Caption;
    viewer->setWindowTitle(title);
    viewer->setAccessibleName(title);
    viewer->showInFrame(startup::program().mdiArea);
}

} // namespace hk::reports
