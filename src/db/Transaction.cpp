/*
 * Ties a connection's transaction to this object's life: the constructor begins it, commit() or
 * rollback() ends it once, and the destructor rolls back any still open.
 */
#include "Transaction.h"

#include "Connection.h"

#include <utility>

namespace hk::db {

Transaction::Transaction(Connection &connection) : m_connection(&connection)
{
    m_connection->beginTransaction();
}

Transaction::~Transaction()
{
    if (m_connection)
        m_connection->rollbackTransaction();
}

void Transaction::commit()
{
    if (!m_connection)
        return;
    // Cleared first, so a failing commit is rolled back here once and not again by the destructor.
    Connection *connection = std::exchange(m_connection, nullptr);
    try {
        connection->commitTransaction();
    } catch (...) {
        connection->rollbackTransaction();
        throw;
    }
}

void Transaction::rollback()
{
    if (Connection *connection = std::exchange(m_connection, nullptr))
        connection->rollbackTransaction();
}

} // namespace hk::db
