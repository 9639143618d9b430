-- params: @Mode
-- Rooms the crew still has to see to, from their housekeeping records.
-- A closing counts while the room's state still says closed.
-- '1' the rooms closed for cleaning (the close-rooms screen): the room, its description and
--     station, who last changed the closing, when the room was closed, the remarks and the
--     housekeeper named for it.
-- '2' every room waiting for the crew (the room status board): the closed rooms and the rooms a
--     discharge or transfer left waiting, the longest waiting first. Columns: the room, the
--     admission that left it, its description and station, "Closed", "Discharged" or
--     "Transferred", when it was closed or left, the room the patient left, the remarks and the
--     housekeeper named for a closed room.
-- Both modes give nine columns; the screens read them by position, in the order each mode
-- gives, so the names are those of mode '1'.
SELECT * FROM (
SELECT h.RoomID AS RoomID,
       r.Description AS RoomDescription,
       s.Station AS Station,
       ifnull(h.Updateby, h.ClosedBy) AS UpdatedBy,
       h.DateClosed AS DateClosed,
       ifnull(h.Remarks, '') AS Remarks,
       ifnull(h.Housekeeper, '') AS Housekeeper,
       h.ClosedBy AS ClosedBy,
       h.DateUpdated AS DateUpdated
FROM Housekeeping.tbHousekeeping AS h
LEFT JOIN Build_File.tbCoRoom AS r ON r.RoomID = h.RoomID
LEFT JOIN Build_File.tbCoStation AS s ON s.StationID = r.StationID
WHERE CAST(@Mode AS TEXT) = '1'
  AND h.Closed = 1
  AND r.Status = 'C'
UNION ALL
SELECT h.RoomID,
       CASE WHEN h.Closed = 1 AND r.Status = 'C' THEN '' ELSE ifnull(h.IDNum, '') END,
       r.Description,
       s.Station,
       CASE WHEN h.Closed = 1 AND r.Status = 'C' THEN 'Closed'
            WHEN h.PatientStatus = 'T' THEN 'Transferred'
            ELSE 'Discharged' END,
       CASE WHEN h.Closed = 1 AND r.Status = 'C' THEN h.DateClosed ELSE h.DcrDate END,
       CASE WHEN h.Closed = 1 AND r.Status = 'C' THEN '' ELSE h.RoomID END,
       ifnull(h.Remarks, ''),
       CASE WHEN h.Closed = 1 AND r.Status = 'C' THEN ifnull(h.Housekeeper, '') ELSE '' END
FROM Housekeeping.tbHousekeeping AS h
LEFT JOIN Build_File.tbCoRoom AS r ON r.RoomID = h.RoomID
LEFT JOIN Build_File.tbCoStation AS s ON s.StationID = r.StationID
WHERE CAST(@Mode AS TEXT) = '2'
  AND ((h.Closed = 1 AND r.Status = 'C') OR h.ForCleaning = 0)
)
-- The date stands fifth in mode '1' and sixth in mode '2'.
ORDER BY CASE WHEN CAST(@Mode AS TEXT) = '1' THEN DateClosed ELSE Remarks END, RoomID;
