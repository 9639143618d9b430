-- params: @RoomID
-- The checklist of a cleaned room for the cleaning screen: every active checklist item, the
-- bed room's first, then the comfort room's, then the others, with the marks and remarks saved
-- for the room since its latest cleaning (a room cleaned again starts on a fresh checklist).
-- No rows for a room the room master lacks. Columns: the item's code, its section
-- ("BedRoom", "CR" or empty), its description, "X" or empty for each of the two marks, and
-- the remarks.
SELECT i.ItemID AS ItemID,
       CASE i.Section WHEN '1' THEN 'BedRoom' WHEN '2' THEN 'CR' ELSE '' END AS Section,
       i.Description AS [Checklist Item],
       CASE WHEN l.IsOK = 1 THEN 'X' ELSE '' END AS OK,
       CASE WHEN l.IsNotOK = 1 THEN 'X' ELSE '' END AS [Not OK],
       ifnull(l.Remarks, '') AS Remarks
FROM Build_File.tbCoRoom AS r
JOIN Housekeeping.tbHouse_BuildCheckList AS i ON i.Status = 'A'
LEFT JOIN Housekeeping.tbHouseRoomChkList AS l
  ON l.RoomID = r.RoomID
 AND l.ItemID = i.ItemID
 AND l.DateUpdated >= ifnull((SELECT c.DateCleaned FROM Housekeeping.tbHouseRoomCleaned AS c
                              WHERE c.RoomID = r.RoomID ORDER BY c.CleanID DESC LIMIT 1), '')
WHERE r.RoomID = rtrim(@RoomID)
ORDER BY CASE i.Section WHEN '1' THEN 1 WHEN '2' THEN 2 ELSE 3 END, i.ItemID;
