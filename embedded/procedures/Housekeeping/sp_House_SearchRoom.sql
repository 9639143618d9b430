-- params: @Mode, @Code
-- The active rooms of the close-rooms screen (state 'A', or no state recorded), one row each:
-- number, description, station, accommodation, beds, extra beds, beds left, what the room
-- holds now (Status: 'Occupied' while a patient is admitted to it, 'For Cleaning' while a
-- discharge or transfer left it waiting for the crew, 'Vacant' otherwise), when the last
-- patient left a room that is now empty, and its remarks.
-- @Mode '5': the rooms of the station @Code, every active room when @Code is empty.
-- @Mode '1': the rooms of the accommodation @Code, every active room when @Code is empty.
-- The search row of the screen:
-- @Mode '2': rooms of an admitted patient whose last name begins with @Code (confidential
--   patients are not found by name).
-- @Mode '3': the room of the admitted patient with hospital number @Code.
-- @Mode '4': the room of the admission @Code, while the patient is admitted.
-- @Mode '6': the rooms whose number begins with @Code.
WITH arg (Mode, Code) AS (
    SELECT CAST(@Mode AS TEXT), trim(ifnull(@Code, ''))
),
admitted (RoomID, IDNum, HospNum, LastName, Confidential) AS (
    SELECT p.RoomID, p.IDNum, p.HospNum, m.LastName, ifnull(c.Confidential, 0)
    FROM PATIENT_DATA.tbPatient AS p
    LEFT JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = p.HospNum
    LEFT JOIN PATIENT_DATA.tbPatient2 AS c ON c.IDNum = p.IDNum
    WHERE p.DcrDate IS NULL
),
occupancy (RoomID, Patients) AS (
    SELECT RoomID, count(*) FROM admitted GROUP BY RoomID
)
SELECT r.RoomID AS RoomID,
       r.Description AS RoomDescription,
       ifnull(s.Station, '') AS Station,
       ifnull(a.Accomodation, '') AS Accomodation,
       r.NoOfBeds AS TotalBeds,
       r.AdditionalBeds AS AdditionalBeds,
       max(r.NoOfBeds - ifnull(o.Patients, 0), 0) AS BedsLeft,
       CASE WHEN ifnull(o.Patients, 0) > 0 THEN 'Occupied'
            WHEN h.ForCleaning = 0 THEN 'For Cleaning'
            ELSE 'Vacant' END AS Status,
       CASE WHEN ifnull(o.Patients, 0) = 0 THEN ifnull(strftime('%m/%d/%Y %H:%M', h.DcrDate), '') ELSE '' END AS DischargeDate,
       ifnull(r.Remarks, '') AS Remarks
FROM arg AS g
JOIN Build_File.tbCoRoom AS r ON ifnull(r.Status, '') IN ('A', '')
LEFT JOIN Build_File.tbCoStation AS s ON s.StationID = r.StationID
LEFT JOIN Build_File.tbCoAccomodation AS a ON a.AccomodationID = r.AccomodationID
LEFT JOIN Housekeeping.tbHousekeeping AS h ON h.RoomID = r.RoomID
LEFT JOIN occupancy AS o ON o.RoomID = r.RoomID
WHERE (g.Mode = '5' AND (g.Code = '' OR r.StationID = g.Code))
   OR (g.Mode = '1' AND (g.Code = '' OR r.AccomodationID = g.Code))
   OR (g.Mode = '2' AND g.Code <> '' AND EXISTS (SELECT 1 FROM admitted AS x WHERE x.RoomID = r.RoomID AND x.Confidential = 0
                                                  AND substr(x.LastName, 1, length(g.Code)) = g.Code COLLATE NOCASE))
   OR (g.Mode = '3' AND EXISTS (SELECT 1 FROM admitted AS x WHERE x.RoomID = r.RoomID AND x.HospNum = g.Code))
   OR (g.Mode = '4' AND EXISTS (SELECT 1 FROM admitted AS x WHERE x.RoomID = r.RoomID AND x.IDNum = g.Code))
   OR (g.Mode = '6' AND g.Code <> '' AND substr(r.RoomID, 1, length(g.Code)) = g.Code COLLATE NOCASE)
ORDER BY r.RoomID;
