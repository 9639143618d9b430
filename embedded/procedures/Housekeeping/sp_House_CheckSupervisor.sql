-- params: @UserID, @Password
-- The administration gate: one row when the pair belongs to an active employee listed as a
-- supervisor; no row otherwise.
SELECT s.EmployeeID
FROM Housekeeping.tbHouseSupervisor AS s
INNER JOIN Password.tbPasswordMain AS p ON p.EmployeeID = s.EmployeeID
WHERE p.EmployeeID = trim(ifnull(@UserID, ''))
  AND p.Password = @Password
  AND p.Status = 'A';
