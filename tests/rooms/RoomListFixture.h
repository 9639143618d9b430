#pragma once

namespace hk::test {

class TestDatabase;

// A small hospital in every room state the room lists tell apart, on an empty database:
//   101 vacant, 102 occupied, 103 vacated and waiting for the crew, 104 out of order,
//   201 a four-bed ward with one patient, 202 closed, 203 a two-bed room with two patients.
// Stations 10 "Intensive Care" (101-104) and 20 "Medical Ward" (201-203); accommodations
// PRV "Private" (1xx) and WRD "Ward" (2xx).
void seedRoomStates(TestDatabase &database);

} // namespace hk::test
