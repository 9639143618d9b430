#pragma once

#include "ResultSet.h"
#include "Sql.h"

#include <functional>
#include <optional>

namespace hk::db {

// One database engine behind the gateway. It runs the parameterised face of a statement with
// the values bound, fetches every row, and reports the rows that a change touched.
class Backend
{
public:
    Backend() = default;
    Backend(const Backend &) = delete;
    Backend &operator=(const Backend &) = delete;
    virtual ~Backend() = default;
    virtual ResultData run(const Sql &sql, qint64 *rowsChanged) = 0;

    // A number that changes whenever another connection has written to the database; none
    // when the engine cannot tell, so that a reader has to read again to know.
    virtual std::optional<qint64> dataVersion() { return std::nullopt; }

    // `handler` is called now and then while a statement runs, on the thread that runs it,
    // so that a window can show that it is working; an engine that cannot tell never calls it.
    // By value, as the engines that keep it take it. NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void setProgressHandler(std::function<void()> /*handler*/) {}

    // One transaction at a time; the statements run between begin and commit or rollback
    // belong to it, those of a writing procedure included.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
};

} // namespace hk::db
