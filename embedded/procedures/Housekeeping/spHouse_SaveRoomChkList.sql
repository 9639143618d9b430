-- params: @Mode, @RoomID, @ItemID, @Description, @OK, @NotOK, @UserID
-- '2' saves one item of a room's checklist from the cleaning screen: the description as shown
--     and the two marks ("X" marks, anything else leaves the mark off), by the user. A row last
--     saved before the room's latest cleaning belonged to an earlier cleaning: its remarks go
--     with it. An unknown room or item changes nothing.
INSERT INTO Housekeeping.tbHouseRoomChkList (RoomID, ItemID, Description, IsOK, IsNotOK, Remarks, UpdatedBy, DateUpdated)
SELECT r.RoomID,
       i.ItemID,
       ifnull(@Description, i.Description),
       CASE WHEN upper(trim(ifnull(@OK, ''))) = 'X' THEN 1 ELSE 0 END,
       CASE WHEN upper(trim(ifnull(@NotOK, ''))) = 'X' THEN 1 ELSE 0 END,
       '',
       @UserID,
       strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')
FROM Build_File.tbCoRoom AS r
JOIN Housekeeping.tbHouse_BuildCheckList AS i ON CAST(i.ItemID AS TEXT) = trim(CAST(@ItemID AS TEXT))
WHERE r.RoomID = rtrim(@RoomID)
  AND CAST(@Mode AS TEXT) = '2'
ON CONFLICT (RoomID, ItemID) DO UPDATE SET
    Description = excluded.Description,
    IsOK = excluded.IsOK,
    IsNotOK = excluded.IsNotOK,
    Remarks = CASE WHEN tbHouseRoomChkList.DateUpdated < ifnull((SELECT c.DateCleaned FROM Housekeeping.tbHouseRoomCleaned AS c
                                                                  WHERE c.RoomID = tbHouseRoomChkList.RoomID
                                                                  ORDER BY c.CleanID DESC LIMIT 1), '')
                   THEN '' ELSE tbHouseRoomChkList.Remarks END,
    UpdatedBy = excluded.UpdatedBy,
    DateUpdated = excluded.DateUpdated;
