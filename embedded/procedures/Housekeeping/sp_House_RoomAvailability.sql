-- params: @Mode, @RoomID
-- The rooms of the availability screen, one row per room with its number, description,
-- station and what it can take now (Status):
--   'Occupied' (a multi-bed room shows how many of its beds are taken, 'Occupied (2 of 6)'),
--   'Vacant', 'For Cleaning' (vacated, the crew has not been yet), 'Inactive',
--   'Out of Order', 'On Hold', 'Closed', 'No Status'.
-- @Mode '1': every room.
-- @Mode '2': the occupied rooms, those with at least one admitted patient.
-- @Mode '3' without @RoomID: the available rooms, active, not waiting for the crew and with a
--   free bed (a ward with one patient still takes another).
-- @Mode '3' with @RoomID: the rooms whose number begins with it, whatever their state, so
--   that the user sees why a room is not available.
SELECT r.RoomID AS RoomID,
       r.Description AS RoomDescription,
       ifnull(s.Station, '') AS Station,
       CASE ifnull(r.Status, '')
           WHEN 'A' THEN
               CASE WHEN ifnull(o.Patients, 0) = 0 AND h.ForCleaning = 0 THEN 'For Cleaning'
                    WHEN ifnull(o.Patients, 0) = 0 THEN 'Vacant'
                    WHEN r.NoOfBeds > 1 THEN 'Occupied (' || o.Patients || ' of ' || r.NoOfBeds || ')'
                    ELSE 'Occupied'
               END
           WHEN 'I' THEN 'Inactive'
           WHEN 'D' THEN 'Out of Order'
           WHEN 'H' THEN 'On Hold'
           WHEN 'C' THEN 'Closed'
           WHEN '' THEN 'No Status'
           ELSE r.Status
       END AS Status
FROM Build_File.tbCoRoom AS r
LEFT JOIN Build_File.tbCoStation AS s ON s.StationID = r.StationID
LEFT JOIN Housekeeping.tbHousekeeping AS h ON h.RoomID = r.RoomID
LEFT JOIN (SELECT p.RoomID AS RoomID, count(*) AS Patients
           FROM PATIENT_DATA.tbPatient AS p
           WHERE p.DcrDate IS NULL
           GROUP BY p.RoomID) AS o ON o.RoomID = r.RoomID
WHERE CAST(@Mode AS TEXT) = '1'
   OR (CAST(@Mode AS TEXT) = '2' AND ifnull(o.Patients, 0) > 0)
   OR (CAST(@Mode AS TEXT) = '3' AND ifnull(@RoomID, '') = ''
       AND r.Status = 'A'
       AND ifnull(h.ForCleaning, 1) = 1
       AND ifnull(o.Patients, 0) < r.NoOfBeds)
   OR (CAST(@Mode AS TEXT) = '3' AND ifnull(@RoomID, '') <> ''
       AND substr(r.RoomID, 1, length(@RoomID)) = @RoomID COLLATE NOCASE)
ORDER BY r.RoomID;
