#pragma once

#include <QString>

namespace hk::db::SqlServerText {

// CONVERT(varchar, date, 100) of the hospital's server: "Mar  5 2005  2:07PM". A text that is
// no date comes back unchanged.
QString style100(const QString &stored);

// The masking of a confidential patient's name: every character but blanks becomes "*".
QString asterisks(const QString &name);

} // namespace hk::db::SqlServerText
