-- params: @LastName
-- The nurses' pending requests to the housekeeping section, for admitted patients: one row per
-- requested item, urgent ones first, then the oldest. Called without an argument (@LastName
-- is then Null) it lists them all; with one, those of patients whose last name starts with it.
-- Fourteen columns, shown from the grid's first column on: 2 the admission number, 8 the
-- request number (what a revocation names), 9 to 12 hidden, 13 'Y' for an urgent request.
-- Names of confidential patients are masked, and a name search never finds them.
SELECT CASE WHEN n.IsUrgent = 1 THEN '!' ELSE '' END AS Mark,
       n.RequestDate AS [Request Date],
       n.IDNum AS [Adm.#],
       CASE WHEN c.Confidential = 1
            THEN ReplaceCharsAsterisks(m.LastName) || ', '
                 || ReplaceCharsAsterisks(m.FirstName)
            ELSE rtrim(m.LastName || ', ' || m.FirstName || ' ' || ifnull(m.MiddleName, ''))
       END AS [Patient Name],
       p.RoomID AS Room,
       ifnull(i.Description, n.ItemID) AS [Item Requested],
       ifnull(n.RequestedBy, '') AS [Requested By],
       n.Quantity AS Qty,
       n.RequestNum AS [Request #],
       p.HospNum AS HospNum,
       n.ItemID AS ItemID,
       n.StationID AS StationID,
       ifnull(n.Remarks, '') AS Remarks,
       CASE WHEN n.IsUrgent = 1 THEN 'Y' ELSE 'N' END AS Urgent
FROM Station.tbNurseLogbook AS n
JOIN PATIENT_DATA.tbPatient AS p ON p.IDNum = n.IDNum
JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = p.HospNum
LEFT JOIN PATIENT_DATA.tbPatient2 AS c ON c.IDNum = n.IDNum
LEFT JOIN Housekeeping.tbHouseItems AS i ON i.ItemID = n.ItemID
WHERE n.DepartmentID = 'HK'
  AND n.RequestStatus = 'P'
  AND p.DcrDate IS NULL
  AND (@LastName IS NULL OR @LastName = ''
       OR (ifnull(c.Confidential, 0) = 0 AND m.LastName LIKE @LastName || '%'))
ORDER BY n.IsUrgent DESC, n.RequestDate, n.RequestNum;
