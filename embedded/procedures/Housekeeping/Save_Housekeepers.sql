-- params: @RecCount, @LastName, @MiddleName, @FirstName, @Status
-- Adds the housekeeper of that number, or changes the names and status of the one who has it.
-- Status '1' active, anything else in-active. A number that is not a whole number above zero
-- changes nothing. The client draws a new housekeeper's number in the same transaction.
INSERT INTO Housekeeping.tbhousekeepers (RecCount, LastName, MiddleName, FirstName, Status)
SELECT CAST(trim(@RecCount) AS INTEGER),
       trim(ifnull(@LastName, '')),
       trim(ifnull(@MiddleName, '')),
       trim(ifnull(@FirstName, '')),
       CASE WHEN trim(CAST(@Status AS TEXT)) = '1' THEN 1 ELSE 0 END
WHERE trim(ifnull(@RecCount, '')) <> ''
  AND trim(@RecCount) NOT GLOB '*[^0-9]*'
  AND CAST(trim(@RecCount) AS INTEGER) > 0
ON CONFLICT (RecCount) DO UPDATE SET
    LastName = excluded.LastName,
    MiddleName = excluded.MiddleName,
    FirstName = excluded.FirstName,
    Status = excluded.Status;
