-- A data folder made before the end of a defective or on-hold period was kept: the column and
-- the trigger that keeps it, as the schema has them. A period that ended before stays without
-- an end, as it was.
ALTER TABLE Housekeeping.tbHouseDefectiveRoom ADD COLUMN DateEnded TEXT;

CREATE TRIGGER Housekeeping.trHouseDefectiveRoom_Ended AFTER UPDATE OF IsOpen ON tbHouseDefectiveRoom
WHEN OLD.IsOpen IS NOT NEW.IsOpen
BEGIN
    UPDATE tbHouseDefectiveRoom
    SET DateEnded = CASE WHEN NEW.IsOpen = 0 THEN strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime') END
    WHERE RoomID = NEW.RoomID;
END;
