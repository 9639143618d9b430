-- params: @RoomID, @UpdateBy
-- Who last kept the room closed for cleaning (the closed-room update's "keep closed").
UPDATE Housekeeping.tbHousekeeping
SET Updateby = trim(ifnull(@UpdateBy, ''))
WHERE RoomID = trim(ifnull(@RoomID, ''));
