/*
 * Runs the one order every save follows. An empty question skips confirm(). A No answer or a
 * failed sign-off returns the default result, Cancelled, before the connection is touched. A
 * verdict from work rolls the transaction back, and a DbError becomes a refusal titled
 * steps.refusalTitle.
 */
#include "SaveOrder.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Transaction.h"

namespace hk::core {

SaveResult save(Asker &asker, db::Connection &connection, const SaveSteps &steps,
                const std::function<Verdict(db::Connection &)> &work)
{
    if (!steps.question.isEmpty() && !asker.confirm(steps.question, steps.questionTitle))
        return {};
    if (steps.signOff && !asker.signOff())
        return {};
    try {
        db::Transaction tx(connection);
        if (const Verdict refusal = work(connection)) {
            tx.rollback();
            return SaveResult::refuse(*refusal);
        }
        tx.commit();
    } catch (const db::DbError &e) {
        return SaveResult::refuse({e.description(), steps.refusalTitle});
    }
    return {SaveResult::Status::Saved, {}};
}

} // namespace hk::core
