#pragma once

#include <QString>

namespace hk::db::SqlServerText {

// CONVERT(varchar, date, 100) of the hospital's server: "Mar  5 2005  2:07PM". A text that is
// no date comes back unchanged.
QString style100(const QString &stored);

// The masking of a confidential patient's name: every character but blanks becomes "*".
QString asterisks(const QString &name);

// A server's message as the screens show it: ODBC puts the tags of the driver manager, the
// driver and the server before each message ("[FreeTDS][SQL Server]This item is already
// revoked."); without them a procedure's refusal reads as on the embedded database.
QString withoutDriverTags(const QString &message);

} // namespace hk::db::SqlServerText
