#pragma once

#include "db/Connection.h"
#include "db/EmbeddedDatabase.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace hk::test {

// A fresh embedded hospital in a temporary folder for one test case: either the demo data or
// the bare schema, to be seeded with a small fixture that shows the behaviour under test.
class TestDatabase
{
public:
    enum class Seed { Demo, Empty };
    explicit TestDatabase(Seed seed = Seed::Empty);

    db::Connection &connection() { return *m_connection; }
    // Hands the connection to a logged-in user; the database keeps using it while it lives.
    std::unique_ptr<db::Connection> takeConnection() { return std::move(m_owned); }
    const QString &folder() const { return m_folder; }
    db::EmbeddedDatabase &embedded() { return *m_embedded; }

    // Makes the `n`th statement sent from now on (1 for the next) fail as the database would,
    // to show what a save leaves behind when one of its later steps fails.
    void failStatement(int n);
    // Makes the result of the `n`th statement sent from now on come back without `column`, as
    // from a procedure of another version.
    void dropColumn(int n, const QString &column);
    // The whole content of every table of every database, to compare before and after.
    QString snapshot();

    // Runs fixture statements (SQLite text on the attached databases) directly, bypassing the trace.
    void seed(const QStringList &statements);
    // One value of a check query on the data, after the statements under test ran.
    QVariant scalar(const QString &sqliteQuery);
    // The statement texts sent since the last call.
    QStringList takeSent();

private:
    QTemporaryDir m_dir;
    QString m_folder;
    class FaultyBackend;
    std::unique_ptr<db::Connection> m_owned;
    FaultyBackend *m_faulty = nullptr;
    db::EmbeddedDatabase *m_embedded = nullptr;
    db::Connection *m_connection = nullptr;
    QStringList m_sent;
};

} // namespace hk::test
