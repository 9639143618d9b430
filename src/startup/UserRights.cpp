/*
 * Reads the signed-in user's rights afresh on every call, keyed by UserEmployeeCode. A missing
 * required right goes through allowed(), so the user sees the refusal.
 */
#include "UserRights.h"

#include "Program.h"
#include "Services.h"

#include "core/Rights.h"

namespace hk::startup {

namespace {

core::UserRights signedInRights() { return core::UserRights(program().connection(), program().UserEmployeeCode); }

} // namespace

db::Sql rightsStatement() { return core::UserRights::statement(program().UserEmployeeCode); }

bool UserHasRight(const QString &column) { return signedInRights().holds(column); }

bool RequireRight(const QString &column) { return allowed(signedInRights().require(column)); }

} // namespace hk::startup
