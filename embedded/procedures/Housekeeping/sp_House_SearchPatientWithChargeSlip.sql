-- params: @Search
-- Patients with at least one linen charge slip, found by the beginning of the admission
-- number or of the last name, in any case as on the server (confidential patients never by
-- name), admitted or not. One row per admission; names of confidential patients are masked.
SELECT p.IDNum AS IDNum,
       CASE WHEN x.Confidential = 1
            THEN ReplaceCharsAsterisks(m.LastName) || ', '
                 || ReplaceCharsAsterisks(m.FirstName)
            ELSE rtrim(m.LastName || ', ' || m.FirstName || ' ' || ifnull(m.MiddleName, ''))
       END AS PatientName
FROM PATIENT_DATA.tbPatient AS p
JOIN PATIENT_DATA.tbMaster AS m ON m.HospNum = p.HospNum
LEFT JOIN PATIENT_DATA.tbPatient2 AS x ON x.IDNum = p.IDNum
WHERE trim(ifnull(@Search, '')) <> ''
  AND EXISTS (SELECT 1 FROM Housekeeping.tbHouseCharges AS c WHERE c.IDNum = p.IDNum)
  AND (upper(substr(p.IDNum, 1, length(trim(@Search)))) = upper(trim(@Search))
       OR (ifnull(x.Confidential, 0) = 0 AND upper(substr(m.LastName, 1, length(trim(@Search)))) = upper(trim(@Search))))
ORDER BY p.IDNum;
