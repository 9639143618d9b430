-- params: @RoomID, @Status
-- The first step of a save that changes a room's state from the one its screen showed: the room
-- is claimed only while its stored state code is still @Status. The update itself decides:
-- when another workstation changed the room since, the call is refused and the save writes
-- nothing; once claimed, no other save of the room can pass until this one ends.
UPDATE Build_File.tbCoRoom
SET Status = Status
WHERE RoomID = trim(ifnull(@RoomID, ''))
  AND ifnull(Status, '') = trim(ifnull(@Status, ''));

SELECT hk_raise('Room Number ' || trim(ifnull(@RoomID, '')) || ' was changed at another workstation since it was shown here. Nothing was saved.')
WHERE changes() = 0;
