-- params: @Mode, @DateFrom, @DateTo
-- The rows of the rooms-cleaned report: every cleaning from @DateFrom to @DateTo (mm/dd/yyyy
-- text, both days whole, whatever the hour) with '2'; the cleanings of today with '1'. By
-- station, then in the order they were done: the room, who cleaned it (a housekeeper's
-- number shows as the name), the shift, when, and the remarks.
WITH arg AS (
    SELECT ifnull(@DateFrom, '') AS DateFrom, ifnull(@DateTo, '') AS DateTo, CAST(@Mode AS TEXT) AS Mode
),
parts AS (
    SELECT *,
           substr(DateFrom, 1, instr(DateFrom, '/') - 1) AS FromMonth,
           substr(DateFrom, instr(DateFrom, '/') + 1) AS FromRest,
           substr(DateTo, 1, instr(DateTo, '/') - 1) AS ToMonth,
           substr(DateTo, instr(DateTo, '/') + 1) AS ToRest
    FROM arg
),
period AS (
    SELECT *,
           printf('%04d-%02d-%02d',
                  CAST(substr(FromRest, instr(FromRest, '/') + 1, 4) AS INTEGER),
                  CAST(FromMonth AS INTEGER),
                  CAST(substr(FromRest, 1, instr(FromRest, '/') - 1) AS INTEGER)) AS FirstDay,
           printf('%04d-%02d-%02d',
                  CAST(substr(ToRest, instr(ToRest, '/') + 1, 4) AS INTEGER),
                  CAST(ToMonth AS INTEGER),
                  CAST(substr(ToRest, 1, instr(ToRest, '/') - 1) AS INTEGER)) AS LastDay
    FROM parts
)
SELECT ifnull(s.Station, '(No station)') AS Station,
       c.RoomID AS RoomID,
       ifnull(r.Description, '') AS RoomDescription,
       CASE WHEN k.RecCount IS NULL THEN ifnull(c.Housekeeper, '')
            ELSE rtrim(k.LastName || ', ' || k.FirstName || ' ' || ifnull(k.MiddleName, '')) END AS Housekeeper,
       ifnull(c.Shift, '') AS Shift,
       c.DateCleaned AS DateCleaned,
       ifnull(c.Remarks, '') AS Remarks
FROM period AS p
JOIN Housekeeping.tbHouseRoomCleaned AS c
  ON (p.Mode = '2' AND c.DateCleaned >= p.FirstDay AND c.DateCleaned < date(p.LastDay, '+1 day'))
  OR (p.Mode = '1' AND c.DateCleaned >= date('now', 'localtime'))
LEFT JOIN Build_File.tbCoRoom AS r ON r.RoomID = c.RoomID
LEFT JOIN Build_File.tbCoStation AS s ON s.StationID = r.StationID
LEFT JOIN Housekeeping.tbhousekeepers AS k ON CAST(k.RecCount AS TEXT) = c.Housekeeper
ORDER BY ifnull(s.Station, '(No station)'), c.DateCleaned, c.RoomID;
