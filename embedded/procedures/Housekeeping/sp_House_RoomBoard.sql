-- params:
-- The ward board: every room of the hospital with its station, the one state it is in and
-- since when, for displays that visitors may see (no patient and no person is named).
-- State, first from the room's code: 'defective' (D), 'onhold' (H), 'closed' (C), 'inactive'
-- (I); an active room (or one without a code) is 'waiting' while a departure left it for the
-- crew, 'occupied' while a patient is admitted to it, and 'ready' otherwise.
-- Since, the moment that state began as far as the records tell (Null when they tell nothing):
-- the standing period's record, the closing, the departure that left the room waiting, the
-- earliest arrival of the patients in it (a transfer counts from the move), or for a ready
-- room its latest cleaning, activation or departure; a code without its record falls back on
-- the latest log entry that set it.
-- Now, the database's own clock, on which Since was written: the board counts the time in a
-- state from the two, whatever the zone or the clock of the host that reads them.
-- One pass over the rooms, each looked up by its key: the admitted patients and the transfers
-- that brought them are grouped once, and a room's latest cleaning is read off
-- ixHouseRoomCleaned_RoomDate, so the read grows with the rooms, not with rooms times patients.
-- The room's record and period are read off indexes that hold all the board needs of them (the
-- planner would take the keys' own indexes and then each row).
SELECT r.RoomID AS RoomID,
       ifnull(s.Station, '') AS Station,
       CASE
           WHEN r.Status = 'D' THEN 'defective'
           WHEN r.Status = 'H' THEN 'onhold'
           WHEN r.Status = 'C' THEN 'closed'
           WHEN r.Status = 'I' THEN 'inactive'
           WHEN h.ForCleaning = 0 THEN 'waiting'
           WHEN o.Patients > 0 THEN 'occupied'
           ELSE 'ready'
       END AS State,
       CASE
           WHEN r.Status IN ('D', 'H', 'C', 'I') THEN
               ifnull(CASE WHEN r.Status = 'C' AND h.Closed = 1 THEN h.DateClosed
                           WHEN d.IsOpen = 1 AND d.Kind = r.Status THEN d.DateUpdated END,
                      (SELECT max(l.LogDate) FROM Housekeeping.tbHouseKeepingLog AS l
                       WHERE l.RoomID = r.RoomID AND l.Remarks LIKE '% to ' || r.Status))
           WHEN h.ForCleaning = 0 THEN h.DcrDate
           WHEN o.Patients > 0 THEN o.Arrived
           -- The latest of three moments, any of which may be missing ('' sorts first).
           ELSE nullif(max(ifnull((SELECT c.DateCleaned FROM Housekeeping.tbHouseRoomCleaned AS c
                                   WHERE c.RoomID = r.RoomID ORDER BY c.DateCleaned DESC LIMIT 1), ''),
                           ifnull(CASE WHEN d.IsOpen = 0 THEN d.DateActivated END, ''),
                           ifnull((SELECT p.DcrDate FROM PATIENT_DATA.tbPatient AS p
                                   WHERE p.RoomID = r.RoomID AND p.DcrDate IS NOT NULL
                                   ORDER BY p.DcrDate DESC LIMIT 1), '')), '')
       END AS Since,
       strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime') AS Now
FROM Build_File.tbCoRoom AS r
LEFT JOIN Build_File.tbCoStation AS s ON s.StationID = r.StationID
LEFT JOIN Housekeeping.tbHousekeeping AS h INDEXED BY ixHousekeeping_Board ON h.RoomID = r.RoomID
LEFT JOIN Housekeeping.tbHouseDefectiveRoom AS d INDEXED BY ixHouseDefectiveRoom_Board ON d.RoomID = r.RoomID
LEFT JOIN (SELECT p.RoomID AS RoomID, count(*) AS Patients, min(ifnull(t.Moved, p.AdmDate)) AS Arrived
           FROM PATIENT_DATA.tbPatient AS p
           LEFT JOIN (SELECT m.NewRoomID AS NewRoomID, m.IDNum AS IDNum, max(m.DcrDate) AS Moved
                      FROM Housekeeping.tbHousekeeping AS m
                      WHERE m.PatientStatus = 'T'
                      GROUP BY m.NewRoomID, m.IDNum) AS t ON t.NewRoomID = p.RoomID AND t.IDNum = p.IDNum
           WHERE p.DcrDate IS NULL
           GROUP BY p.RoomID) AS o ON o.RoomID = r.RoomID
ORDER BY r.StationID, r.RoomID;
