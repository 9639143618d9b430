-- params: @RoomID, @State, @UserOrHousekeeper
-- Brings the room's state code in line with its housekeeping records:
-- '0'  'C' when the room's housekeeping record is closed; otherwise unchanged (a room out of
--      order or on hold saved without activation stays as it is).
-- '1'  'A': a closing ended.
-- '2'  the kind of the room's open out-of-order / on-hold period, 'A' when it has none (the
--      period was just ended).
-- ''   after a cleaning: 'A' when the room was closed or had no state; otherwise unchanged.
-- The records behind other states then end, as in sp_House_SaveDefectiveRoomStatus: a period
-- that a closing ends keeps no activation stamp. A room put back in service loses the remarks
-- of the state it leaves.
UPDATE Build_File.tbCoRoom
SET Remarks = NULL
WHERE RoomID = rtrim(@RoomID)
  AND CAST(ifnull(@State, '') AS TEXT) IN ('0', '1', '2', '')
  AND ifnull(Status, '') <> 'A'
  AND (CASE CAST(ifnull(@State, '') AS TEXT)
       WHEN '0' THEN CASE WHEN EXISTS (SELECT 1 FROM Housekeeping.tbHousekeeping AS h
                                       WHERE h.RoomID = tbCoRoom.RoomID AND h.Closed = 1)
                          THEN 'C' ELSE Status END
       WHEN '1' THEN 'A'
       WHEN '2' THEN ifnull((SELECT d.Kind FROM Housekeeping.tbHouseDefectiveRoom AS d
                             WHERE d.RoomID = tbCoRoom.RoomID AND d.IsOpen = 1), 'A')
       ELSE CASE WHEN ifnull(Status, '') IN ('', 'C') THEN 'A' ELSE Status END END) = 'A';

UPDATE Build_File.tbCoRoom
SET Status = CASE CAST(ifnull(@State, '') AS TEXT)
                 WHEN '0' THEN CASE WHEN EXISTS (SELECT 1 FROM Housekeeping.tbHousekeeping AS h
                                                 WHERE h.RoomID = tbCoRoom.RoomID AND h.Closed = 1)
                                    THEN 'C' ELSE Status END
                 WHEN '1' THEN 'A'
                 WHEN '2' THEN ifnull((SELECT d.Kind FROM Housekeeping.tbHouseDefectiveRoom AS d
                                       WHERE d.RoomID = tbCoRoom.RoomID AND d.IsOpen = 1), 'A')
                 ELSE CASE WHEN ifnull(Status, '') IN ('', 'C') THEN 'A' ELSE Status END END
WHERE RoomID = rtrim(@RoomID)
  AND CAST(ifnull(@State, '') AS TEXT) IN ('0', '1', '2', '');

UPDATE Housekeeping.tbHouseDefectiveRoom
SET IsOpen = 0,
    ActivatedBy = CASE WHEN (SELECT r.Status FROM Build_File.tbCoRoom AS r WHERE r.RoomID = rtrim(@RoomID)) = 'C'
                       THEN NULL ELSE @UserOrHousekeeper END,
    DateActivated = CASE WHEN (SELECT r.Status FROM Build_File.tbCoRoom AS r WHERE r.RoomID = rtrim(@RoomID)) = 'C'
                         THEN NULL ELSE strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime') END
WHERE RoomID = rtrim(@RoomID)
  AND IsOpen = 1
  AND CAST(ifnull(@State, '') AS TEXT) IN ('0', '1', '2', '')
  AND Kind <> ifnull((SELECT r.Status FROM Build_File.tbCoRoom AS r WHERE r.RoomID = rtrim(@RoomID)), '');

UPDATE Housekeeping.tbHousekeeping
SET Closed = 0,
    DateUpdated = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')
WHERE RoomID = rtrim(@RoomID)
  AND Closed = 1
  AND CAST(ifnull(@State, '') AS TEXT) IN ('0', '1', '2', '')
  AND ifnull((SELECT r.Status FROM Build_File.tbCoRoom AS r WHERE r.RoomID = rtrim(@RoomID)), '') <> 'C';
