-- params: @Kind, @RoomID, @Remarks, @UserOrHousekeeper
-- The closing of a room, on the room's housekeeping record (made when the room has none yet):
-- '1' closed: the room is closed for cleaning by the user (the fourth argument), no
--     housekeeper named yet; a room waiting for the cleaning crew is no longer waiting.
-- '2' closing ended by activation: the room is no longer closed (the caller then makes it
--     active and records the cleaning).
-- '3' the closed-room record changed: the remarks and the housekeeper (the fourth argument);
--     the caller records who changed it.
-- The room's state code itself is set by sp_House_UpdateRoom or
-- sp_House_SaveDefectiveRoomStatus. A room number the room master lacks changes nothing.
INSERT OR IGNORE INTO Housekeeping.tbHousekeeping (RoomID, ForCleaning, Closed)
SELECT r.RoomID, 1, 0
FROM Build_File.tbCoRoom AS r
WHERE r.RoomID = rtrim(@RoomID)
  AND CAST(@Kind AS TEXT) IN ('1', '2', '3');

UPDATE Housekeeping.tbHousekeeping
SET Closed = 1,
    ForCleaning = 1,
    DateClosed = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'),
    ClosedBy = @UserOrHousekeeper,
    Housekeeper = '',
    Remarks = @Remarks,
    Updateby = @UserOrHousekeeper,
    DateUpdated = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')
WHERE RoomID = rtrim(@RoomID)
  AND CAST(@Kind AS TEXT) = '1';

UPDATE Housekeeping.tbHousekeeping
SET Closed = 0,
    Remarks = @Remarks,
    Updateby = @UserOrHousekeeper,
    DateUpdated = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')
WHERE RoomID = rtrim(@RoomID)
  AND CAST(@Kind AS TEXT) = '2';

UPDATE Housekeeping.tbHousekeeping
SET Remarks = @Remarks,
    Housekeeper = @UserOrHousekeeper,
    DateUpdated = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')
WHERE RoomID = rtrim(@RoomID)
  AND CAST(@Kind AS TEXT) = '3';
