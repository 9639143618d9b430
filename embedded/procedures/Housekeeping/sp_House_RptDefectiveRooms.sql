-- params: @DateFrom, @DateTo
-- The rows of the defective-rooms report: the out-of-order and on-hold periods that overlap
-- the days @DateFrom to @DateTo (mm/dd/yyyy text, both included). A period runs from its first
-- day (for a room on hold, which keeps only the day it is held until, the day it was put on
-- hold) to the day the room was activated; one that still stands runs on (and counts only while
-- the room's state still says so). Grouped by kind, then by station and room.
WITH arg AS (
    SELECT ifnull(@DateFrom, '') AS DateFrom, ifnull(@DateTo, '') AS DateTo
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
),
periods AS (
    SELECT d.*,
           CASE WHEN d.Kind = 'H' THEN ifnull(date(d.DateUpdated), d.HoldDateStart)
                ELSE ifnull(d.HoldDateStart, date(d.DateUpdated)) END AS PeriodStart,
           CASE WHEN d.IsOpen = 1 THEN '9999-12-31' ELSE date(d.DateActivated) END AS PeriodEnd
    FROM Housekeeping.tbHouseDefectiveRoom AS d
    JOIN Build_File.tbCoRoom AS r ON r.RoomID = d.RoomID
    WHERE d.IsOpen = 0 OR r.Status = d.Kind
)
SELECT CASE d.Kind WHEN 'H' THEN 'On Hold' ELSE 'Out of Order' END AS Kind,
       ifnull(s.Station, '(No station)') AS Station,
       d.RoomID AS RoomID,
       ifnull(r.Description, '') AS RoomDescription,
       d.PeriodStart AS DateStart,
       d.HoldDateEnd AS DateEnd,
       d.DateActivated AS DateActivated,
       ifnull(d.Remarks, '') AS Remarks,
       ifnull(d.UpdatedBy, '') AS UpdatedBy
FROM period AS p
JOIN periods AS d ON d.PeriodStart <= p.LastDay AND d.PeriodEnd >= p.FirstDay
JOIN Build_File.tbCoRoom AS r ON r.RoomID = d.RoomID
LEFT JOIN Build_File.tbCoStation AS s ON s.StationID = r.StationID
ORDER BY CASE d.Kind WHEN 'H' THEN 'On Hold' ELSE 'Out of Order' END DESC, ifnull(s.Station, '(No station)'), d.RoomID;
