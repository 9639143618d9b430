-- params:
-- The rooms ready for a new patient: active, vacant, not waiting for the crew, and whose
-- latest cleaning had its checklist saved. Date Updated is when that checklist was saved,
-- Updated By who saved it (the employee's name, or the code when the employee is unknown).
SELECT r.RoomID AS RoomID,
       strftime('%m/%d/%Y %H:%M', ifnull(c.DateChecked, c.DateCleaned)) AS DateUpdated,
       CASE WHEN e.EmployeeID IS NULL THEN ifnull(c.CheckedBy, '')
            ELSE rtrim(e.LastName || ', ' || e.FirstName || ' ' || e.MiddleName)
       END AS UpdatedBy
FROM Build_File.tbCoRoom AS r
JOIN Housekeeping.tbHouseRoomCleaned AS c
  ON c.RoomID = r.RoomID
 AND c.CleanID = (SELECT max(x.CleanID) FROM Housekeeping.tbHouseRoomCleaned AS x WHERE x.RoomID = r.RoomID)
LEFT JOIN Housekeeping.tbHousekeeping AS h ON h.RoomID = r.RoomID
LEFT JOIN Password.tbPasswordMain AS e ON e.EmployeeID = c.CheckedBy
WHERE r.Status = 'A'
  AND c.Checked = 1
  AND ifnull(h.ForCleaning, 1) = 1
  AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatient AS p WHERE p.RoomID = r.RoomID AND p.DcrDate IS NULL)
ORDER BY r.RoomID;
