-- params: @Mode, @RoomID
-- Rooms that a discharge or transfer left waiting for the cleaning crew (their housekeeping
-- record has ForCleaning = 0).
-- @Mode '1': every waiting room, the longest waiting first; @RoomID is not used.
-- @Mode '2': the housekeeping record of the room @RoomID, waiting or not, for the screen that
--   records what became of the room.
-- Both modes give the same columns: the list shows the first six under its headings (room
-- number first); that screen reads IDNum, PatientName, NewRoomID, OldRoomID, Station,
-- Dcrdate and Disposition by name. OldRoomID is the room the patient left (the room to
-- clean); NewRoomID the room a transferred patient went to (the same room after a discharge).
-- Names of confidential patients are masked.
SELECT h.RoomID AS RoomID,
       h.IDNum AS IDNum,
       r.Description AS RoomDescription,
       s.Station AS Station,
       CASE h.PatientStatus WHEN 'D' THEN 'Discharged' WHEN 'T' THEN 'Transferred' ELSE '' END AS PatientStatus,
       h.DcrDate AS Dcrdate,
       CASE WHEN c.Confidential = 1
            THEN ReplaceCharsAsterisks(m.LastName) || ', '
                 || ReplaceCharsAsterisks(m.FirstName)
            ELSE rtrim(m.LastName || ', ' || m.FirstName || ' ' || ifnull(m.MiddleName, ''))
       END AS PatientName,
       CASE WHEN h.PatientStatus = 'T' AND ifnull(h.NewRoomID, '') <> '' THEN h.NewRoomID ELSE h.RoomID END AS NewRoomID,
       h.RoomID AS OldRoomID,
       CASE WHEN h.PatientStatus = 'T' THEN 'Transferred' ELSE p.Disposition END AS Disposition
FROM Housekeeping.tbHousekeeping AS h
LEFT JOIN PATIENT_DATA.tbPatient AS p ON p.IDNum = h.IDNum
LEFT JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = p.HospNum
LEFT JOIN PATIENT_DATA.tbPatient2 AS c ON c.IDNum = h.IDNum
LEFT JOIN Build_File.tbCoRoom AS r ON r.RoomID = h.RoomID
LEFT JOIN Build_File.tbCoStation AS s ON s.StationID = r.StationID
WHERE (CAST(@Mode AS TEXT) = '1' AND h.ForCleaning = 0)
   OR (CAST(@Mode AS TEXT) = '2' AND h.RoomID = rtrim(@RoomID))
ORDER BY h.DcrDate, h.RoomID;
