-- A data folder made before a closing ended the room's defective period by itself: the
-- triggers, as the schema has them.
CREATE TRIGGER Housekeeping.trHousekeeping_ClosingEndsPeriod AFTER UPDATE OF Closed ON tbHousekeeping
WHEN NEW.Closed = 1 AND OLD.Closed IS NOT 1
BEGIN
    UPDATE tbHouseDefectiveRoom SET IsOpen = 0 WHERE RoomID = NEW.RoomID AND IsOpen = 1;
END;

CREATE TRIGGER Housekeeping.trHousekeeping_ClosingEndsPeriodInsert AFTER INSERT ON tbHousekeeping
WHEN NEW.Closed = 1
BEGIN
    UPDATE tbHouseDefectiveRoom SET IsOpen = 0 WHERE RoomID = NEW.RoomID AND IsOpen = 1;
END;
