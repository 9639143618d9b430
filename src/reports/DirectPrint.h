#pragma once

#include <QString>

namespace hk::reports {

class Report;

// Prints the report on the workstation's default printer without a dialog. A workstation
// without a printer gets the report as a PDF file in directPrintFolder() instead, and a
// message that says where it is.
void printDirectly(Report &report);

// The Documents folder's "Housekeeping Reports".
QString directPrintFolder();

} // namespace hk::reports
