#pragma once

namespace hk::db {

class Connection;

// One save as a whole: every statement sent on the connection while it lives is kept only if
// commit() is reached; leaving its scope any other way (an error, an early return) rolls
// everything back. Begin it after the sign-off and any question to the user, and commit before
// the success message, so that no transaction is ever held open across a dialog.
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    // Undoes the save now, before the caller tells the user why.
    void rollback();

private:
    Connection *m_connection;
};

} // namespace hk::db
