-- params: @IDNum
-- One standing discharge notice in full, with its admission and its clearance (UserID is who
-- cleared it, Null until cleared). Names of confidential patients are masked.
SELECT CASE WHEN c.Confidential = 1 THEN ReplaceCharsAsterisks(m.LastName)
            ELSE m.LastName END AS Lastname,
       CASE WHEN c.Confidential = 1 THEN ReplaceCharsAsterisks(m.FirstName)
            ELSE m.FirstName END AS Firstname,
       CASE WHEN c.Confidential = 1 THEN '' ELSE ifnull(m.MiddleName, '') END AS MiddleName,
       p.HospNum AS HospNum,
       n.IDNum AS IDNum,
       p.AdmDate AS AdmDate,
       CASE WHEN d.DoctorID IS NULL THEN p.AttendingDr1
            ELSE rtrim(d.LastName || ', ' || d.FirstName || ' ' || d.MiddleName) END AS Doctor,
       p.RoomID AS RoomID,
       n.NoticeDate AS NoticeDate,
       n.OrderedDate AS OrderedDate,
       n.DischargeNurse AS DischargeNurse,
       n.Remarks AS Remarks,
       n.ClearedBy AS UserID,
       n.ClearDate AS ClearDate,
       n.ClearRemarks AS ClearRemarks
FROM Station.tbNurseDischargeNotice AS n
JOIN PATIENT_DATA.tbPatient AS p ON p.IDNum = n.IDNum
JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = p.HospNum
LEFT JOIN PATIENT_DATA.tbPatient2 AS c ON c.IDNum = n.IDNum
LEFT JOIN Build_File.tbCoDoctor AS d ON d.DoctorID = p.AttendingDr1
WHERE n.IDNum = trim(ifnull(@IDNum, ''))
  AND n.RecordStatus = 'A';
