-- params: @RoomID, @State, @UserID
-- Sets the room's state code in the room master:
-- '2' out of service: the kind of the room's open out-of-order / on-hold period ('D' when it
--     has none); '1' in service: 'A'; '0' closed: 'C'.
-- The records behind other states then end, so that the records agree with the code: an open
-- period of another kind ends with the user and the moment, and a closing ends unless the
-- room is now closed. A period that a closing ends was not activated: it keeps no activation
-- stamp. A room put back in service loses the remarks of the state it leaves.
UPDATE Build_File.tbCoRoom
SET Remarks = NULL
WHERE RoomID = rtrim(@RoomID)
  AND CAST(@State AS TEXT) = '1'
  AND ifnull(Status, '') <> 'A';

UPDATE Build_File.tbCoRoom
SET Status = CASE CAST(@State AS TEXT)
                 WHEN '2' THEN ifnull((SELECT d.Kind FROM Housekeeping.tbHouseDefectiveRoom AS d
                                       WHERE d.RoomID = tbCoRoom.RoomID AND d.IsOpen = 1), 'D')
                 WHEN '1' THEN 'A'
                 ELSE 'C' END
WHERE RoomID = rtrim(@RoomID)
  AND CAST(@State AS TEXT) IN ('0', '1', '2');

UPDATE Housekeeping.tbHouseDefectiveRoom
SET IsOpen = 0,
    ActivatedBy = CASE WHEN CAST(@State AS TEXT) = '0' THEN NULL ELSE @UserID END,
    DateActivated = CASE WHEN CAST(@State AS TEXT) = '0' THEN NULL
                         ELSE strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime') END
WHERE RoomID = rtrim(@RoomID)
  AND IsOpen = 1
  AND CAST(@State AS TEXT) IN ('0', '1', '2')
  AND Kind <> ifnull((SELECT r.Status FROM Build_File.tbCoRoom AS r WHERE r.RoomID = rtrim(@RoomID)), '');

UPDATE Housekeeping.tbHousekeeping
SET Closed = 0,
    Updateby = @UserID,
    DateUpdated = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')
WHERE RoomID = rtrim(@RoomID)
  AND Closed = 1
  AND CAST(@State AS TEXT) IN ('0', '1', '2')
  AND ifnull((SELECT r.Status FROM Build_File.tbCoRoom AS r WHERE r.RoomID = rtrim(@RoomID)), '') <> 'C';
