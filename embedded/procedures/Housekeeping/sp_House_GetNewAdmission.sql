-- params:
-- The patients admitted in the last 24 hours and still admitted, newest first: admission
-- number, hospital number, name (masked when confidential), room, admission date.
SELECT p.IDNum AS [Admission #],
       p.HospNum AS [Hospital #],
       CASE WHEN x.Confidential = 1
            THEN ReplaceCharsAsterisks(m.LastName) || ', '
                 || ReplaceCharsAsterisks(m.FirstName)
            ELSE rtrim(m.LastName || ', ' || m.FirstName || ' ' || ifnull(m.MiddleName, ''))
       END AS [Patients Name],
       p.RoomID AS [Room #],
       p.AdmDate AS [Admission Date]
FROM PATIENT_DATA.tbPatient AS p
JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = p.HospNum
LEFT JOIN PATIENT_DATA.tbPatient2 AS x ON x.IDNum = p.IDNum
WHERE p.DcrDate IS NULL
  AND p.AdmDate >= strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-1 day')
ORDER BY p.AdmDate DESC, p.IDNum;
