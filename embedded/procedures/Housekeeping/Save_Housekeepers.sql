-- params: @RecCount, @LastName, @MiddleName, @FirstName, @Status, @IsNew
-- Saves one housekeeper and returns the number saved (RecCount). Status '1' active, anything
-- else in-active.
-- @IsNew '1': adds a new housekeeper under @RecCount, the number the screen showed, or under
--   the next free number (the highest + 1) when another save took that one meanwhile or it is
--   no whole number above zero. The insert itself decides, so two saves never take one number.
-- @IsNew left out (the five values of older workstations): changes the housekeeper who has the
--   number @RecCount, or adds one under it when nobody has it (under the next free number when
--   it is no whole number above zero), as before.
-- Otherwise: changes the names and status of the housekeeper who has the number @RecCount; a
--   number nobody has is refused.
-- A housekeeper with neither a last nor a first name is refused: it would head the list the
-- cleaning update offers as ",".
SELECT hk_raise('Enter the housekeeper''s last name or first name.')
WHERE trim(ifnull(@LastName, '')) = '' AND trim(ifnull(@FirstName, '')) = '';

UPDATE Housekeeping.tbhousekeepers
SET LastName = trim(ifnull(@LastName, '')),
    MiddleName = trim(ifnull(@MiddleName, '')),
    FirstName = trim(ifnull(@FirstName, '')),
    Status = CASE WHEN trim(CAST(@Status AS TEXT)) = '1' THEN 1 ELSE 0 END
WHERE trim(ifnull(CAST(@IsNew AS TEXT), '')) <> '1'
  AND trim(ifnull(@RecCount, '')) <> ''
  AND trim(@RecCount) NOT GLOB '*[^0-9]*'
  AND RecCount = CAST(trim(@RecCount) AS INTEGER);

SELECT hk_raise('This housekeeper is no longer on file. Nothing was saved.')
WHERE @IsNew IS NOT NULL AND trim(CAST(@IsNew AS TEXT)) <> '1' AND changes() = 0;

INSERT INTO Housekeeping.tbhousekeepers (RecCount, LastName, MiddleName, FirstName, Status)
SELECT CASE WHEN trim(ifnull(@RecCount, '')) <> ''
                 AND trim(@RecCount) NOT GLOB '*[^0-9]*'
                 AND CAST(trim(@RecCount) AS INTEGER) > 0
                 AND NOT EXISTS (SELECT 1 FROM Housekeeping.tbhousekeepers AS k
                                 WHERE k.RecCount = CAST(trim(@RecCount) AS INTEGER))
            THEN CAST(trim(@RecCount) AS INTEGER)
            ELSE (SELECT ifnull(max(k.RecCount), 0) + 1 FROM Housekeeping.tbhousekeepers AS k) END,
       trim(ifnull(@LastName, '')),
       trim(ifnull(@MiddleName, '')),
       trim(ifnull(@FirstName, '')),
       CASE WHEN trim(CAST(@Status AS TEXT)) = '1' THEN 1 ELSE 0 END
WHERE trim(ifnull(CAST(@IsNew AS TEXT), '')) = '1'
   OR (@IsNew IS NULL
       AND NOT EXISTS (SELECT 1 FROM Housekeeping.tbhousekeepers AS k
                       WHERE trim(ifnull(@RecCount, '')) <> ''
                         AND trim(@RecCount) NOT GLOB '*[^0-9]*'
                         AND k.RecCount = CAST(trim(@RecCount) AS INTEGER)));

SELECT hk_raise('No free housekeeper number could be drawn. Nothing was saved.')
WHERE trim(ifnull(CAST(@IsNew AS TEXT), '')) = '1' AND changes() = 0;

-- The insert, when it added one, took the number saved.
SELECT CASE WHEN changes() = 1 THEN last_insert_rowid()
            ELSE CAST(trim(@RecCount) AS INTEGER) END AS RecCount;
