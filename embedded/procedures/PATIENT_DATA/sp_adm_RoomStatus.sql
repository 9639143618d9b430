-- params: @RoomID, @StationID
-- The rooms with their state and the patients in them, for the patient list's room status:
-- each filter counts when given (the room as the start of its number). A room with several
-- beds has a row for each bed, named by its number; the room's patients take the beds in the
-- order of their admission. Names of confidential patients are masked.
WITH RECURSIVE
  occupant AS (
    SELECT p.RoomID, p.IDNum, p.HospNum, p.AdmDate,
           row_number() OVER (PARTITION BY p.RoomID ORDER BY p.AdmDate, p.IDNum) AS Bed
    FROM PATIENT_DATA.tbPatient AS p
    WHERE p.DcrDate IS NULL AND p.RoomID IS NOT NULL),
  room AS (
    SELECT r.RoomID,
           max(r.NoOfBeds, 1, (SELECT count(*) FROM occupant AS o WHERE o.RoomID = r.RoomID)) AS Beds
    FROM Build_File.tbCoRoom AS r
    WHERE (ifnull(rtrim(@RoomID), '') = '' OR r.RoomID LIKE rtrim(@RoomID) || '%')
      AND (ifnull(rtrim(@StationID), '') = '' OR r.StationID = rtrim(@StationID))),
  bed (RoomID, Bed, Beds) AS (
    SELECT RoomID, 1, Beds FROM room
    UNION ALL
    SELECT RoomID, Bed + 1, Beds FROM bed WHERE Bed < Beds)
SELECT r.RoomID AS [Room #],
       CASE WHEN b.Beds > 1 THEN 'Bed ' || b.Bed ELSE r.Description END AS [Room / Bed],
       ifnull(s.Station, '') AS Station,
       ifnull(a.Accomodation, '') AS Accomodation,
       CASE ifnull(r.Status, '')
            WHEN 'A' THEN CASE WHEN h.ForCleaning = 0 THEN 'For Cleaning'
                               WHEN p.IDNum IS NOT NULL THEN 'Occupied'
                               ELSE 'Vacant' END
            WHEN 'I' THEN 'In-Active'
            WHEN 'D' THEN 'Out Of Order'
            WHEN 'H' THEN 'On-Hold'
            WHEN 'C' THEN 'Closed'
            ELSE '' END AS Status,
       ifnull(p.IDNum, '') AS [Adm.#],
       CASE WHEN p.IDNum IS NULL THEN ''
            WHEN ifnull(c.Confidential, 0) = 1
            THEN ReplaceCharsAsterisks(m.LastName) || ', ' || ReplaceCharsAsterisks(m.FirstName)
            ELSE rtrim(m.LastName || ', ' || m.FirstName || ' ' || ifnull(m.MiddleName, '')) END AS Patient,
       ifnull(p.AdmDate, '') AS [Adm.Date],
       ifnull(r.Remarks, '') AS Remarks
FROM bed AS b
JOIN Build_File.tbCoRoom AS r ON r.RoomID = b.RoomID
LEFT JOIN Build_File.tbCoStation AS s ON s.StationID = r.StationID
LEFT JOIN Build_File.tbCoAccomodation AS a ON a.AccomodationID = r.AccomodationID
LEFT JOIN Housekeeping.tbHousekeeping AS h ON h.RoomID = r.RoomID
LEFT JOIN occupant AS p ON p.RoomID = b.RoomID AND p.Bed = b.Bed
LEFT JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = p.HospNum
LEFT JOIN PATIENT_DATA.tbPatient2 AS c ON c.IDNum = p.IDNum
ORDER BY r.RoomID, b.Bed;
