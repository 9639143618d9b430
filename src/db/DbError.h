#pragma once

#include <QString>

#include <exception>

namespace hk::db {

// A failing statement: the database's own description, and the statement text it refused.
class DbError : public std::exception
{
public:
    DbError(QString description, QString statement = {})
        : m_description(std::move(description)), m_statement(std::move(statement)),
          m_what(m_description.toUtf8())
    {
    }

    const QString &description() const { return m_description; }
    const QString &statement() const { return m_statement; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_description;
    QString m_statement;
    QByteArray m_what;
};

} // namespace hk::db

namespace hk::db {

// The change mode's write-back found the row changed or gone since it was read.
class ChangeConflict : public DbError
{
public:
    using DbError::DbError;
};

} // namespace hk::db
