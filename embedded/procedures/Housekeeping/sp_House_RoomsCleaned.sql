-- params: @Mode, @DateFrom, @DateTo
-- The rooms the crew cleaned, for the room status board and the rooms-cleaned report.
-- '1' every room cleaned today, with its latest cleaning of the day; the dates are not used.
-- '2' every cleaning from @DateFrom to @DateTo (mm/dd/yyyy text, both days included).
-- The columns stand in the board's order: the room, its description and station, who cleaned
-- it (the housekeeper's name when the cleaning names a housekeeper's number), when, and the
-- remarks of the cleaning.
WITH arg AS (
    SELECT CAST(@Mode AS TEXT) AS Mode,
           ifnull(@DateFrom, '') AS DateFrom,
           ifnull(@DateTo, '') AS DateTo
),
parts AS (
    SELECT Mode,
           substr(DateFrom, 1, instr(DateFrom, '/') - 1) AS FromMonth,
           substr(DateFrom, instr(DateFrom, '/') + 1) AS FromRest,
           substr(DateTo, 1, instr(DateTo, '/') - 1) AS ToMonth,
           substr(DateTo, instr(DateTo, '/') + 1) AS ToRest
    FROM arg
),
period AS (
    SELECT Mode,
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
SELECT c.RoomID AS RoomID,
       r.Description AS RoomDescription,
       s.Station AS Station,
       CASE WHEN k.RecCount IS NULL THEN ifnull(c.Housekeeper, '')
            ELSE rtrim(k.LastName || ', ' || k.FirstName || ' ' || k.MiddleName) END AS UpdatedBy,
       c.DateCleaned AS DateUpdated,
       ifnull(c.Remarks, '') AS Remarks
FROM period AS p
JOIN Housekeeping.tbHouseRoomCleaned AS c
  ON (p.Mode = '1'
      AND c.DateCleaned >= date('now', 'localtime')
      AND NOT EXISTS (SELECT 1 FROM Housekeeping.tbHouseRoomCleaned AS later
                      WHERE later.RoomID = c.RoomID AND later.CleanID > c.CleanID))
  OR (p.Mode = '2'
      AND date(c.DateCleaned) BETWEEN p.FirstDay AND p.LastDay)
LEFT JOIN Build_File.tbCoRoom AS r ON r.RoomID = c.RoomID
LEFT JOIN Build_File.tbCoStation AS s ON s.StationID = r.StationID
LEFT JOIN Housekeeping.tbhousekeepers AS k ON CAST(k.RecCount AS TEXT) = c.Housekeeper
ORDER BY CASE WHEN p.Mode = '1' THEN c.RoomID ELSE c.DateCleaned END, c.RoomID;
