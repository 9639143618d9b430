#include "SqlFunctions.h"

#include "SqlServerText.h"

#include <QString>

#include <sqlite3.h>

namespace hk::db {
namespace {

QString argText(sqlite3_value *v)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void convert100(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, SqlServerText::style100(argText(argv[0])));
}

void maskName(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, SqlServerText::asterisks(argText(argv[0])));
}

// A procedure refuses its call by selecting hk_raise(message) for a row that shows the fault,
// as RAISERROR does on the server: the call fails with that message and its changes roll back.
void raise(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QByteArray message = argText(argv[0]).toUtf8();
    sqlite3_result_error(ctx, message.constData(), int(message.size()));
}

} // namespace

void registerSqlFunctions(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "hk_convert100", 1, flags, nullptr, convert100, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ReplaceCharsAsterisks", 1, flags, nullptr, maskName, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "hk_raise", 1, SQLITE_UTF8, nullptr, raise, nullptr, nullptr, nullptr);
}

} // namespace hk::db
