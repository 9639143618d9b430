/*
 * Sends a report straight to the workstation's default printer, using the page layout from the
 * report's definition. When there is no printer, it exports the report as a PDF into a
 * "Housekeeping Reports" folder under Documents and tells the user the file's folder and name.
 * newPdfName creates that folder when needed and picks a file name that is not yet taken. It
 * throws db::DbError when the folder cannot be made.
 */
#include "DirectPrint.h"

#include "Report.h"

#include "db/DbError.h"
#include "ui/MsgBox.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace hk::reports {

namespace {

// Named after the report file and the moment, so that the user finds the newest one and
// nothing is overwritten.
QString newPdfName(const Report &report)
{
    const QString folder = directPrintFolder();
    // mkpath also returns true when the folder already exists, so only a real failure to create it
    // throws.
    if (!QDir().mkpath(folder))
        throw db::DbError(QStringLiteral("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(folder)));
    const QString stem = QFileInfo(report.fileName()).completeBaseName() + QLatin1Char(' ')
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    QString name = folder + QLatin1Char('/') + stem + QStringLiteral(".pdf");
    // When "stem.pdf" already exists, this tries "stem (2).pdf", then "stem (3).pdf" and so on,
    // until it finds a name that no file has.
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = folder + QLatin1Char('/') + stem + QStringLiteral(" (%1).pdf").arg(n);
    return name;
}

} // namespace

QString directPrintFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Housekeeping Reports");
}

void printDirectly(Report &report)
{
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    // A null QPrinterInfo means that no default printer is set up, which is the case that falls
    // through to the PDF.
    if (!printerInfo.isNull()) {
        QPrinter printer(printerInfo, QPrinter::HighResolution);
        // The page layout comes from the report's definition, so the printed page matches the one
        // the report was laid out for.
        printer.setPageLayout(report.definition().page);
        report.print(printer);
        return;
    }
    const QString file = newPdfName(report);
    report.exportPdf(file);
    ui::MsgBox(QStringLiteral("There is no printer on this workstation. The report was saved in the folder %1 as \"%2\".")
                   .arg(QDir::toNativeSeparators(QFileInfo(file).absolutePath()), QFileInfo(file).fileName()),
               ui::MsgIcon::Information);
}

} // namespace hk::reports
