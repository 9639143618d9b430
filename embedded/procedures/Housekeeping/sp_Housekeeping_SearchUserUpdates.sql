-- params: @DateFrom, @DateTo, @SearchType, @Search
-- The log of users' changes, newest first, found by a free text: the room, the hospital or
-- admission number, the user's ID or name, the patient's name, or the module that wrote the
-- entry (any part of them, without regard to case; an empty text finds every entry).
-- @SearchType '1' searches every day; any other type only the days @DateFrom to @DateTo
-- (m/d/yyyy text, both days whole).
-- Columns: the room, when, the user's name, the module, the remarks, the entry's number, and
-- the whole change as one text for the changes box.
WITH arg AS (
    SELECT CAST(ifnull(@SearchType, '1') AS TEXT) AS SearchType,
           lower(trim(ifnull(@Search, ''))) AS Search,
           ifnull(@DateFrom, '') AS DateFrom,
           ifnull(@DateTo, '') AS DateTo
),
parts AS (
    SELECT *,
           substr(DateFrom, 1, instr(DateFrom, '/') - 1) AS FromMonth,
           substr(DateFrom, instr(DateFrom, '/') + 1) AS FromRest,
           substr(DateTo, 1, instr(DateTo, '/') - 1) AS ToMonth,
           substr(DateTo, instr(DateTo, '/') + 1) AS ToRest
    FROM arg
),
period AS (
    SELECT *,
           printf('%04d-%02d-%02d',
                  CAST(substr(FromRest, instr(FromRest, '/') + 1, 4) AS INTEGER),
                  CAST(FromMonth AS INTEGER),
                  CAST(substr(FromRest, 1, instr(FromRest, '/') - 1) AS INTEGER)) AS FirstDay,
           printf('%04d-%02d-%02d',
                  CAST(substr(ToRest, instr(ToRest, '/') + 1, 4) AS INTEGER),
                  CAST(ToMonth AS INTEGER),
                  CAST(substr(ToRest, 1, instr(ToRest, '/') - 1) AS INTEGER)) AS LastDay
    FROM parts
),
entries AS (
    SELECT l.*,
           ifnull(l.HospNum, a.HospNum) AS HospitalNumber,
           ifnull(rtrim(u.LastName || ', ' || u.FirstName || ' ' || ifnull(u.MiddleName, '')), ifnull(l.UserID, '')) AS UserName,
           ifnull(rtrim(m.LastName || ', ' || m.FirstName || ' ' || ifnull(m.MiddleName, '')), '') AS PatientName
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
