/*
 * Seeds the room-state data that the room list tests share: two stations, seven rooms, their
 * admissions and their housekeeping and defective-room records.
 */
#include "RoomListFixture.h"

#include "support/TestDatabase.h"

namespace hk::test {

// Rooms 101 to 104 are private rooms in Intensive Care and 201 to 203 are wards in Medical Ward;
// 104 has Status D and 202 has Status C. Patients A1 to A4 have no discharge date, and two of them
// fill 203's two beds. A5 and A6 left 103 and 101, each with a housekeeping row, but only 101's is
// marked for cleaning. 202 has a closed cleaning record without a patient, and 104 has an open
// defective entry with a hold period.
void seedRoomStates(TestDatabase &database)
{
    database.seed({
        "INSERT INTO Build_File.tbCoStation (StationID, Station) VALUES ('10', 'Intensive Care'), ('20', 'Medical Ward')",
        "INSERT INTO Build_File.tbCoRoomClass (RoomClassID, RoomClass) VALUES ('A', 'Class A')",
        "INSERT INTO Build_File.tbCoAccomodation (AccomodationID, Accomodation, RoomClassID) VALUES "
        "('PRV', 'Private', 'A'), ('WRD', 'Ward', 'A')",
        "INSERT INTO Build_File.tbCoRoom (RoomID, Description, StationID, AccomodationID, NoOfBeds, Status) VALUES "
        "('101', 'Private 101', '10', 'PRV', 1, 'A'), ('102', 'Private 102', '10', 'PRV', 1, 'A'), "
        "('103', 'Private 103', '10', 'PRV', 1, 'A'), ('104', 'Private 104', '10', 'PRV', 1, 'D'), "
        "('201', 'Ward 201', '20', 'WRD', 4, 'A'), ('202', 'Ward 202', '20', 'WRD', 4, 'C'), "
        "('203', 'Ward 203', '20', 'WRD', 2, 'A')",
        "INSERT INTO PATIENT_DATA.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) VALUES "
        "('A1', 'H1', '2026-01-01 08:00:00', NULL, '102'), ('A2', 'H2', '2026-01-02 08:00:00', NULL, '201'), "
        "('A3', 'H3', '2026-01-03 08:00:00', NULL, '203'), ('A4', 'H4', '2026-01-03 09:00:00', NULL, '203'), "
        "('A5', 'H5', '2025-12-01 08:00:00', '2026-01-05 10:00:00', '103'), "
        "('A6', 'H6', '2025-12-01 08:00:00', '2025-12-20 10:00:00', '101')",
        "INSERT INTO Housekeeping.tbHousekeeping (RoomID, IDNum, PatientStatus, DcrDate, ForCleaning, Closed) VALUES "
        "('103', 'A5', 'D', '2026-01-05 10:00:00', 0, 0), ('101', 'A6', 'D', '2025-12-20 10:00:00', 1, 0)",
        "INSERT INTO Housekeeping.tbHousekeeping (RoomID, ForCleaning, Closed, DateClosed, ClosedBy, Housekeeper, Remarks, Updateby) "
        "VALUES ('202', 1, 1, '2026-01-06 07:30:00', 'HK001', 'SANTOS, ANA', 'Deep cleaning', 'HK001')",
        "INSERT INTO Housekeeping.tbHouseDefectiveRoom (RoomID, Kind, IsOpen, HoldDateStart, HoldDateEnd, Remarks) "
        "VALUES ('104', 'D', 1, '2026-01-01', '2026-01-31', 'Broken bed')",
    });
}

} // namespace hk::test
