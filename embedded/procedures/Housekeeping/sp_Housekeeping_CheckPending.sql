-- params:
-- The number of nurses' requests to the housekeeping section still waiting, for admitted
-- patients: the same requests that sp_Housekeeping_Communication lists.
SELECT count(*) AS TotalPending
FROM Station.tbNurseLogbook AS n
JOIN PATIENT_DATA.tbPatient AS p ON p.IDNum = n.IDNum
WHERE n.DepartmentID = 'HK'
  AND n.RequestStatus = 'P'
  AND p.DcrDate IS NULL;
