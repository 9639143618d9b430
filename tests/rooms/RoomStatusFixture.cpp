/*
 * Fills an empty test database with the status board's small hospital through one
 * TestDatabase::seed call of plain SQL statements, written straight into the tables so nothing
 * passes through the screens under test. Both cleanings of room 101 are stamped relative to local
 * now with SQLite's date functions, so "yesterday" and "today" hold on whatever day the tests run.
 * Today's cleaning falls at the start of the day, which is why the checklist report shows it at
 * 12:00 AM.
 */
#include "RoomStatusFixture.h"

#include "support/TestDatabase.h"

namespace hk::test {

void seedBoardRooms(TestDatabase &database)
{
    // The room statuses of 104 and 105 match the Kind of their open defective rows, while 106's
    // defective row has IsOpen 0, so its room stays at 'A'. Checklist sections '1' and '2' come
    // out as BedRoom and CR on the cleaning screen, and item 4, with a blank section, is inactive
    // ('I').
    database.seed({
        "INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES ('10', 'Intensive Care')",
        "INSERT INTO Build_File.tbCoRoomClass (RoomClassID, RoomClass) VALUES ('A', 'Class A')",
        "INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, RoomClassID) VALUES ('PRV', 'Private', 'A')",
        "INSERT INTO Build_File.tbCoRoom (RoomID, Description, StationID, AccomodationID, Status) VALUES "
        "('101', 'Private 101', '10', 'PRV', 'A'), ('102', 'Private 102', '10', 'PRV', 'A'), "
        "('103', 'Private 103', '10', 'PRV', 'C'), ('104', 'Private 104', '10', 'PRV', 'D'), "
        "('105', 'Private 105', '10', 'PRV', 'H'), ('106', 'Private 106', '10', 'PRV', 'A')",
        "INSERT INTO Housekeeping.tbhousekeepers (RecCount, LastName, FirstName, MiddleName) VALUES "
        "(1, 'DELA CRUZ', 'JUAN', 'RIVERA')",
        "INSERT INTO Housekeeping.tbHouseRoomCleaned (RoomID, Housekeeper, Shift, DateCleaned, Remarks) VALUES "
        "('101', '1', 'Morning Shift', datetime('now', 'localtime', '-1 days'), 'Yesterday'), "
        "('101', '1', 'Morning Shift', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', 'start of day'), "
        "'Disinfected')",
        "INSERT INTO Housekeeping.tbHousekeeping (RoomID, IDNum, PatientStatus, DcrDate, ForCleaning, Closed) VALUES "
        "('102', 'A1', 'D', '2026-03-05 14:30:00', 0, 0)",
        "INSERT INTO Housekeeping.tbHousekeeping (RoomID, ForCleaning, Closed, DateClosed, ClosedBy, Housekeeper, Remarks, "
        "Updateby) VALUES ('103', 1, 1, '2026-03-04 07:30:00', 'HK001', 'SANTOS, ANA', 'Deep cleaning', 'HK001')",
        "INSERT INTO Housekeeping.tbHouseDefectiveRoom (RoomID, Kind, IsOpen, HoldDateStart, HoldDateEnd, Remarks, UpdatedBy, "
        "DateUpdated) VALUES "
        "('104', 'D', 1, '2026-03-01', '2026-03-31', 'Leaking faucet', 'HK004', '2026-03-01 08:00:00'), "
        "('105', 'H', 1, '2026-03-20', '2026-03-20', 'Reserved for a transfer', 'HK002', '2026-03-02 09:15:00'), "
        "('106', 'D', 0, '2026-01-01', '2026-01-10', 'Repainting', 'HK001', '2026-01-01 08:00:00')",
        "INSERT INTO Housekeeping.tbHouse_BuildCheckList (ItemID, Description, Section, Status) VALUES "
        "(1, 'Bed linen changed', '1', 'A'), (2, 'Floor mopped', '1', 'A'), (3, 'Toilet disinfected', '2', 'A'), "
        "(4, 'Television dusted', '', 'I')",
    });
}

} // namespace hk::test
