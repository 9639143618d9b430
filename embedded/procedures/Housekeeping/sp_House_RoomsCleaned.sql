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
period AS (
    SELECT Mode, hk_day(DateFrom) AS FirstDay, hk_day(DateTo) AS LastDay
    FROM arg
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
