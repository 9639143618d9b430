-- params: @DateFrom, @DateTo
-- The rows of the defective-rooms report: the out-of-order and on-hold periods that overlap
-- the days @DateFrom to @DateTo (mm/dd/yyyy text, both included). A period runs from its first
-- day (for a room on hold, which keeps only the day it is held until, the day it was put on
-- hold) to the day it ended, by an activation or by a closing that took its place (a period
-- that ended before its end was kept: the day it was activated, else its first day); one that
-- still stands runs on (and counts only while the room's state still says so). Grouped by kind,
-- then by station and room.
WITH arg AS (
    SELECT ifnull(@DateFrom, '') AS DateFrom, ifnull(@DateTo, '') AS DateTo
),
period AS (
    SELECT *, hk_day(DateFrom) AS FirstDay, hk_day(DateTo) AS LastDay
    FROM arg
),
started AS (
    SELECT d.*,
           CASE WHEN d.Kind = 'H' THEN ifnull(date(d.DateUpdated), d.HoldDateStart)
                ELSE ifnull(d.HoldDateStart, date(d.DateUpdated)) END AS PeriodStart
    FROM Housekeeping.tbHouseDefectiveRoom AS d
    JOIN Build_File.tbCoRoom AS r ON r.RoomID = d.RoomID
    WHERE d.IsOpen = 0 OR r.Status = d.Kind
),
periods AS (
    SELECT d.*,
           CASE WHEN d.IsOpen = 1 THEN '9999-12-31'
                ELSE coalesce(date(d.DateEnded), date(d.DateActivated), d.PeriodStart) END AS PeriodEnd
    FROM started AS d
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
