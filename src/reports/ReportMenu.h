#pragma once

#include <QDate>
#include <QString>

namespace hk::reports {

// A date as the reports take it: month first, "03/05/2005", whatever the workstation's locale.
QString reportDate(const QDate &date);

// The reports of the frame's "&Reports" menu. Each runs its report file from the program's
// "Reports" folder and previews it with the group tree.
void RoomsAvailabilityReport();
// Asks for the range in the date prompt, which runs the report.
void RoomsCleanedReport();
void DefectiveRoomsReport();
void DischargeWithDiagnosisReport();
// Asks for the range in the date-entry prompt; a cancelled prompt runs nothing.
void IncomeReport();

// Whether the date prompt has a report for a selection: "RoomsCleaned" or "DefectiveRooms".
bool isDateReport(const QString &selection);
// Runs the date prompt's report of a selection for a range.
void RunDateReport(const QString &selection, const QDate &start, const QDate &end);

} // namespace hk::reports
