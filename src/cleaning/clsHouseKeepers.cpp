/*
 * Copies one housekeeper's record, read through the housekeeper store by id, into the object;
 * Status holds only when a numbered record came back active.
 */
#include "clsHouseKeepers.h"

#include "core/HousekeeperStore.h"
#include "startup/Program.h"

namespace hk::cleaning {

void clsHouseKeepers::Load(const QString &id)
{
    const core::HousekeeperStore::Housekeeper read = core::HousekeeperStore(startup::program().connection()).load(id);
    reccount = read.number.toInt();
    Lastname = read.lastName;
    MiddleName = read.middleName;
    Firstname = read.firstName;
    Status = !read.number.isEmpty() && read.active;
}

} // namespace hk::cleaning
