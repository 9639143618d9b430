-- params: @StationID, @AccomodationID, @RoomID, @ShowAll
-- The rooms of the hospital with their state, for the room status screen and the patient
-- list's room availability. Each filter counts only when given: the station, the
-- accommodation, and the start of the room number. @ShowAll 'Y' lists every room; any other
-- value only the rooms that can take a patient now: active, not waiting for the cleaning
-- crew, with a bed left.
-- Column 2 is the room number (the screens read it by position); the two columns before it
-- name the room's station and accommodation.
SELECT ifnull(s.Station, '') AS Station,
       ifnull(a.Accomodation, '') AS Accomodation,
       r.RoomID AS [Room #],
       r.Description AS [Room Description],
       max(r.NoOfBeds - ifnull(o.Patients, 0), 0) AS [Beds Left],
       CASE ifnull(r.Status, '')
            WHEN 'A' THEN CASE WHEN h.ForCleaning = 0 THEN 'For Cleaning'
                               WHEN ifnull(o.Patients, 0) > 0 THEN 'Occupied'
                               ELSE 'Vacant' END
            WHEN 'I' THEN 'In-Active'
            WHEN 'D' THEN 'Out Of Order'
            WHEN 'H' THEN 'On-Hold'
            WHEN 'C' THEN 'Closed'
            ELSE '' END AS Status,
       ifnull(r.Remarks, '') AS Remarks
FROM Build_File.tbCoRoom AS r
LEFT JOIN (SELECT p.RoomID, count(*) AS Patients
           FROM PATIENT_DATA.tbPatient AS p
           WHERE p.DcrDate IS NULL
           GROUP BY p.RoomID) AS o ON o.RoomID = r.RoomID
LEFT JOIN Build_File.tbCoStation AS s ON s.StationID = r.StationID
LEFT JOIN Build_File.tbCoAccomodation AS a ON a.AccomodationID = r.AccomodationID
LEFT JOIN Housekeeping.tbHousekeeping AS h ON h.RoomID = r.RoomID
WHERE (ifnull(rtrim(@StationID), '') = '' OR r.StationID = rtrim(@StationID))
  AND (ifnull(rtrim(@AccomodationID), '') = '' OR r.AccomodationID = rtrim(@AccomodationID))
  AND (ifnull(rtrim(@RoomID), '') = '' OR r.RoomID LIKE rtrim(@RoomID) || '%')
  AND (upper(CAST(ifnull(@ShowAll, '') AS TEXT)) = 'Y'
       OR (r.Status = 'A' AND ifnull(h.ForCleaning, 1) <> 0 AND r.NoOfBeds > ifnull(o.Patients, 0)))
ORDER BY r.RoomID;
