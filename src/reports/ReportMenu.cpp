/*
 * Gives the report menu's entries, each of which runs a report file from the program's Reports
 * folder in a previewer with the group tree and the report's own title. Reports that need a date
 * range first show a modal prompt. frmReportDate is given a selection name, and isDateReport and
 * RunDateReport recognise the same two names, "RoomsCleaned" and "DefectiveRooms". Values reach a
 * report as strings in the order its parameter fields are declared.
 */
#include "ReportMenu.h"

#include "ReportRunner.h"
#include "frmDateEntry.h"
#include "frmReportDate.h"

#include "startup/Program.h"
#include "ui/DateField.h"

#include <QApplication>

namespace hk::reports {

namespace {

void preview(const QString &file, const QStringList &parameters)
{
    // The path uses backslashes; RunReport turns them into separators on every platform. The
    // arguments show the group tree, leave the caption empty so the report's title is used, and do
    // not print directly.
    ShowReport(RunReport(startup::program().programFolder + QStringLiteral("\\Reports\\") + file, parameters), true,
               QString(), false);
}

QWidget *promptParent()
{
    // Prompts are modal over whichever window is active.
    return QApplication::activeWindow();
}

} // namespace

QString reportDate(const QDate &date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

void RoomsAvailabilityReport()
{
    preview(QStringLiteral("RoomAvailability.rpt"), {});
}

void RoomsCleanedReport()
{
    frmReportDate prompt(QStringLiteral("RoomsCleaned"), promptParent());
    prompt.exec();
}

void DefectiveRoomsReport()
{
    frmReportDate prompt(QStringLiteral("DefectiveRooms"), promptParent());
    prompt.exec();
}

void DischargeWithDiagnosisReport()
{
    preview(QStringLiteral("DischargewithDiagnosis.rpt"), {});
}

// frmDateEntry supplies the start and end dates, in that order, as the report's two values.
void IncomeReport()
{
    frmDateEntry prompt(promptParent());
    if (prompt.exec() != QDialog::Accepted)
        return;
    preview(QStringLiteral("ExtraLinenIncome.rpt"),
            {reportDate(prompt.dtpStartDate->date()), reportDate(prompt.dtpEndDate->date())});
}

bool isDateReport(const QString &selection)
{
    return selection == QLatin1String("RoomsCleaned") || selection == QLatin1String("DefectiveRooms");
}

// RoomsCleaned takes three values, a fixed first one followed by the range, while DefectiveRooms
// takes just the range. Any other selection runs nothing.
void RunDateReport(const QString &selection, const QDate &start, const QDate &end)
{
    if (selection == QLatin1String("RoomsCleaned"))
        preview(QStringLiteral("RoomsCleaned.rpt"), {QStringLiteral("2"), reportDate(start), reportDate(end)});
    else if (selection == QLatin1String("DefectiveRooms"))
        preview(QStringLiteral("DefectiveRooms.rpt"), {reportDate(start), reportDate(end)});
}

} // namespace hk::reports
