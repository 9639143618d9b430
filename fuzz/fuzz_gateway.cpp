// Drives the gateway with any text: both faces of a statement, the SQLite dialect and the
// embedded back end on a scratch copy of the demo database. An input reads like a line of the
// statement tables: the statement with its holes, a tab, then the values with '|' between them.
// Any outcome but a result or a DbError (a crash, a sanitizer report) is a finding.

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/EmbeddedDatabase.h"
#include "db/SqliteDialect.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>

using namespace hk::db;

namespace {

Connection *gateway = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static QTemporaryDir scratch;
    auto database = std::make_unique<EmbeddedDatabase>(scratch.filePath(QStringLiteral("data")));
    // The scratch copy is thrown away at the end: no need to wait for the disk.
    for (const QString &name : EmbeddedDatabase::databaseNames())
        sqlite3_exec(database->handle(), QStringLiteral("PRAGMA %1.synchronous=OFF").arg(name).toUtf8().constData(),
                     nullptr, nullptr, nullptr);
    static Connection connection(std::move(database));
    gateway = &connection;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype tab = input.indexOf(QLatin1Char('\t'));
    const QString pattern = tab < 0 ? input : input.left(tab);
    QStringList values = tab < 0 ? QStringList() : input.mid(tab + 1).split(QLatin1Char('|'));
    // As many values as holes, so every input reaches the back end.
    values.resize(pattern.count(QLatin1String("{}")));
    try {
        const Sql sql(pattern, values);
        (void)sql.text();
        const QString parameterised = sql.parameterised();
        try {
            (void)SqliteDialect::procedureCall(parameterised);
            (void)SqliteDialect::rewrite(parameterised);
        } catch (const DbError &) {
        }
        (void)gateway->open(sql);
    } catch (const DbError &) {
    }
    return 0;
}
