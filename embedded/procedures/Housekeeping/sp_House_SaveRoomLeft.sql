-- params: @RoomID, @Remarks
-- The end of a cleaning update, for the room the patient left: its latest cleaning takes the
-- remarks (the earlier ones keep theirs) and its housekeeping record is no longer waiting.
UPDATE Housekeeping.tbHouseRoomCleaned
SET Remarks = @Remarks
WHERE RoomID = trim(ifnull(@RoomID, ''))
  AND CleanID = (SELECT max(c.CleanID) FROM Housekeeping.tbHouseRoomCleaned AS c
                 WHERE c.RoomID = trim(ifnull(@RoomID, '')));

UPDATE Housekeeping.tbHousekeeping
SET ForCleaning = 1
WHERE RoomID = trim(ifnull(@RoomID, ''));
