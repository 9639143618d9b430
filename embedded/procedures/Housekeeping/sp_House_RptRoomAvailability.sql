-- params:
-- The rows of the room availability report: every room with its state, by station and
-- state. The state is what the room can take now, as the availability screen says it; an
-- occupied room shows its beds taken beside it.
SELECT ifnull(s.Station, '(No station)') AS Station,
       CASE ifnull(r.Status, '')
           WHEN 'A' THEN
               CASE WHEN ifnull(o.Patients, 0) = 0 AND h.ForCleaning = 0 THEN 'For Cleaning'
                    WHEN ifnull(o.Patients, 0) = 0 THEN 'Vacant'
                    ELSE 'Occupied'
               END
           WHEN 'I' THEN 'Inactive'
           WHEN 'D' THEN 'Out of Order'
           WHEN 'H' THEN 'On Hold'
           WHEN 'C' THEN 'Closed'
           WHEN '' THEN 'No Status'
           ELSE r.Status
       END AS RoomState,
       r.RoomID AS RoomID,
       ifnull(r.Description, '') AS RoomDescription,
       ifnull(a.Accomodation, '') AS Accomodation,
       ifnull(o.Patients, 0) || ' of ' || ifnull(r.NoOfBeds, 1) AS BedsTaken,
       ifnull(r.Remarks, '') AS Remarks
FROM Build_File.tbCoRoom AS r
LEFT JOIN Build_File.tbCoStation AS s ON s.StationID = r.StationID
LEFT JOIN Build_File.tbCoAccomodation AS a ON a.AccomodationID = r.AccomodationID
LEFT JOIN Housekeeping.tbHousekeeping AS h ON h.RoomID = r.RoomID
LEFT JOIN (SELECT p.RoomID AS RoomID, count(*) AS Patients
           FROM PATIENT_DATA.tbPatient AS p
           WHERE p.DcrDate IS NULL
           GROUP BY p.RoomID) AS o ON o.RoomID = r.RoomID
ORDER BY 1, 2, r.RoomID;
