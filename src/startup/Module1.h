#pragma once

namespace hk::startup {

// Fills HousekeepingSetup from the housekeeping section's setup row.
void Load_HouseKeepingSetup();

} // namespace hk::startup
