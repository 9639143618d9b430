#pragma once

#include "ResultSet.h"
#include "Sql.h"

namespace hk::db {

// One database engine behind the gateway. It runs the parameterised face of a statement with
// the values bound, fetches every row, and reports the rows that a change touched.
class Backend
{
public:
    virtual ~Backend() = default;
    virtual ResultData run(const Sql &sql, qint64 *rowsChanged) = 0;
};

} // namespace hk::db
