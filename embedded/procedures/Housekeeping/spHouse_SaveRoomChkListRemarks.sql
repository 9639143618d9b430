-- params: @RoomID, @ItemID, @Remarks
-- The remarks the cleaning screen's user typed for one item of a room's checklist, sent right
-- after the item itself was saved (spHouse_SaveRoomChkList).
UPDATE Housekeeping.tbHouseRoomChkList
SET Remarks = ifnull(@Remarks, '')
WHERE RoomID = trim(@RoomID)
  AND CAST(ItemID AS TEXT) = trim(CAST(@ItemID AS TEXT));
