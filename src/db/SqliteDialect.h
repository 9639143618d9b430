#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace hk::db {

// A call of a stored procedure: `Housekeeping..sp_House_RoomForCleaning ?,?` or
// `Exec Housekeeping..sp_Load_HouseKeepers 1, ?`.
struct ProcedureCall
{
    struct Argument
    {
        int parameter = -1; // index of the bound value, or -1 for a literal
        QVariant literal;
    };
    QString database;
    QString name;
    QList<Argument> arguments;
};

// Rewrites the SQL text (never the values: they are bound `?` markers) of the program's
// statements from the hospital server's dialect to SQLite's.
namespace SqliteDialect {

std::optional<ProcedureCall> procedureCall(const QString &parameterised);

// Throws DbError naming the statement when it holds a construct with no SQLite form.
QString rewrite(const QString &parameterised);

} // namespace SqliteDialect
} // namespace hk::db
