-- params: @RoomID, @StationID
-- The rooms with their state and the patients in them, for the patient list's room status:
-- each filter counts when given (the room as the start of its number). A room with several
-- patients has a row for each; names of confidential patients are masked.
SELECT r.RoomID AS [Room #],
       r.Description AS [Room Description],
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
FROM Build_File.tbCoRoom AS r
LEFT JOIN Build_File.tbCoStation AS s ON s.StationID = r.StationID
LEFT JOIN Build_File.tbCoAccomodation AS a ON a.AccomodationID = r.AccomodationID
LEFT JOIN Housekeeping.tbHousekeeping AS h ON h.RoomID = r.RoomID
LEFT JOIN PATIENT_DATA.tbPatient AS p ON p.RoomID = r.RoomID AND p.DcrDate IS NULL
LEFT JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = p.HospNum
LEFT JOIN PATIENT_DATA.tbPatient2 AS c ON c.IDNum = p.IDNum
WHERE (ifnull(rtrim(@RoomID), '') = '' OR r.RoomID LIKE rtrim(@RoomID) || '%')
  AND (ifnull(rtrim(@StationID), '') = '' OR r.StationID = rtrim(@StationID))
ORDER BY r.RoomID, p.IDNum;
