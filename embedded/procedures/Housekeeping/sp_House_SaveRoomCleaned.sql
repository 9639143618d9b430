-- params: @Mode, @RoomID, @UserOrHousekeeper, @Shift
-- '1' a cleaning of the room: a new cleaning record by the housekeeper (the third argument: a
--     housekeeper's number from the cleaning update, a name from the closed-room screen) on the
--     shift (the fourth, empty when not given), for the admission that left the room; the room
--     is then neither waiting for the crew nor closed.
-- '2' the room's checklist was saved: its latest cleaning is checked by the user (the third
--     argument).
-- A room number the room master lacks changes nothing.
INSERT INTO Housekeeping.tbHouseRoomCleaned (RoomID, IDNum, Housekeeper, Shift, DateCleaned, UpdatedBy, Checked)
SELECT r.RoomID,
       (SELECT h.IDNum FROM Housekeeping.tbHousekeeping AS h WHERE h.RoomID = r.RoomID),
       @UserOrHousekeeper,
       @Shift,
       strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'),
       NULL,
       0
FROM Build_File.tbCoRoom AS r
WHERE r.RoomID = rtrim(@RoomID)
  AND CAST(@Mode AS TEXT) = '1';

UPDATE Housekeeping.tbHousekeeping
SET ForCleaning = 1,
    Closed = 0
WHERE RoomID = rtrim(@RoomID)
  AND CAST(@Mode AS TEXT) = '1';

UPDATE Housekeeping.tbHouseRoomCleaned
SET Checked = 1,
    CheckedBy = @UserOrHousekeeper,
    DateChecked = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')
WHERE CAST(@Mode AS TEXT) = '2'
  AND CleanID = (SELECT max(c.CleanID) FROM Housekeeping.tbHouseRoomCleaned AS c WHERE c.RoomID = rtrim(@RoomID));
