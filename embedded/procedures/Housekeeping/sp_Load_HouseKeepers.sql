-- params: @Mode, @Search
-- The housekeeper search of the cleaning update.
-- @Mode '1': the active housekeepers whose last name begins with @Search (trimmed; a blank or
--   empty text finds all of them), or whose number is @Search; by display name.
SELECT k.LastName || ', ' || k.FirstName || ' ' || k.MiddleName AS HouseKeepers,
       k.RecCount AS ID
FROM Housekeeping.tbhousekeepers AS k
WHERE CAST(trim(@Mode) AS TEXT) = '1'
  AND k.Status = 1
  AND (k.LastName LIKE trim(ifnull(@Search, '')) || '%'
       OR CAST(k.RecCount AS TEXT) = trim(ifnull(@Search, '')))
ORDER BY k.LastName, k.FirstName, k.MiddleName, k.RecCount;
