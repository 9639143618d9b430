-- params:
-- The discharge notices housekeeping still has to see: standing notices ('A') of patients who
-- are still admitted, cleared or not, billed or not (a bill made before the clearance leaves
-- the clearance to do). The discharge-with-diagnosis report counts the same notices. Not yet
-- cleared first, then by notice time. Names of confidential patients are masked.
SELECT CASE WHEN c.Confidential = 1
            THEN ReplaceCharsAsterisks(m.LastName) || ', '
                 || ReplaceCharsAsterisks(m.FirstName)
            ELSE rtrim(m.LastName || ', ' || m.FirstName || ' ' || ifnull(m.MiddleName, ''))
       END AS PatientName,
       p.RoomID AS RoomID,
       n.IDNum AS IDNum,
       n.DischargeNurse AS DischargeNurse,
       n.NoticeDate AS NoticeDate,
       n.ClearDate AS ClearDate
FROM Station.tbNurseDischargeNotice AS n
JOIN PATIENT_DATA.tbPatient AS p ON p.IDNum = n.IDNum
JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = p.HospNum
LEFT JOIN PATIENT_DATA.tbPatient2 AS c ON c.IDNum = n.IDNum
WHERE n.RecordStatus = 'A'
  AND p.DcrDate IS NULL
ORDER BY n.ClearDate IS NOT NULL, n.NoticeDate, n.IDNum;
