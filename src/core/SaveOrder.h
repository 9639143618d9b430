#pragma once

#include "Refusal.h"

#include <QString>

#include <functional>

namespace hk::db {
class Connection;
}

namespace hk::core {

// What a save asks of the person at the screen. Screens answer with their message box and the
// sign-off dialog; tests with a double.
class Asker
{
public:
    virtual ~Asker() = default;
    // A Yes/No question; true for Yes.
    virtual bool confirm(const QString &question, const QString &title) = 0;
    // The sign-off of the transaction: true when a user signed off with a valid access code.
    virtual bool signOff() = 0;
};

// How a save ended. Cancelled: the user said No or gave up the sign-off, and nothing was sent.
// Refused: nothing was kept, for the reason given. Saved: committed.
struct SaveResult
{
    enum class Status { Saved, Cancelled, Refused };
    Status status = Status::Cancelled;
    Refusal refusal;

    bool saved() const { return status == Status::Saved; }
    bool cancelled() const { return status == Status::Cancelled; }
    bool refused() const { return status == Status::Refused; }
    static SaveResult refuse(const Refusal &why) { return {Status::Refused, why}; }
};

// The order of every save, kept in one place: the question (when there is one), the sign-off,
// then `work` inside one transaction, committed before the caller shows its success message.
// No dialog is ever open while the transaction is. `work` refuses by returning a refusal, or
// through a failing statement (a procedure's refusal); either way nothing it sent is kept.
struct SaveSteps
{
    QString question;
    QString questionTitle;
    // The title of the box that shows a procedure's refusal.
    QString refusalTitle = QStringLiteral("Message");
    // A few saves of the system ask for no sign-off.
    bool signOff = true;
};
SaveResult save(Asker &asker, db::Connection &connection, const SaveSteps &steps,
                const std::function<Verdict(db::Connection &)> &work);

} // namespace hk::core
