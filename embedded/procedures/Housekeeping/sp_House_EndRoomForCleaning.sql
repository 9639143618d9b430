-- params: @RoomID
-- Takes the room off the list of rooms waiting for the cleaning crew: the first step of the save
-- that records what became of it (cleaned, closed for cleaning, defective). The update itself
-- decides: of two workstations saving the same room, only the first finds it waiting; the
-- second is refused, and its save writes nothing.
UPDATE Housekeeping.tbHousekeeping
SET ForCleaning = 1
WHERE RoomID = trim(ifnull(@RoomID, ''))
  AND ForCleaning = 0;

SELECT hk_raise('Room Number ' || trim(ifnull(@RoomID, '')) || ' is no longer waiting for cleaning: its outcome was already recorded. Nothing was saved.')
WHERE changes() = 0;
