-- params: @DateFrom, @DateTo, @SearchType, @Search, @SignedBy, @SignedCode
-- The log of users' changes, newest first, found by a free text: the room, the hospital or
-- admission number, the user's ID or name, the patient's name, or the module that wrote the
-- entry (any part of them, without regard to case; an empty text finds every entry).
-- @SearchType '1' searches every day; any other type only the days @DateFrom to @DateTo
-- (m/d/yyyy text, both days whole).
-- Columns: the room, when, the user's name, the module, the remarks, the entry's number, and
-- the whole change as one text for the changes box. A confidential admission's patient is
-- masked there and cannot be found by name (an entry without an admission is masked when any
-- admission of the patient is confidential).
-- Only a supervisor reads the log: @SignedBy and @SignedCode (the enciphered access code given at
-- the administration gate) must name an active employee listed as a supervisor, or the call is
-- refused.
SELECT hk_raise('Only a supervisor may read the log of users'' changes.')
WHERE NOT EXISTS (SELECT 1
                  FROM Housekeeping.tbHouseSupervisor AS s
                  INNER JOIN Password.tbPasswordMain AS p ON p.EmployeeID = s.EmployeeID
                  WHERE p.EmployeeID = trim(ifnull(@SignedBy, ''))
                    AND p.Password = @SignedCode
                    AND p.Status = 'A');

WITH arg AS (
    SELECT CAST(ifnull(@SearchType, '1') AS TEXT) AS SearchType,
           lower(trim(ifnull(@Search, ''))) AS Search,
           ifnull(@DateFrom, '') AS DateFrom,
           ifnull(@DateTo, '') AS DateTo
),
period AS (
    SELECT *, hk_day(DateFrom) AS FirstDay, hk_day(DateTo) AS LastDay
    FROM arg
),
entries AS (
    SELECT l.*,
           ifnull(l.HospNum, a.HospNum) AS HospitalNumber,
           ifnull(rtrim(u.LastName || ', ' || u.FirstName || ' ' || ifnull(u.MiddleName, '')), ifnull(l.UserID, '')) AS UserName,
           CASE WHEN m.HospNum IS NULL THEN ''
                WHEN EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatient AS v
                             JOIN PATIENT_DATA.tbPatient2 AS x ON x.IDNum = v.IDNum
                             WHERE x.Confidential = 1 AND v.HospNum = m.HospNum
                               AND (l.IDNum IS NULL OR v.IDNum = l.IDNum))
                THEN ReplaceCharsAsterisks(m.LastName) || ', ' || ReplaceCharsAsterisks(m.FirstName)
                ELSE rtrim(m.LastName || ', ' || m.FirstName || ' ' || ifnull(m.MiddleName, ''))
           END AS PatientName
    FROM Housekeeping.tbHouseKeepingLog AS l
    LEFT JOIN Password.tbPasswordMain AS u ON u.EmployeeID = l.UserID
    LEFT JOIN PATIENT_DATA.tbPatient AS a ON a.IDNum = l.IDNum
    LEFT JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = ifnull(l.HospNum, a.HospNum)
)
SELECT ifnull(e.RoomID, '') AS RoomID,
       e.LogDate AS TransactionDate,
       e.UserName AS UserName,
       ifnull(e.ModuleName, '') AS ModuleName,
       ifnull(e.Remarks, '') AS Remarks,
       e.LogID AS LogID,
       ifnull(e.Remarks, '') || char(10)
           || 'Room: ' || ifnull(e.RoomID, '')
           || '   Hospital #: ' || ifnull(e.HospitalNumber, '')
           || '   Adm #: ' || ifnull(e.IDNum, '')
           || '   Patient: ' || e.PatientName || char(10)
           || 'By: ' || ifnull(e.UserID, '') || ' ' || e.UserName
           || '   Module: ' || ifnull(e.ModuleName, '') || ' ' || ifnull(e.Version, '')
           || '   On: ' || e.LogDate AS Changes
FROM period AS p
JOIN entries AS e
  ON (p.SearchType = '1' OR (e.LogDate >= p.FirstDay AND e.LogDate < date(p.LastDay, '+1 day')))
 AND (p.Search = ''
      OR instr(lower(ifnull(e.RoomID, '')), p.Search) > 0
      OR instr(lower(ifnull(e.HospitalNumber, '')), p.Search) > 0
      OR instr(lower(ifnull(e.IDNum, '')), p.Search) > 0
      OR instr(lower(ifnull(e.UserID, '')), p.Search) > 0
      OR instr(lower(e.UserName), p.Search) > 0
      OR instr(lower(e.PatientName), p.Search) > 0
      OR instr(lower(ifnull(e.ModuleName, '')), p.Search) > 0)
ORDER BY e.LogDate DESC, e.LogID DESC;
