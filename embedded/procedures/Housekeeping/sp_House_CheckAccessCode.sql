-- params: @UserID, @Password, @DepartmentID
-- The log-in check. @Password is the access code as the client enciphered it. One row with the
-- employee's code and name when the pair belongs to an active employee of the department; no
-- row otherwise. The code itself is never returned.
SELECT e.EmployeeID, e.LastName, e.FirstName, e.MiddleName
FROM Password.tbPasswordMain AS e
WHERE e.EmployeeID = trim(ifnull(@UserID, ''))
  AND e.Password = @Password
  AND e.DepartmentID = trim(ifnull(@DepartmentID, ''))
  AND e.Status = 'A';
