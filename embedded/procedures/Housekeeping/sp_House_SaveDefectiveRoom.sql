-- params: @Kind, @RoomID, @Remarks, @UserID
-- The room's out-of-order / on-hold record (one row per room: its latest period).
-- '1' out of order, '5' on hold: the row becomes a new open period of kind 'D' or 'H' from
--   today, its end date to be set by the caller; a room waiting for the cleaning crew is no
--   longer waiting.
-- '3' activation from the room status board, '4' activation on the room status screen: the
--   open period ends with the user and the moment; '3' also keeps the remarks.
-- The room's state code itself is set by sp_House_SaveDefectiveRoomStatus or
-- sp_House_UpdateRoom. A room number the room master lacks changes nothing.
INSERT INTO Housekeeping.tbHouseDefectiveRoom
       (RoomID, Kind, IsOpen, HoldDateStart, HoldDateEnd, Remarks, UpdatedBy, DateUpdated, ActivatedBy, DateActivated)
SELECT r.RoomID,
       CASE CAST(@Kind AS TEXT) WHEN '5' THEN 'H' ELSE 'D' END,
       1,
       date('now', 'localtime'),
       NULL,
       @Remarks,
       @UserID,
       strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'),
       NULL,
       NULL
FROM Build_File.tbCoRoom AS r
WHERE r.RoomID = rtrim(@RoomID)
  AND CAST(@Kind AS TEXT) IN ('1', '5')
ON CONFLICT (RoomID) DO UPDATE SET
    Kind = excluded.Kind,
    IsOpen = 1,
    HoldDateStart = excluded.HoldDateStart,
    HoldDateEnd = NULL,
    Remarks = excluded.Remarks,
    UpdatedBy = excluded.UpdatedBy,
    DateUpdated = excluded.DateUpdated,
    ActivatedBy = NULL,
    DateActivated = NULL;

UPDATE Housekeeping.tbHousekeeping
SET ForCleaning = 1
WHERE RoomID = rtrim(@RoomID)
  AND ForCleaning = 0
  AND CAST(@Kind AS TEXT) IN ('1', '5');

UPDATE Housekeeping.tbHouseDefectiveRoom
SET IsOpen = 0,
    ActivatedBy = @UserID,
    DateActivated = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'),
    Remarks = CASE CAST(@Kind AS TEXT) WHEN '3' THEN @Remarks ELSE Remarks END
WHERE RoomID = rtrim(@RoomID)
  AND IsOpen = 1
  AND CAST(@Kind AS TEXT) IN ('3', '4');
