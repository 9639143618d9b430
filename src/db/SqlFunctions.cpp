#include "SqlFunctions.h"

#include "Money.h"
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

// The leading whole number of a text, as CAST(text AS INTEGER) reads it: 0 when there is none.
int leadingNumber(QStringView text)
{
    text = text.trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text.at(end) == QLatin1Char('-') || text.at(end) == QLatin1Char('+')))
        ++end;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    return text.left(end).toInt();
}

// hk_day('3/5/2027 14:30') = '2027-03-05': the day of a month-first date text, in the stored
// form, so that a procedure compares the days of a range the screens send with stored moments.
void day(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QString text = argText(argv[0]);
    const qsizetype first = text.indexOf(QLatin1Char('/'));
    const QStringView month = first < 0 ? QStringView() : QStringView(text).left(first);
    const QStringView rest = QStringView(text).mid(first + 1);
    const qsizetype second = rest.indexOf(QLatin1Char('/'));
    const QStringView dayOfMonth = second < 0 ? QStringView() : rest.left(second);
    const QStringView year = rest.mid(second + 1, 4);
    resultText(ctx, QString::asprintf("%04d-%02d-%02d", leadingNumber(year), leadingNumber(month),
                                      leadingNumber(dayOfMonth)));
}

// A procedure refuses its call by selecting hk_raise(message) for a row that shows the fault,
// as RAISERROR does on the server: the call fails with that message and its changes roll back.
void raise(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const QByteArray message = argText(argv[0]).toUtf8();
    sqlite3_result_error(ctx, message.constData(), int(message.size()));
}

// An amount's text cut after its third decimal: the third decides the rounding to the cent
// alone, so a typed amount is rounded once (1.00499 is 1.00, never 1.0050 and then 1.01).
QString toThirdDecimal(const QString &text)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    return point < 0 ? text : text.left(point + 4);
}

// hk_cents(amount): the amount rounded to the cent half away from zero, as the server's ROUND
// does on money, where SQLite's round() on a REAL turns 1.005 into 1.0. Text is read as
// decimal, never through a double; text that is no amount counts as 0, as the server's
// procedures read it (ISNULL(TRY_CONVERT(...), 0)). Null stays Null; a number beyond the range
// of money is refused.
void cents(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    std::optional<Money> amount;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
        amount = Money::fromValue(QVariant(qlonglong(sqlite3_value_int64(argv[0]))));
        break;
    case SQLITE_FLOAT:
        // A product of a rate, kept as the client's money type keeps it: to ten-thousandths.
        amount = Money::fromValue(QVariant(sqlite3_value_double(argv[0])));
        break;
    default: {
        const QString text = argText(argv[0]).trimmed();
        amount = Money::parse(text).has_value() ? Money::parse(toThirdDecimal(text)) : Money();
        break;
    }
    }
    if (!amount) {
        sqlite3_result_error(ctx, "The amount is too large.", -1);
        return;
    }
    sqlite3_result_double(ctx, double(amount->roundedToCents().tenThousandths()) / 10000.0);
}

} // namespace

void registerSqlFunctions(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "hk_convert100", 1, flags, nullptr, convert100, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "ReplaceCharsAsterisks", 1, flags, nullptr, maskName, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "hk_cents", 1, flags, nullptr, cents, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "hk_day", 1, flags, nullptr, day, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "hk_raise", 1, SQLITE_UTF8, nullptr, raise, nullptr, nullptr, nullptr);
}

} // namespace hk::db
