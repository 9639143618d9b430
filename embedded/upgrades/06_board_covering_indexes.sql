-- A data folder made before the ward board read the rooms, their records and periods and the
-- admitted patients off indexes that hold all it needs of them.
DROP INDEX IF EXISTS Build_File.ixCoRoom_Station;
CREATE INDEX Build_File.ixCoRoom_Station ON tbCoRoom (StationID, RoomID, Status);
DROP INDEX IF EXISTS PATIENT_DATA.ixPatient_DcrDate;
CREATE INDEX IF NOT EXISTS PATIENT_DATA.ixPatient_Admitted ON tbPatient (DcrDate, RoomID, IDNum, AdmDate);
CREATE INDEX IF NOT EXISTS Housekeeping.ixHousekeeping_Board ON tbHousekeeping (RoomID, ForCleaning, Closed, DateClosed, DcrDate);
CREATE INDEX IF NOT EXISTS Housekeeping.ixHouseDefectiveRoom_Board
    ON tbHouseDefectiveRoom (RoomID, IsOpen, Kind, DateUpdated, DateActivated);
