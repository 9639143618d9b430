-- params: @UserID, @Password
-- The sign-off check. @Password is the access code as the client enciphered it (it may hold a
-- blank inside). One row with the employee's name when the pair belongs to an active employee
-- who may act for the housekeeping department: its own staff ('HK') and the system
-- administrators ('00'); no row otherwise. Trailing blanks do not count, as on the server.
SELECT e.LastName   AS Lastname,
       e.FirstName  AS Firstname,
       e.MiddleName AS MiddleName
FROM Password.tbPasswordMain AS e
WHERE e.EmployeeID = rtrim(@UserID)
  AND rtrim(e.Password) = rtrim(@Password)
  AND e.DepartmentID IN ('HK', '00')
  AND e.Status = 'A';
