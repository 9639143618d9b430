#pragma once

namespace hk::test {

class TestDatabase;

// A small hospital with one room on each list of the room status board, on an empty database:
//   101 cleaned today by housekeeper 1 "DELA CRUZ, JUAN RIVERA" (and once before, yesterday),
//   102 waiting for the crew after a discharge on 03/05/2026 14:30,
//   103 closed for cleaning, 104 out of order, 105 on hold, 106 out of order once (activated).
// Station 10 "Intensive Care", accommodation PRV "Private". Checklist items 1 and 2 (bed room)
// and 3 (comfort room) are active, 4 is not.
void seedBoardRooms(TestDatabase &database);

} // namespace hk::test
