-- params:
-- The rows of the discharge-with-diagnosis report: the admissions discharged today, and the
-- patients still admitted whose discharge notice stands (not revoked), with their admitting
-- and final diagnoses. Names of confidential patients are masked.
SELECT CASE WHEN p.DcrDate IS NULL THEN 'With Discharge Notice' ELSE 'Discharged Today' END AS DischargeState,
       ifnull(s.Station, '(No station)') AS Station,
       p.IDNum AS IDNum,
       p.HospNum AS HospNum,
       CASE WHEN ifnull(c.Confidential, 0) = 1
            THEN ReplaceCharsAsterisks(m.LastName) || ', ' || ReplaceCharsAsterisks(m.FirstName)
            ELSE rtrim(m.LastName || ', ' || m.FirstName || ' ' || ifnull(m.MiddleName, '')) END AS PatientName,
       p.RoomID AS RoomID,
       p.AdmDate AS AdmDate,
       ifnull(p.DcrDate, n.NoticeDate) AS DischargeDate,
       ifnull(c.AdmittingDiagnosis, '') AS AdmittingDiagnosis,
       ifnull(c.FinalDiagnosis, '') AS FinalDiagnosis
FROM PATIENT_DATA.tbPatient AS p
JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = p.HospNum
LEFT JOIN PATIENT_DATA.tbPatient2 AS c ON c.IDNum = p.IDNum
LEFT JOIN Station.tbNurseDischargeNotice AS n ON n.IDNum = p.IDNum AND n.RecordStatus = 'A'
LEFT JOIN Build_File.tbCoRoom AS r ON r.RoomID = p.RoomID
LEFT JOIN Build_File.tbCoStation AS s ON s.StationID = r.StationID
WHERE (p.DcrDate IS NOT NULL AND p.DcrDate >= date('now', 'localtime'))
   OR (p.DcrDate IS NULL AND n.IDNum IS NOT NULL)
ORDER BY 1, 2, p.RoomID, p.IDNum;
