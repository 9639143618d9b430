#pragma once

#include <QString>

namespace hk::test {

// One of several workstations on one data folder: saves `slips` two-line slips for the
// admission, as a user would. Returns the number of slips the program reported saved.
int saveSlips(const QString &dataFolder, const QString &admission, int slips);

} // namespace hk::test
