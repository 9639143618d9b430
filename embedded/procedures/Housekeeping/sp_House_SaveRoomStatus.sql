-- params: @RoomID, @Status, @Remarks
-- A room's state code and remarks, as the room status update sets them. Changed: the number
-- of rooms changed (1, or 0 for a room not on file).
UPDATE Build_File.tbCoRoom
SET Status = @Status,
    Remarks = @Remarks
WHERE RoomID = trim(ifnull(@RoomID, ''));

SELECT changes() AS Changed;
