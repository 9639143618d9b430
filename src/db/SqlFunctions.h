#pragma once

struct sqlite3;

namespace hk::db {

// The server functions that the program's statements call, registered on an embedded
// connection: hk_convert100 (CONVERT(varchar, date, 100)) and ReplaceCharsAsterisks;
// hk_cents(amount), the server's ROUND(amount, 2) on money; and hk_raise(message), with which
// an embedded procedure refuses its call as RAISERROR does.
void registerSqlFunctions(sqlite3 *db);

} // namespace hk::db
